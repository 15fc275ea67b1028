# An error while placing the banner: its text is written, the banner made before it is
# still shown, and the interstitial is set up as usual.
set ads.setup_error place
start
step 3
tap button_1
banner
step 3
interstitial
quit
