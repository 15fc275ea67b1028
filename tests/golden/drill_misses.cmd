# The drill in the Spanish zoom section: a slot answers in every place its note is played, a
# skipped or timed-out note sounds again where it was, and taps elsewhere score nothing.
set ads.fill false
start
tap button_1
tap contentLoader/ContentRoot/btn_zoom_esp
tap contentLoader/ContentRoot/btn_esp
# Exercise 1 without time: question 1 (E4) is answered on btn_E4 in one place, the written B5
# of question 28 on btn_B5 in two (B string fret 12, G string fret 16).
tap contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/btn_notas_jalar
tap contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1/btn_play_ej_esp_1
bounds contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1/btn_E4
bounds contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1/btn_B5
bounds contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1/btn_nothing
# A tap on a place that does not answer (F4, low E string fret 13) changes nothing but the picture.
click 722 527
text contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1/score_txt
sounds
# Skip E4: five frames later the draw (u = 0.69 picks frame 29, question 28: B5) and E4 sounds again.
random 0.69
tap contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1/clip_error/btn_play
step 5
frame contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1
sounds
# B5 answers on the G string's fret 16 as well as on the B string's fret 12. A second tap on
# the question answered scores nothing; its draw (u = 0.69 again) shows B5 as a new question.
click 1166 332
step 1
text contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1/score_txt
sounds
click 574 267
text contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1/score_txt
random 0.69
step 7
frame contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1
click 574 267
step 1
text contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1/score_txt
sounds
tap contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1/btn_cerrar_ej
# Exercise 1 with time: question 1 runs out 36 frames after it is shown and E4 sounds again.
random 0.5
tap contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/btn_notas_jalar
tap contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/@mc_ej_esp_con1/btn_play_ej_esp_1
step 35
sounds
step 1
frame contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/@mc_ej_esp_con1
sounds
text contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESPCON_78/@mc_ej_esp_con1/score_txt
quit
