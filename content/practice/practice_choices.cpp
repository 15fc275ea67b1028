/*
 * Lists the places and the pitch range that a position covers, and steps from one position to the
 * next.
 */
#include "practice/practice_choices.h"

#include <algorithm>

namespace gn::content::practice {

std::vector<music::FretPlace> placesOf(int pitch, Position position) {
  std::vector<music::FretPlace> places;
  for (int string = 1; string <= music::kStringCount; ++string) {
    const auto place = music::placeOnString(pitch, string, position.frets());
    if (place && position.holds(*place)) places.push_back(*place);
  }
  return places;
}

PitchSpan pitchSpan(Position position) {
  PitchSpan span{1000, 0};
  const music::FretWindow frets = position.frets();
  for (int string = 1; string <= music::kStringCount; ++string) {
    // Pitch rises with the fret along a string, so its two end frets are enough. The start values
    // 1000 and 0 give way to the first place held.
    for (const int fret : {frets.firstFret, frets.lastFret}) {
      if (!position.holds({string, fret})) continue;
      span.lowest = std::min(span.lowest, music::pitchAt({string, fret}));
      span.highest = std::max(span.highest, music::pitchAt({string, fret}));
    }
  }
  return span;
}

Position stepped(Position position, int step) {
  const auto wrap = [](int value, int first, int last) {
    const int count = last - first + 1;
    // C++'s `%` keeps the sign, hence the added `count`: stepping back from window 0 gives (-1 %
    // 21 + 21) % 21 = 20, the last window.
    return first + ((value - first) % count + count) % count;
  };
  if (position.oneString) {
    position.string = wrap(position.string + step, 1, music::kStringCount);
  } else {
    position.firstFret = wrap(position.firstFret + step, 0, kLastWindowStart);
  }
  return position;
}

}  // namespace gn::content::practice
