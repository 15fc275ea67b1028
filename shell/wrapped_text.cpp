/*
 * Greedy line breaking: words gather in one line until the next would pass the box's width, and
 * only then is that line drawn and the y moved down.
 */
#include "wrapped_text.h"

#include <string>

namespace gn::shell {

float wrappedText(Canvas& canvas, std::string_view text, Rect box, const TextStyle& style) {
  std::string line;
  float y = box.y;
  const float lineHeight = style.size * 1.3F;
  auto flush = [&] {
    canvas.textInBox(line, {box.x, y, box.w, lineHeight}, style);
    y += lineHeight;
    line.clear();
  };
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    // An empty line takes its word unmeasured: a word wider than the box gets a line of its own,
    // with no blank line drawn before it.
    if (!line.empty() && canvas.measureText(longer, style).w > box.w) {
      flush();
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  if (!line.empty()) flush();
  return y;
}

}  // namespace gn::shell
