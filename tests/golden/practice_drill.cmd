# The practice drill in the English zoom section: its control puts the section in focus, the
# choices are made, the queued values draw the questions, a miss is held until Next and its
# note sounds, the missed note is asked again later, and Escape closes the drill.
set ads.fill false
start
tap button_1
tap contentLoader/ContentRoot/btn_zoom_esp
tap contentLoader/ContentRoot/btn_ing
bounds contentLoader/ContentRoot/practice/btn_practice
tap contentLoader/ContentRoot/practice/btn_practice
banner
frame contentLoader/ContentRoot
frame contentLoader/ContentRoot/practice/screen
# Frets 0–4, naturals, 1 s a note: 17 questions that weigh the same at first. u = 0.1 draws
# the second, F3 (low E string, fret 1).
tap contentLoader/ContentRoot/practice/screen/btn_time_1
random 0.1
tap contentLoader/ContentRoot/practice/screen/btn_start
text contentLoader/ContentRoot/practice/screen/question_txt
bounds contentLoader/ContentRoot/practice/screen/board/place_6_1
# A wrong place: the miss is shown and sounded; it returns 3 + [0.6 × 4] = 5 questions later.
random 0.6
tap contentLoader/ContentRoot/practice/screen/board/place_6_0
frame contentLoader/ContentRoot/practice/screen
sounds
# Timed: the miss is shown for 2 s (48 frames), then question 2 (u = 0.5 of the 16 others).
random 0.5
step 47
frame contentLoader/ContentRoot/practice/screen
step 1
frame contentLoader/ContentRoot/practice/screen
text contentLoader/ContentRoot/practice/screen/question_txt
# Question 2 runs out after 1 s (24 frames): another miss.
random 0.0
step 24
frame contentLoader/ContentRoot/practice/screen
sounds
# Question 3: u = 0.0 draws the lowest of those not waiting to return, E3.
random 0.0
step 48
text contentLoader/ContentRoot/practice/screen/question_txt
key Escape
frame contentLoader/ContentRoot
banner
exists contentLoader/ContentRoot/practice/screen
# While a drill of the section is open the practice control is covered: a click on its place
# reaches the drill, not the control.
tap contentLoader/ContentRoot/section_menu/launcher_1_sin/btn_notas_jalar
click 1144 660
exists contentLoader/ContentRoot/practice/screen
quit
