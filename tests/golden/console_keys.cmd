# Keys through the console as in the window: the focus walks the shell's controls (the
# settings cog first, top left), its settings panel (Escape closes it) and the home screen,
# Return taps, Escape closes a drill, a quit key ends the run.
set ads.supported false
key Tab
start
focus
key Tab
focus
key Return
key Tab
focus
key Escape
key Tab
key Tab
focus
key Return
exists contentLoader/ContentRoot
key Tab
key Tab
key Tab
focus
key Shift+Tab
focus
key Tab
key Space
frame contentLoader/ContentRoot
key Tab
key Tab
key Tab
focus
key Down
focus
key Right
focus
key Keypad Enter
frame contentLoader/ContentRoot
tap contentLoader/ContentRoot/section_menu/launcher_3_con/btn_notas_jalar
children contentLoader/ContentRoot/section_menu/launcher_3_con
key Escape
step 2
children contentLoader/ContentRoot/section_menu/launcher_3_con
key F11
key Alt+Tab
key Ctrl+Q
focus
