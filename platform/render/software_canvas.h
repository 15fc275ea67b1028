#pragma once
// The canvas every front end paints the stage with: shapes by the span painter, text by
// FreeType, both straight into a pixel buffer. Coordinates arrive in stage units and are
// multiplied by the paint scale (pixels per stage unit, fractional ones included), so the
// stage is painted at the size it is shown rather than scaled up as a picture.

#include <optional>
#include <string_view>
#include <vector>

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
  [[nodiscard]] std::size_t recordMark() const override { return list_.commands().size(); }
  [[nodiscard]] bool coversStageSince(std::size_t mark) const override {
    return recording_ && lastCover_ != kNoCover && lastCover_ >= mark;
  }
  void rewindTo(std::size_t mark) override;
  bool redrawKept(const void* object, long stamp, long revision) override;
  void noteKept(const void* object, long stamp, long revision, std::size_t mark) override;
  const RunMember* keptRun(const void* owner, std::size_t first, std::size_t& count) override;
  void redrawKeptRun() override;
  void noteKeptRun(const void* owner, std::size_t first, const RunMember* members, std::size_t count,
                   std::size_t mark) override;
  /// Takes nothing from the last frame until a frame is kept again (`keepRecorded`): after
  /// a new scale, or to draw a frame wholly anew.
  void forgetKept() {
    before_ = nullptr;
    keptBefore_.clear();
    runsBefore_.clear();
    membersBefore_.clear();
  }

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
  void endFrame(Color background) {
    endRecording();
    paintRecorded(background);
  }
  /// Ends the frame's recording without painting it.
  void endRecording() { recording_ = false; }
  /// Paints the recorded frame within the clip, as `endFrame` does.
  void paintRecorded(Color background);
  /// Rasterises the glyphs of the recorded frame's text, painting nothing.
  void prepareRecordedText();
  /// The pixel rectangles in which the recorded frame paints differently from `previous` (a
  /// frame recorded at the same scale): outside them, both paint the same pixels. Nearby
  /// changes are merged, so there are only a few. Valid until the next call.
  [[nodiscard]] const std::vector<PixelRect>& changedFrom(const DrawList& previous);
  /// Hands the recorded frame over to `into` (as the frame now on show), taking its old one.
  /// The next frame may take from it the own pictures that have not changed, until `into`
  /// changes hands again or `forgetKept`: the caller leaves it as it is meanwhile.
  void keepRecorded(DrawList& into) {
    into.swap(list_);
    kept_.swap(keptBefore_);
    runs_.swap(runsBefore_);
    members_.swap(membersBefore_);
    before_ = &into;
  }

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

  /// The pixels command `i` of `list` can touch.
  [[nodiscard]] PixelRect pixelsOf(const DrawList& list, std::size_t i);
  /// True when command `c` sets every pixel of `area` to its own colour (an opaque rectangle
  /// over all of it), so that nothing painted there before it shows.
  [[nodiscard]] bool coversWholePixels(const DrawCommand& c, PixelRect area) const;
  /// The same for the recorded frame's command `i`, worked out once and kept with it.
  [[nodiscard]] PixelRect reachOf(std::size_t i);
  /// Where two fills that differ only in where one edge stands (their right or their bottom)
  /// paint differently: a strip about the two places of that edge. Null for other changes.
  [[nodiscard]] std::optional<PixelRect> movedEdge(const DrawCommand& was, const DrawCommand& now) const;

  PixelBuffer& target_;
  TextPainter& text_;
  float scale_;
  SpanPainter painter_;
  DrawList list_;
  static constexpr std::size_t kNoCover = static_cast<std::size_t>(-1);
  std::size_t lastCover_ = kNoCover;  ///< the last recorded command that covers the stage
  std::vector<PixelRect> changed_;    ///< what `changedFrom` answered last
  bool recording_ = false;
  /// An own picture recorded in a frame: commands [begin, end) of its list.
  struct Kept {
    const void* object;
    long stamp, revision, shape;  ///< the object's counts and the stage shape's
    Point origin;
    std::size_t begin, end;
  };
  std::vector<Kept> kept_;            ///< this frame's, in the order they ended
  std::vector<Kept> keptBefore_;      ///< those of `before_`
  const DrawList* before_ = nullptr;  ///< the last frame kept, to take unchanged pictures from
  std::size_t nextBefore_ = 0;        ///< where in `keptBefore_` to look first
  /// A run of children recorded in a frame: commands [begin, end) of its list, its members
  /// [membersAt, membersAt + count) of the frame's members.
  struct Run {
    const void* owner;
    std::size_t first;
    long shape;
    Point origin;
    std::size_t begin, end;
    std::size_t membersAt, count;
  };
  std::vector<Run> runs_, runsBefore_;  ///< this frame's and `before_`'s, in the order they ended
  std::vector<RunMember> members_, membersBefore_;
  std::size_t nextRunBefore_ = 0;  ///< where in `runsBefore_` to look first
  const Run* foundRun_ = nullptr;  ///< what `keptRun` found last
  /// Records commands [begin, end) of `before_` again, following what covers the stage.
  void appendBefore(std::size_t begin, std::size_t end);
};

}  // namespace gn::render
