#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "display/canvas.h"

namespace gn {

/// Paints nothing: measures text with the fonts of another canvas and keeps the smallest text
/// drawn, to tell whether what a learner reads is large enough.
class TextSizeCanvas : public Canvas {
 public:
  explicit TextSizeCanvas(Canvas& fonts) : fonts_(fonts) {}
  Size measureText(std::string_view utf8, const TextStyle& style) override {
    return fonts_.measureText(utf8, style);
  }
  /// The size of the smallest text drawn; `smallestText` is empty while none was.
  float smallest = std::numeric_limits<float>::max();
  std::string smallestText;

 protected:
  void doFillRect(Rect, Color) override {}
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
};

}  // namespace gn
