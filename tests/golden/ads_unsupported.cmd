# A device without advertising support: the two label lines, no adverts, navigation works.
set ads.supported false
start
step 3
tap button_1
step 3
banner
interstitial
tap contentLoader/ContentRoot/btn_zoom_tab_esp
tap contentLoader/ContentRoot/btn_port_bis
frame contentLoader/ContentRoot
quit
