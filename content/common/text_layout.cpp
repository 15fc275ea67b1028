/*
 * Shrinks a text to a width or breaks it into lines, in both cases by measuring candidates on the
 * canvas with the style they will be drawn in.
 */
#include "common/text_layout.h"

#include <string>

namespace gn::content::look {

// Steps down by 1, so size 26 with smallest 20 tries at most six smaller sizes. At the smallest
// size the text may still be too wide.
void fitText(Canvas& canvas, std::string_view text, float width, TextStyle& style, float smallest) {
  while (style.size > smallest && canvas.measureText(text, style).w > width) style.size -= 1;
}

float drawWrapped(Canvas& canvas, std::string_view text, Rect box, const TextStyle& style, float lineHeight) {
  const float x = style.align == Align::Left     ? box.x
                  : style.align == Align::Center ? box.x + box.w / 2
                                                 : box.x + box.w;
  float y = box.y;
  const auto emit = [&](const std::string& line) {
    canvas.text(line, {x, y}, style);
    y += lineHeight;
  };
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string word(text.substr(at, end - at));
    const std::string longer = line.empty() ? word : line + " " + word;
    // A word wider than the box still gets a line of its own and overhangs it. Nothing compares y
    // with the box's height.
    if (!line.empty() && canvas.measureText(longer, style).w > box.w) {
      emit(line);
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  if (!line.empty()) emit(line);
  return y;
}

}  // namespace gn::content::look
