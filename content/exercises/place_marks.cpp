/*
 * Keeps a list of timed marks and works out each one's strength from its age in display frames.
 * Finished marks leave the list when another is added, not while drawing.
 */
#include "exercises/place_marks.h"

#include <algorithm>

#include "build_settings.h"

namespace gn::content::exercises {
namespace {

// Rounds to the nearest frame, but at least 1, which also keeps `strength` from dividing by zero.
// At 24 frames a second, 0.33 s gives 7.92 + 0.5, cut to 8.
constexpr int framesOf(double seconds) {
  return std::max(1, static_cast<int>(seconds * settings::kFramesPerSecond + 0.5));
}

}  // namespace

// A quarter second to catch the eye, half a second to fade; a no-match mark a third of one.
const int PlaceMarks::kRevealHoldFrames = framesOf(0.25);
const int PlaceMarks::kRevealFadeFrames = framesOf(0.5);
const int PlaceMarks::kNoMatchFrames = framesOf(0.33);

void PlaceMarks::reveal(std::vector<Rect> areas, std::string name, long now) {
  // Only reveals go here; no-match marks stay until they have faded.
  std::erase_if(marks_, [](const Mark& m) { return m.look == music::PlaceMark::Reveal; });
  dropFinished(now);
  marks_.push_back({std::move(areas), std::move(name), music::PlaceMark::Reveal, now});
}

void PlaceMarks::markNoMatch(Rect area, long now) {
  dropFinished(now);
  marks_.push_back({{area}, {}, music::PlaceMark::NoMatch, now});
}

float PlaceMarks::strength(const Mark& mark, long now) {
  const auto age = static_cast<float>(now - mark.since);
  if (mark.look == music::PlaceMark::Reveal) {
    const auto hold = static_cast<float>(kRevealHoldFrames);
    // With a hold of 6 and a fade of 12, age 12 gives 1 − 6/12 = 0.5; past age 18 the result is
    // negative.
    return age <= hold ? 1.0F : 1.0F - (age - hold) / static_cast<float>(kRevealFadeFrames);
  }
  return 1.0F - age / static_cast<float>(kNoMatchFrames);
}

void PlaceMarks::dropFinished(long now) {
  std::erase_if(marks_, [now](const Mark& m) { return strength(m, now) <= 0; });
}

void PlaceMarks::draw(Canvas& canvas, long now) const {
  for (const Mark& mark : marks_) {
    const float s = strength(mark, now);
    for (const Rect& area : mark.areas) music::drawPlaceMark(canvas, area, mark.look, mark.name, s);
  }
}

}  // namespace gn::content::exercises
