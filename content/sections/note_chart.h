#pragma once
// The note chart: thirty note buttons over the first position of the neck. A tap plays the
// button's two-frame segment, which shows and sounds its note, and the chart rests on the
// segment's stop frame until the next tap.

#include "display/clip.h"
#include "listen/note_listener.h"

namespace gn::content {

inline constexpr const char* kNoteChartClass = "CLIPNOTASESP1_8";

class NoteChart : public Clip, public listen::NoteListener {
 public:
  NoteChart();

  /// A note the player played: the chart lights its place(s) and shows its names, as a tap
  /// on it would, without leaving the frame it shows (the next tap shows its own note).
  void noteHeard(sound::Pitch pitch) override;
  /// The segment the picture shows: the note heard on this frame, else the frame's own.
  [[nodiscard]] int segmentShown() const;

 protected:
  void onDraw(Canvas& canvas) override;

 private:
  int heardSegment_ = 0;
  int heardOnFrame_ = 0;
};

}  // namespace gn::content
