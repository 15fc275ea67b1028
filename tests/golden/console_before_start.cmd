# Before start there is no tree: queries about it say so, exists says no, and the
# settings are taken.
set fps 30
set seed 42
set module 2.so
random 0 0.5 0.999
frame
playing
text score_txt
children
tap button_1
click 640 360
step
screenshot before.png
exists
exists contentLoader/ContentRoot
sounds
opened
quit
# Nothing after quit is read.
frame
