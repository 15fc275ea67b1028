#pragma once
// The note clip of one question (`clip_<NoteName>` on an exercise screen): it shows the
// question's note on the staff, lights the place tapped and sounds it on a right answer,
// and runs the countdown of a timed question; a time-out has the screen show where the note
// was. Its runs end in the next-question draw on the screen.
//
// Frames: 1 idle; 2–10 right-answer feedback (draw on 10, then stop there); 11–47 running
// question (draw on 47, play on); 48 to the last frame the tail, back to idle.

#include <string_view>

#include "display/clip.h"
#include "music/fretboard.h"
#include "music/note_name.h"

namespace gn::content::exercises {

class NoteClip : public Clip {
 public:
  /// The class every note clip belongs to.
  static constexpr std::string_view kClassName = "A4copy2_340";
  static constexpr int kFeedbackFrame = 2;
  static constexpr int kFeedbackDrawFrame = 10;
  static constexpr int kRunningFrame = 11;
  static constexpr int kTimeOutFrame = 47;
  static constexpr int kFrameCount = 52;

  /// The clip of `note` on a screen of `range` (1 to 3).
  NoteClip(music::NoteName note, int range);
  /// The class as registered by name: A4 of range 1.
  NoteClip() : NoteClip(music::noteName("A4"), 1) {}

  [[nodiscard]] music::NoteName note() const { return note_; }
  /// Which of the note's places a right answer lights (the one tapped); the first until told.
  void lightPlace(music::FretPlace place) { lit_ = place; }

 protected:
  void onDraw(Canvas& canvas) override;
  void onFrameEntered(int frame) override;

 private:
  void drawOnParent();

  music::NoteName note_;
  int range_;
  music::FretPlace lit_;
};

}  // namespace gn::content::exercises
