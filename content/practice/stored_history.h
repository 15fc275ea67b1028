#pragma once
// What the stored answers know of the practice drill's questions, so that a learner who keeps
// progress starts a drill with the notes they know in higher boxes.

#include "practice/practice_screen.h"

namespace gn::content::practice {

/// A source over the answers stored so far, read once when it is made: a staff → place
/// question looks up its note, a place → name question the place that lights. It knows
/// nothing while progress is not kept.
HistorySource storedHistory();

}  // namespace gn::content::practice
