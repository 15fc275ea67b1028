#pragma once
// A treble staff with its G clef and notes drawn as music: whole-note heads, ledger lines
// above and below the staff, a sharp or flat sign before the head.

#include "display/canvas.h"
#include "music/note_name.h"

namespace gn::music {

inline constexpr Color kInk{25, 25, 30};
/// The paper the staff is printed on (the hollow of a whole note shows it).
inline constexpr Color kPaper{253, 251, 244};

struct StaffGeometry {
  float left = 0;         ///< left end of the staff lines
  float width = 300;      ///< length of the staff lines
  float bottomLineY = 0;  ///< the E4 line
  float spacing = 24;     ///< distance between two staff lines

  /// Vertical centre of a note with this diatonic step (see `diatonicStep`).
  [[nodiscard]] float yOfStep(int step) const;
  [[nodiscard]] float yOf(NoteName note) const { return yOfStep(diatonicStep(note)); }
  /// Where the note heads stand: right of the clef.
  [[nodiscard]] float noteX() const { return left + width * 0.62F; }
};

/// The five lines and the guitar's G clef (with its 8 below) curling round the G4 line.
void drawTrebleStaff(Canvas& canvas, const StaffGeometry& staff, Color ink = kInk);

/// A whole note at horizontal centre `x`, with the ledger lines it needs and its accidental.
void drawNote(Canvas& canvas, const StaffGeometry& staff, NoteName note, float x, Color ink = kInk);

}  // namespace gn::music
