/*
 * Takes one snapshot of the stored tallies and wraps it in a lookup function for the drill's
 * questions. Copies of that function share the snapshot, so answers stored later show up only
 * after storedHistory() is called again.
 */
#include "practice/stored_history.h"

#include <algorithm>
#include <memory>

#include "store/progress.h"

namespace gn::content::practice {
namespace {

QuestionHistory historyOf(const progress::Tally& tally) {
  return {.answers = tally.questions, .rightFirstTry = tally.firstTryRights};
}

}  // namespace

HistorySource storedHistory() {
  auto view = std::make_shared<const progress::ProgressView>(progress::view());
  if (view->answers == 0) return {};
  return [view](const PracticeChoices&, const PracticeQuestion& question) -> std::optional<QuestionHistory> {
    if (question.shown) {
      const progress::NeckPlace place{question.shown->string, question.shown->fret};
      const auto found = std::find_if(view->places.begin(), view->places.end(),
                                      [&](const progress::PlaceTally& t) { return t.place == place; });
      if (found != view->places.end()) return historyOf(found->tally);
      return std::nullopt;
    }
    // Tallies are keyed by the note's text, so the lookup depends on music::toString() spelling it
    // as the store does. No match gives nullopt, which is distinct from a history of zero answers.
    const std::string note = music::toString(question.note);
    const auto found = std::find_if(view->notes.begin(), view->notes.end(),
                                    [&](const progress::NoteTally& t) { return t.note == note; });
    if (found != view->notes.end()) return historyOf(found->tally);
    return std::nullopt;
  };
}

}  // namespace gn::content::practice
