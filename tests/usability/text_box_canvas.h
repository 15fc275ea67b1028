#pragma once
// A canvas that draws nothing and notes where each text would stand, measured with the real
// fonts, for tests that check texts stay inside their tiles or on the stage.

#include <string>
#include <string_view>
#include <vector>

#include "display/text_size_canvas.h"

namespace gn::content {

class TextBoxCanvas : public TextSizeCanvas {
 public:
  using TextSizeCanvas::TextSizeCanvas;
  struct Drawn {
    std::string text;
    Rect box;
  };
  std::vector<Drawn> drawn;

 protected:
  void doText(std::string_view utf8, Point at, const TextStyle& style) override {
    TextSizeCanvas::doText(utf8, at, style);
    if (utf8.find_first_not_of(' ') == std::string_view::npos) return;  // nothing shows
    const Size size = measureText(utf8, style);
    const float left = style.align == Align::Center  ? at.x - size.w / 2
                       : style.align == Align::Right ? at.x - size.w
                                                     : at.x;
    drawn.push_back({std::string(utf8), {left, at.y, size.w, size.h}});
  }
};

}  // namespace gn::content
