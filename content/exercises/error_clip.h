#pragma once
// The error clip (class CLIPERRORSIN_307): a "skip this note" control. A tap on its
// `btn_play` runs a short error feedback whose end has the screen show where the skipped
// note was and draws the next question; it never scores and never binds a slot.
//
// Frames: 1 idle (wired); 5–10 error feedback (draw on 10, play on); 11 to the last frame
// the tail, back to idle.

#include <string_view>

#include "display/clip.h"

namespace gn::content::exercises {

class ErrorClip : public Clip {
 public:
  static constexpr std::string_view kClassName = "CLIPERRORSIN_307";
  static constexpr int kFeedbackFrame = 5;
  static constexpr int kDrawFrame = 10;
  static constexpr int kFrameCount = 14;

  ErrorClip();

 protected:
  void onDraw(Canvas& canvas) override;
};

}  // namespace gn::content::exercises
