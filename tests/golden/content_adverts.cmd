# The main content's adverts: the banner hides while an exercise is open and shows after it
# closes; the interstitial loads, shows on the return with interstitial and is dismissed.
start
step 3
tap button_1
banner
interstitial
step 2
interstitial
tap contentLoader/ContentRoot/btn_zoom_esp
tap contentLoader/ContentRoot/btn_esp
frame contentLoader/ContentRoot
banner
tap contentLoader/ContentRoot/section_menu/launcher_2_sin/btn_notas_jalar
frame contentLoader/ContentRoot
banner
tap contentLoader/ContentRoot/section_menu/launcher_2_sin/@mc_ej_esp_sin2/btn_cerrar_ej
frame contentLoader/ContentRoot
banner
interstitial
step
dismiss
interstitial
step 2
interstitial
quit
