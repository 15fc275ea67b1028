#pragma once
// What a drill shows on its fretboard after a miss, outside its parts: where the missed note
// is played (its name in a pale ring, held a moment, then fading), and a brief mark where a
// tap found no answer. Times are display frames; the marks run over the next question.

#include <string>
#include <vector>

#include "display/canvas.h"
#include "music/place_marker.h"

namespace gn::content::exercises {

class PlaceMarks {
 public:
  /// Frames a reveal stands at full strength, then fades, at the build's frame rate.
  static const int kRevealHoldFrames;
  static const int kRevealFadeFrames;
  static const int kNoMatchFrames;

  /// Shows where a missed note is played, replacing any earlier reveal.
  void reveal(std::vector<Rect> areas, std::string name, long now);
  /// A brief mark on one area that did not answer.
  void markNoMatch(Rect area, long now);
  /// Draws the marks still showing at display frame `now`.
  void draw(Canvas& canvas, long now) const;

 private:
  struct Mark {
    std::vector<Rect> areas;
    std::string name;
    music::PlaceMark look;
    long since;
  };
  static float strength(const Mark& mark, long now);
  void dropFinished(long now);

  std::vector<Mark> marks_;
};

}  // namespace gn::content::exercises
