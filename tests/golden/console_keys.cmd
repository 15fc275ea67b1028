# Keys through the console as in the window: the focus walks the shell's controls (the
# settings cog first, top left), its settings panel (Escape closes it) and the home screen,
# Return taps, Escape closes a drill, a quit key ends the run. After a change of screen the
# focus stands on the new screen's first control (a drill's intro: Start, not its close
# button); the advert banner, which does nothing when tapped, is no stop.
set ads.supported false
key Tab
start
focus
key Tab
focus
key Return
focus
key Escape
focus
key Tab
focus
key Return
exists contentLoader/ContentRoot
focus
key Tab
focus
key Shift+Tab
focus
key Tab
key Space
frame contentLoader/ContentRoot
focus
key Down
focus
key Right
focus
key Keypad Enter
frame contentLoader/ContentRoot
focus
tap contentLoader/ContentRoot/section_menu/launcher_3_con/btn_notas_jalar
children contentLoader/ContentRoot/section_menu/launcher_3_con
focus
key Escape
step 2
children contentLoader/ContentRoot/section_menu/launcher_3_con
focus
key F11
key Alt+Tab
key Ctrl+Q
focus
