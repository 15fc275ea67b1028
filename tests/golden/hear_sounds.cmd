# The listener on recorded guitar sounds, as `hear` feeds them a display frame's time at a time:
# each note heard, with where it began and where it was recognised. The browser's console must
# print the same: one sound, the same answers on the desktop and in the page.
set ads.fill false
start
hear sounds/e3.wav
step 30
heard
hear sounds/f3.wav
step 30
heard
hear sounds/e2.wav
step 30
heard
hear sounds/c6.wav
step 30
heard
hear sounds/e3_steel_sharp_vibrato_tick.wav
step 30
heard
# A strummed chord is no single note.
hear sounds/e_minor_strum.wav
step 40
heard
# The second note of a tune, plucked while the first rings.
hear sounds/a3_then_e4.wav
step 40
heard
# Drill 1 (question 1: E4, sounding E3) answered by ear; a wrong note scores nothing.
tap button_1
tap contentLoader/ContentRoot/btn_zoom_esp
tap contentLoader/ContentRoot/btn_esp
tap contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/btn_notas_jalar
tap contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1/btn_play_ej_esp_1
hear sounds/f3.wav
step 30
text contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1/score_txt
hear sounds/e3.wav
step 30
text contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69/@mc_ej_esp_sin1/score_txt
heard
# The note chart: its E4 place (the open first string) sounds the app's own E3, and the same
# note coming back at once is not taken for the player's.
key Escape
sounds
tap contentLoader/ContentRoot/section_menu/note_chart/button_17
hear sounds/e3.wav
step 30
sounds
heard
# The player plucking another note meanwhile is heard.
tap contentLoader/ContentRoot/section_menu/note_chart/button_17
hear sounds/a3_then_e4.wav
step 40
heard
quit
