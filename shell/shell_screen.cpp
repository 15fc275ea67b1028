#include "shell_screen.h"

#include <array>

#include "display/stage_shape.h"
#include "wrapped_text.h"

namespace gn::shell::screen {
namespace {

constexpr Color kBackground{22, 52, 58};
constexpr Color kWood{196, 140, 84};
constexpr Color kTitle{250, 246, 236};
constexpr Color kText{206, 222, 220};

// Where the texts, the button and the strings stand: the wide stage's, a phone's sideways
// one (1170 × 540) with everything higher, and its upright one (540 × 1170) with the lines
// broken to fit.
struct ShellLayout {
  float titleY, lineY, firstNoteY, secondNoteY, stringsY;
  Rect openButton;
  float textWidth;    ///< the width the lines are broken into (the wider stages' keep one line)
  float fretSpacing;  ///< the frets stand this far apart, from the stage's left edge
};
constexpr std::array<ShellLayout, 3> kShellLayouts{{
    {150, 252, 320, 362, 592, kOpenButton, 4000, 160},
    {80, 172, 232, 268, 436, {385, 316, 400, 96}, 4000, 160},
    {200, 300, 420, 530, 900, {40, 700, 460, 96}, 500, 90},
}};
const ShellLayout& shellLayout() { return forShape(kShellLayouts); }

// A few strings across the screen, as on a guitar neck.
void drawStrings(Canvas& canvas) {
  const float top = shellLayout().stringsY;
  for (int i = 0; i < 6; ++i) {
    const float y = top + static_cast<float>(i) * 18;
    canvas.line({0, y}, {stageSize().w, y}, {150, 170, 168}, 1.0F + static_cast<float>(5 - i) * 0.4F);
  }
  const float spacing = shellLayout().fretSpacing;
  for (float x = spacing; x < stageSize().w; x += spacing) {
    canvas.line({x, top - 8}, {x, top + 100}, {120, 136, 134}, 3);
  }
}

}  // namespace

Rect openButton() { return shellLayout().openButton; }

ButtonPlace buttonPlace(bool toLoad) {
  if (toLoad) {
    return {openButton(), "Open the lessons", {kWood, {250, 230, 200}, {30, 20, 10}, 32, 48, false}};
  }
  return {kCloseButton, "\u2302 Exit", {{48, 48, 56}, {230, 230, 235}, {255, 255, 255}, 22, 28, false}};
}

void draw(Canvas& canvas) {
  canvas.fillRect(stageRect(), kBackground);
  drawStrings(canvas);
  const ShellLayout& l = shellLayout();
  const float middle = stageSize().w / 2;
  canvas.text("Guitar Notes", {middle, l.titleY}, {72, kTitle, Font::SansBold, Align::Center});
  const auto line = [&](std::string_view text, float y, const TextStyle& style) {
    if (canvas.measureText(text, style).w <= l.textWidth) {
      canvas.text(text, {middle, y}, style);
    } else {
      wrappedText(canvas, text, {middle - l.textWidth / 2, y, l.textWidth, 0}, style);
    }
  };
  line("Learn the names of the notes on the fretboard", l.lineY, {30, kText, Font::Sans, Align::Center});
  line("Five languages \u00b7 notes on the staff and on the neck \u00b7 tablature", l.firstNoteY,
       {24, kText, Font::Sans, Align::Center});
  line("Tap the button to open the lessons; tap \u201cExit\u201d there to come back.", l.secondNoteY,
       {22, kText, Font::Sans, Align::Center});
}

}  // namespace gn::shell::screen
