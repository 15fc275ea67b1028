# Google Play services need the user's action: the platform's dialog shows over the home
# screen, takes the clicks until its button closes it, and the adverts are still set up.
set services resolvable
start
step 3
tap button_1
banner
interstitial
click 360 420
frame contentLoader/ContentRoot
click 640 445
click 360 420
frame contentLoader/ContentRoot
quit
