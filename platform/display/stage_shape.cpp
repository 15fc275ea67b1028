#include "display/stage_shape.h"

#include <algorithm>

namespace gn {
namespace {

/// Whether every screen has its layout for the phone's shapes: a shape without one is never
/// chosen (a phone shows the wide stage, held upright the sideways one, letterboxed).
constexpr bool kLowLaidOut = true;
constexpr bool kTallLaidOut = true;

struct ShapeState {
  StageShape shape = StageShape::Wide;
  bool wideNeeded = false;
  long revision = 0;
};

ShapeState& shapeState() {
  static ShapeState state;
  return state;
}

}  // namespace

StageShape stageShape() { return shapeState().wideNeeded ? StageShape::Wide : shapeState().shape; }

void setWideStageNeeded(bool needed) {
  if (shapeState().wideNeeded == needed) return;
  shapeState().wideNeeded = needed;
  ++shapeState().revision;
}

void setStageShape(StageShape shape) {
  if (shapeState().shape == shape) return;
  shapeState().shape = shape;
  ++shapeState().revision;
}

long stageShapeRevision() { return shapeState().revision; }

float scaleIn(Size viewport, StageShape shape) {
  const Size stage = stageSizeOf(shape);
  return std::min(viewport.w / stage.w, viewport.h / stage.h);
}

StageShape shapeFor(Size viewport) {
  if (viewport.w <= 0 || viewport.h <= 0) return StageShape::Wide;
  if (scaleIn(viewport, StageShape::Wide) >= kPhoneScale) return StageShape::Wide;
  if (!kLowLaidOut) return StageShape::Wide;
  if (!kTallLaidOut) return StageShape::Low;
  return scaleIn(viewport, StageShape::Tall) > scaleIn(viewport, StageShape::Low) ? StageShape::Tall
                                                                                  : StageShape::Low;
}

}  // namespace gn
