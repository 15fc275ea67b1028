/*
 * Records a stage's drawing commands, then paints them into pixels, either whole or only where
 * they differ from the frame shown before. Each painted recording is kept in `shown_`, which the
 * next `renderChanges` compares with. `showsFrame_` says whether the pixels still match `shown_`;
 * a new scale or a `clear` resets it, which forces a whole repaint.
 */
#include "render/headless_renderer.h"

#include <algorithm>
#include <cmath>

#include "display/stage_shape.h"
#include "render/png_writer.h"

namespace gn::render {

HeadlessRenderer::HeadlessRenderer(Color background, float scale)
    : HeadlessRenderer(systemFontFaces(), background, scale) {}

HeadlessRenderer::HeadlessRenderer(std::shared_ptr<FontFaces> fonts, Color background, float scale)
    : HeadlessRenderer(std::move(fonts), background) {
  setScale(scale);
}

// Members are initialised in declaration order, so `pixels_` and `text_` exist before `canvas_` is
// built from them.
HeadlessRenderer::HeadlessRenderer(std::shared_ptr<FontFaces> fonts, Color background)
    : background_(background), text_(std::move(fonts)), canvas_(pixels_, text_, 1) {}

PixelRect HeadlessRenderer::sizeFor(float scale) {
  const Size stage = stageSize();
  return {0, 0, static_cast<int>(std::lround(stage.w * scale)),
          static_cast<int>(std::lround(stage.h * scale))};
}

void HeadlessRenderer::setScale(float scale) {
  const PixelRect size = sizeFor(scale);
  pixels_.resize(size.w, size.h);
  scaleChanged(scale);
}

void HeadlessRenderer::paintInto(float scale, std::uint32_t* memory, int stride) {
  const PixelRect size = sizeFor(scale);
  pixels_.useMemory(memory, size.w, size.h, stride);
  scaleChanged(scale);
}

void HeadlessRenderer::scaleChanged(float scale) {
  canvas_.forgetKept();  // what it can touch was worked out at the old scale
  canvas_.setScale(scale);
  // The bounds are those of the new size, so the pixels must be resized or replaced before this
  // runs.
  canvas_.setClip(pixels_.bounds());
  showsFrame_ = false;
}

void HeadlessRenderer::clear() {
  pixels_.fill(pixels_.bounds(), {background_.r, background_.g, background_.b, 255});
  canvas_.setOrigin({});
  showsFrame_ = false;
}

void HeadlessRenderer::record(Stage& stage) {
  canvas_.setOrigin({});
  canvas_.beginFrame();
  stage.draw(canvas_);
  canvas_.endRecording();
}

// Sets no clip of its own: it paints the whole picture because `scaleChanged` and `renderChanges`
// leave the clip at the full bounds.
void HeadlessRenderer::render(Stage& stage) {
  canvas_.forgetKept();  // everything drawn anew: what a repaint of the changes is checked against
  record(stage);
  canvas_.paintRecorded(background_);
  canvas_.keepRecorded(shown_);
  showsFrame_ = true;
}

const std::vector<PixelRect>& HeadlessRenderer::renderChanges(
    Stage& stage, const std::function<void(const PixelRect&)>& beforePainting) {
  record(stage);
  if (beforePainting) canvas_.prepareRecordedText();
  if (showsFrame_) {
    changed_ = canvas_.changedFrom(shown_);
  } else {
    // Nothing valid to compare with, so the whole picture counts as one changed area.
    changed_.assign(1, pixels_.bounds());
  }
  for (const PixelRect& area : changed_) {
    // Without a callback one band covers the area, and the minimum of 1 keeps the loop's step
    // positive. With one, an area of 150 rows from y 10 gives bands at 10, 74 and 138, of 64, 64
    // and 22 rows.
    const int bandRows = beforePainting ? kBandRows : std::max(area.h, 1);
    for (int y = area.y; y < area.bottom(); y += bandRows) {
      const PixelRect band{area.x, y, area.w, std::min(bandRows, area.bottom() - y)};
      if (beforePainting) beforePainting(band);
      canvas_.setClip(band);
      canvas_.paintRecorded(background_);
    }
  }
  // Undoes the narrowing to the last band, which would otherwise confine later painting.
  canvas_.setClip(pixels_.bounds());
  // Must follow `changedFrom`, which needs the previous frame still in `shown_`.
  canvas_.keepRecorded(shown_);
  showsFrame_ = true;
  return changed_;
}

bool HeadlessRenderer::savePng(const std::string& path) const { return writePng(pixels_, path); }

}  // namespace gn::render
