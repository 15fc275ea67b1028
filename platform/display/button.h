#pragma once
// A plain button: a rectangle that takes taps, drawn with a label unless it has artwork.

#include <string>

#include "display/display_object.h"

namespace gn {

struct ButtonLook {
  Color fill{235, 235, 240};
  Color border{90, 90, 110};
  Color labelColor{20, 20, 30};
  float labelSize = 24;
  float cornerRadius = 10;
  bool transparent = false;  ///< takes taps but draws nothing of its own
};

class Button : public DisplayObject {
 public:
  Button() = default;
  Button(std::string label, Rect area);

  [[nodiscard]] const std::string& label() const { return label_; }
  void setLabel(std::string label) {
    label_ = std::move(label);
    ownPictureChanged();
  }
  /// The look, to be changed (the picture is taken to have changed).
  [[nodiscard]] ButtonLook& look() {
    ownPictureChanged();
    return look_;
  }

 protected:
  void onDraw(Canvas& canvas) override;
  /// A plain button is drawn from its label, look and areas only, unless its artwork reads more.
  [[nodiscard]] long ownPictureRevision() const override;
  /// A plain button's own picture is followed by the engine wholly.
  [[nodiscard]] bool ownPictureFollowedWholly() const override { return Button::ownPictureRevision() >= 0; }
  [[nodiscard]] SpokenControl spokenByDefault() const override { return {.name = label_}; }

 private:
  std::string label_;
  ButtonLook look_;
  mutable signed char plainKind_ = -1;  ///< whether it is a plain button (-1: not asked yet)
};

}  // namespace gn
