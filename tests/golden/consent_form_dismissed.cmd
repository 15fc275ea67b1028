# A consent form is required: it shows over the shell, takes every click, and once
# dismissed with consent obtained (a click on button_1 under it does nothing) the shell's banner follows.
set consent.form true
set consent.status required
set consent.after_dismiss obtained
start
step 4
shellbanner
click 460 440
exists contentLoader
dismiss
shellbanner
step 2
quit
