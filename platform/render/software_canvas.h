#pragma once
// The canvas every front end paints the stage with: shapes by the span painter, text by
// FreeType, both straight into a pixel buffer. Coordinates arrive in stage units and are
// multiplied by the paint scale (pixels per stage unit, fractional ones included), so the
// stage is painted at the size it is shown rather than scaled up as a picture.

#include <string_view>

#include "display/canvas.h"
#include "render/draw_list.h"
#include "render/pixel_buffer.h"
#include "render/span_painter.h"
#include "render/text_painter.h"

namespace gn::render {

class SoftwareCanvas : public Canvas {
 public:
  /// Paints into `target` with `text`; both must outlive the canvas.
  SoftwareCanvas(PixelBuffer& target, TextPainter& text, float scale = 1);

  [[nodiscard]] Size measureText(std::string_view utf8, const TextStyle& style) override;

  [[nodiscard]] float scale() const { return scale_; }
  void setScale(float scale) { scale_ = scale; }
  /// Limits painting to `clip` (buffer pixels); the whole buffer by default. Call again
  /// after the buffer is resized.
  void setClip(PixelRect clip) { painter_.setClip(clip); }
  [[nodiscard]] PixelRect clip() const { return painter_.clip(); }

  /// Starts a display frame: what is drawn from now on is kept until `endFrame`.
  void beginFrame();
  /// Clears the clip to `background` and paints the frame, leaving out what an opaque
  /// full-stage fill hides (and the clear itself, when one does). The pixels are the same as
  /// if everything had been painted in order.
  void endFrame(Color background);

  [[nodiscard]] const TextPainter& textPainter() const { return text_; }

 protected:
  void doFillRect(Rect r, Color c) override;
  void doFillRoundedRect(Rect r, float radius, Color c) override;
  void doLine(Point a, Point b, Color c, float width) override;
  void doFillEllipse(Rect r, Color c) override;
  void doStrokeEllipse(Rect r, Color c, float width) override;
  void doText(std::string_view utf8, Point at, const TextStyle& style) override;

 private:
  bool record(const DrawCommand& command);
  void replay(const DrawCommand& command);
  void fillRectNow(Rect r, Color c);
  void fillRoundedRectNow(Rect r, float radius, Color c);
  void lineNow(Point a, Point b, Color c, float width);
  void fillEllipseNow(Rect r, Color c);
  void strokeEllipseNow(Rect r, Color c, float width);
  void textNow(std::string_view utf8, Point at, const TextStyle& style);
  [[nodiscard]] Rect toPixels(Rect r) const {
    return {r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_};
  }

  PixelBuffer& target_;
  TextPainter& text_;
  float scale_;
  SpanPainter painter_;
  DrawList list_;
  bool recording_ = false;
};

}  // namespace gn::render
