#pragma once
// The pictures of "My progress": the neck as a map of what the learner knows (coloured by
// first-try accuracy or by median time, place by place), the notes most often missed, and
// accuracy and speed per range over the last days as two small plots.

#include <vector>

#include "common/section_numbering.h"
#include "display/canvas.h"
#include "store/progress_view.h"

namespace gn::content::progress_screen {

/// What colours a place of the neck map.
enum class Measure { Accuracy, MedianTime };

/// The colour of a place: red (0 %, or 5 s and slower) through amber to green (100 %, or
/// 1 s and faster); for its time, a place never found has the colour of one not drilled.
Color measureColor(Measure measure, const progress::Tally& tally);

/// The whole neck, open strings to fret 24, one cell per place, the drilled ones coloured;
/// mirrored for a left-handed player. String names at the left of `area` (inside it).
void drawNeckMap(Canvas& canvas, Rect area, const std::vector<progress::PlaceTally>& places, Measure measure,
                 bool leftHanded, Language language, bool fretNumbers);

/// A colour scale from the worst to the best, its two ends named.
void drawScale(Canvas& canvas, Rect area, Measure measure, Language language);

/// The colour of a place with nothing to show (not drilled yet, or never found for a time),
/// named by `label`.
void drawNoDataKey(Canvas& canvas, Rect area, std::string_view label);

/// Up to `count` notes, most missed first: their names, how often missed, their median time.
void drawMissedNotes(Canvas& canvas, Rect area, const std::vector<progress::NoteTally>& notes,
                     Language language, int count);

/// Two plots of the last days, one line per range: first-try accuracy, and median time.
void drawDays(Canvas& canvas, Rect area, const std::vector<progress::DayTally>& days, Language language);

}  // namespace gn::content::progress_screen
