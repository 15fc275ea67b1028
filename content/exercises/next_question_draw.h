#pragma once
// The next-question draw that ends every question run: a note clip's feedback or time-out,
// or the error clip. n = max(2, round-half-up(u × 42)), so question 1 comes up five times
// as often as question 41.

#include <algorithm>

#include "display/clip.h"

namespace gn::content::exercises {

/// The question frame (2 to 42) a random u (0 ≤ u < 1) picks.
constexpr int drawnQuestionFrame(double u) {
  const int nearest = static_cast<int>(u * 42 + 0.5);  // u ≥ 0, so truncation rounds half up
  return std::max(2, nearest);
}

/// Takes a u from the app's random source and sends `screen` to the frame it picks.
void drawNextQuestion(Clip& screen);

static_assert(drawnQuestionFrame(0) == 2 && drawnQuestionFrame(0.999999) == 42);

}  // namespace gn::content::exercises
