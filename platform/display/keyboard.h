#pragma once
// What a key press does, the same for the window, the web page and the console: keys are
// named as SDL names them ("Tab", "Return", "Escape", "Left", "Space", "F11", "Q", ...).
//
//   Tab / Shift+Tab        focus the next / previous control in reading order
//   Left Right Up Down     focus the nearest control on that side (fretboard, grids); Up and
//                          Down scroll a tall page where no control lies on that side
//   PageUp PageDown Home End   scroll a tall page
//   Return, Enter, Space   tap the focused control
//   Escape                 tap the screen's close or back control, if it has one
//   F11                    full screen on or off (the front end's business)
//   Ctrl+Q, Ctrl+W         quit (the front end's business)

#include <array>
#include <string_view>

namespace gn {

/// One row of the keys' help, as `--help` and the manual page give it.
struct KeyHelp {
  std::string_view keys;
  std::string_view does;
};

/// What the keys do, in the order the help lists them.
inline constexpr std::array kKeyHelp{
    KeyHelp{"Tab, Shift+Tab", "focus the next or the previous control"},
    KeyHelp{"Left, Right, Up, Down", "focus the nearest control that way"},
    KeyHelp{"PageUp, PageDown, Home, End", "scroll a tall page; so do Up and Down"},
    KeyHelp{"Return, Enter, Space", "tap the focused control"},
    KeyHelp{"Escape", "tap the screen's close or back control"},
    KeyHelp{"F11", "full screen on or off"},
    KeyHelp{"Ctrl+Q, Ctrl+W", "quit"},
};

class Stage;

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
};

enum class KeyOutcome {
  Ignored,           ///< the key means nothing here
  Handled,           ///< the stage answered it
  ToggleFullScreen,  ///< the front end switches full screen
  Quit,              ///< the front end ends the run
};

/// Answers one key press on `stage`, which has a keyboard at hand from then on. Key names are
/// compared without regard to case.
KeyOutcome pressKey(Stage& stage, std::string_view keyName, KeyModifiers modifiers = {});

/// Reads a console key such as "Tab", "Shift+Tab" or "Ctrl+Q" into its name and modifiers.
/// False when a modifier is unknown or the name is empty ("Shift+").
bool parseKeyChord(std::string_view chord, std::string_view& keyName, KeyModifiers& modifiers);

/// Whether `keyName` names a key (without regard to case): one the app answers, another that
/// the window or the page passes on (Backspace, F1 to F12), or one SDL names by its printable
/// character ("A", "7", "/", "Keypad +").
bool isKeyName(std::string_view keyName);

}  // namespace gn
