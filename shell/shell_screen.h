#pragma once
// What the shell shows: its own screen (frames 1 and 5, below the loaded module) and where
// `button_1` stands and what it says.

#include <string_view>

#include "display/button.h"
#include "display/canvas.h"

namespace gn::shell::screen {

/// The button while no module is loaded: the screen's one call to action (on the wide
/// stage; openButton() gives its place on this run's).
inline constexpr Rect kOpenButton{440, 430, 400, 96};
Rect openButton();
/// The button above the loaded module: a small control in the top left corner, beside the
/// banner (which leaves the corners of its strip free). It leaves room beside it for the
/// settings control, and both stay left of the centred banner.
inline constexpr Rect kCloseButton{4, 8, 86, 64};

struct ButtonPlace {
  Rect area;
  std::string_view label;
  ButtonLook look;
};

/// Where `button_1` stands: `toLoad` true means its next tap loads the module.
ButtonPlace buttonPlace(bool toLoad);

/// The shell's screen. A module that could not be loaded leaves it as it is: failures are
/// never reported to the user.
void draw(Canvas& canvas);

}  // namespace gn::shell::screen
