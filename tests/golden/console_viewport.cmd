# A viewport set before start lays the stage out for a page of that size: a phone held
# sideways at three device pixels a CSS px gets a stage of its own shape, 1170×540, each stage
# px 0.72 CSS px; bounds stay in stage px, on that stage. Set again once started, it is the
# phone turned: the stage takes the upright shape, 540×1170, and the button its place there.
scale
set viewport 844 390 3
scale
start
bounds button_1
set viewport 390 844 2
scale
stage
bounds button_1
quit
