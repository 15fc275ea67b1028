#pragma once
// A text field: shows one line of text; takes no taps of its own.

#include <string>

#include "display/display_object.h"

namespace gn {

class TextField : public DisplayObject {
 public:
  TextField() = default;
  TextField(std::string text, Rect box, TextStyle style);

  [[nodiscard]] const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  [[nodiscard]] TextStyle& style() { return style_; }
  [[nodiscard]] DisplayObject* hitTest(Point) override { return nullptr; }

 protected:
  void onDraw(Canvas& canvas) override;

 private:
  std::string text_;
  Rect box_{};
  TextStyle style_{};
};

}  // namespace gn
