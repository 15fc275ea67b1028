# The shell: its banner after the consent flow, then button_1 loads the module, unloads it
# and loads a fresh one that starts on its frame 1.
start
step 3
shellbanner
tap button_1
frame
frame contentLoader/ContentRoot
playing contentLoader/ContentRoot
tap contentLoader/ContentRoot/btn_zoom_esp
frame contentLoader/ContentRoot
tap button_1
exists contentLoader
tap button_1
frame contentLoader/ContentRoot
quit
