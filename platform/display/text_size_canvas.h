#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "display/canvas.h"
#include "display/stage_shape.h"

namespace gn {

/// Paints nothing: measures text with the fonts of another canvas and keeps the smallest text
/// that shows, to tell whether what a learner reads is large enough. What an opaque fill of
/// the whole stage paints over (the section under a drill or a full-screen page) does not
/// show, and does not count.
class TextSizeCanvas : public Canvas {
 public:
  explicit TextSizeCanvas(Canvas& fonts) : fonts_(fonts) {}
  Size measureText(std::string_view utf8, const TextStyle& style) override {
    return fonts_.measureText(utf8, style);
  }
  /// The size of the smallest text that shows; `smallestText` is empty while none does.
  float smallest = std::numeric_limits<float>::max();
  std::string smallestText;

  // The display tree leaves out what lies under a page that covers the stage, as it does
  // for a canvas that paints.
  [[nodiscard]] std::size_t recordMark() const override { return covers_; }
  [[nodiscard]] bool coversStageSince(std::size_t mark) const override { return covers_ > mark; }
  void rewindTo(std::size_t mark) override { covers_ = mark; }

 protected:
  void doFillRect(Rect r, Color c) override {
    const Size stage = stageSize();
    if (c.a != 255 || r.x > 0 || r.y > 0 || r.x + r.w < stage.w || r.y + r.h < stage.h) return;
    // Everything drawn so far is painted over.
    ++covers_;
    smallest = std::numeric_limits<float>::max();
    smallestText.clear();
  }
  void doFillRoundedRect(Rect, float, Color) override {}
  void doLine(Point, Point, Color, float) override {}
  void doFillEllipse(Rect, Color) override {}
  void doStrokeEllipse(Rect, Color, float) override {}
  void doText(std::string_view utf8, Point, const TextStyle& style) override {
    // Music glyphs (clefs, accidentals on a staff) scale with their staff, whose spacing has
    // rules of its own; words and numbers are what a learner reads.
    if (style.font == Font::Serif) return;
    if (utf8.find_first_not_of(' ') == std::string_view::npos || style.size >= smallest) return;
    smallest = style.size;
    smallestText = std::string(utf8);
  }

 private:
  Canvas& fonts_;
  std::size_t covers_ = 0;
};

}  // namespace gn
