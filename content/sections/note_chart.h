#pragma once
// The note chart: thirty note buttons over the first position of the neck. A tap plays the
// button's two-frame segment, which shows and sounds its note, and the chart rests on the
// segment's stop frame until the next tap.

#include "display/clip.h"

namespace gn::content {

inline constexpr const char* kNoteChartClass = "CLIPNOTASESP1_8";

class NoteChart : public Clip {
 public:
  NoteChart();

 protected:
  void onDraw(Canvas& canvas) override;
};

}  // namespace gn::content
