#pragma once
// The stage's size for each shape of screen, and the shape a page or window of a given size in
// CSS px (logical px on the desktop) is laid out in. The wide stage is the 1280×720 one that
// desktops and tablets show and the headless console keeps without a viewport; a phone gets a
// stage of its own shape and so small that one stage px is at least kPhoneScale CSS px, where
// the screens' rules (controls 64 px, texts 20 px, gaps 6 px) make 44 px controls, 14 px texts
// and 4 px gaps.

#include <array>

#include "display/geometry.h"

namespace gn {

/// The shape of the stage every screen is laid out on, chosen by the front end from the size
/// of its page or window: the wide 1280×720 stage of desktops and tablets, a low one for a
/// phone held sideways, a tall one for a phone held upright.
enum class StageShape { Wide, Low, Tall };

/// The shape this run lays its screens out on: the one the front end set (the wide one until
/// it says otherwise), or the wide one while a screen that needs it shows (see
/// `setWideStageNeeded`).
[[nodiscard]] StageShape stageShape();
void setStageShape(StageShape shape);
/// Whether a screen on show is laid out for the wide stage only: the stage is then the wide
/// one, letterboxed, until it closes.
void setWideStageNeeded(bool needed);
/// Goes up with every change of the shape, so that parts placed by it know when to follow.
[[nodiscard]] long stageShapeRevision();

/// CSS px per stage px at which every screen's controls and texts are big enough on a phone.
inline constexpr float kPhoneScale = 0.72F;

/// The logical size of the stage in each shape.
constexpr Size stageSizeOf(StageShape shape) {
  switch (shape) {
    case StageShape::Low:
      return {1170, 540};
    case StageShape::Tall:
      return {540, 1170};
    case StageShape::Wide:
      break;
  }
  return {kStageWidth, kStageHeight};
}

/// The size of the stage this run lays its screens out on.
[[nodiscard]] inline Size stageSize() { return stageSizeOf(stageShape()); }
/// The whole stage of `shape`, from its origin.
constexpr Rect stageRectOf(StageShape shape) { return {0, 0, stageSizeOf(shape).w, stageSizeOf(shape).h}; }
/// The whole stage, from its origin.
[[nodiscard]] inline Rect stageRect() {
  const Size s = stageSize();
  return {0, 0, s.w, s.h};
}

/// CSS px per stage px when a stage of `shape` is letterboxed into `viewport`.
[[nodiscard]] float scaleIn(Size viewport, StageShape shape);

/// The shape for a page or window of `viewport` CSS px: the wide stage while it shows at
/// kPhoneScale or more, else the low or tall one, whichever shows larger.
[[nodiscard]] StageShape shapeFor(Size viewport);

/// One row of a table with a row per shape, in the order of `StageShape`.
template <class Row>
const Row& forShape(const std::array<Row, 3>& rows, StageShape shape = stageShape()) {
  return rows[static_cast<std::size_t>(shape)];
}

}  // namespace gn
