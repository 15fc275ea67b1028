# The consent update fails: exactly two lines, no banner, and button_1 still loads.
set consent.update fail
start
step 5
shellbanner
tap button_1
frame contentLoader/ContentRoot
quit
