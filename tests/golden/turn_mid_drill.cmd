# A phone turned while a timed question runs: the drill is laid out for each shape at once
# (its E4 slot moves, the close control with it), and keeps its question, its score and its
# clock, which runs out 36 frames after the question was shown, turns or not.
set viewport 844 390 3
set ads.fill false
start
tap button_1
tap contentLoader/ContentRoot/btn_zoom_esp
tap contentLoader/ContentRoot/btn_esp
random 0
tap contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/btn_notas_jalar
tap contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/@mc_ej_esp_con1/btn_play_ej_esp_1
bounds contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/@mc_ej_esp_con1/btn_E4
step 10
set viewport 390 844 3
stage
bounds contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/@mc_ej_esp_con1/btn_E4
bounds contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/@mc_ej_esp_con1/btn_cerrar_ej
step 10
set viewport 1280 720
stage
bounds contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/@mc_ej_esp_con1/btn_E4
step 10
set viewport 844 390 3
stage
bounds contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/@mc_ej_esp_con1/btn_E4
frame contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/@mc_ej_esp_con1
text contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/@mc_ej_esp_con1/score_txt
step 5
frame contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/@mc_ej_esp_con1
sounds
step 1
frame contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/@mc_ej_esp_con1
sounds
quit
