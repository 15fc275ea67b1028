#include "shell_screen.h"

#include "display/stage_shape.h"

namespace gn::shell::screen {
namespace {

constexpr Color kBackground{22, 52, 58};
constexpr Color kWood{196, 140, 84};
constexpr Color kTitle{250, 246, 236};
constexpr Color kText{206, 222, 220};

// A few strings across the screen, as on a guitar neck.
void drawStrings(Canvas& canvas) {
  for (int i = 0; i < 6; ++i) {
    const float y = 592 + static_cast<float>(i) * 18;
    canvas.line({0, y}, {kStageWidth, y}, {150, 170, 168}, 1.0F + static_cast<float>(5 - i) * 0.4F);
  }
  for (int f = 1; f < 8; ++f) {
    const float x = static_cast<float>(f) * 160;
    canvas.line({x, 584}, {x, 692}, {120, 136, 134}, 3);
  }
}

}  // namespace

ButtonPlace buttonPlace(bool toLoad) {
  if (toLoad) {
    return {kOpenButton, "Open the lessons", {kWood, {250, 230, 200}, {30, 20, 10}, 32, 48, false}};
  }
  return {kCloseButton, "\u2302 Exit", {{48, 48, 56}, {230, 230, 235}, {255, 255, 255}, 22, 28, false}};
}

void draw(Canvas& canvas) {
  canvas.fillRect(stageRect(), kBackground);
  drawStrings(canvas);
  canvas.text("Guitar Notes", {kStageWidth / 2, 150}, {72, kTitle, Font::SansBold, Align::Center});
  canvas.text("Learn the names of the notes on the fretboard", {kStageWidth / 2, 252},
              {30, kText, Font::Sans, Align::Center});
  canvas.text("Five languages \u00b7 notes on the staff and on the neck \u00b7 tablature",
              {kStageWidth / 2, 320}, {24, kText, Font::Sans, Align::Center});
  canvas.text("Tap the button to open the lessons; tap \u201cExit\u201d there to come back.",
              {kStageWidth / 2, 362}, {22, kText, Font::Sans, Align::Center});
}

}  // namespace gn::shell::screen
