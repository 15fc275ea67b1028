# Bad commands and bad arguments are reported with "!" and the run goes on.
jump
START
start now
step -1
step many
click 10
click ten 10
random
random 1
random 0.5 -0.1
set ads.fill
set colour blue
set fps 0
set fps 1000
set seed -3
screenshot
# The last line is still read and answered.
sounds
