/*
 * Turns one try at a practice question into a record for the progress store. The caller hands over
 * the question, outcome and time, and the track and language are read from the screen; the record
 * keeps both where the note is played and where the learner tapped, which differ after a miss.
 */
#include "practice/practice_record.h"

#include <string>

#include "build_settings.h"
#include "common/section_shown.h"
#include "music/note_name.h"
#include "store/progress.h"

namespace gn::content::practice {

// These words are stored, not shown, so they stay the same in each language; positionName makes
// the text the learner reads.
std::string storedPosition(Position position) {
  if (position.oneString) return "string " + std::to_string(position.string);
  const music::FretWindow frets = position.frets();
  return "frets " + std::to_string(frets.firstFret) + "-" + std::to_string(frets.lastFret);
}

void storePracticeAnswer(const DisplayObject& screen, const PracticeChoices& choices,
                         const PracticeQuestion& question, progress::Outcome outcome,
                         std::optional<music::FretPlace> tapped, int frames, bool heard) {
  if (!progress::keeping()) return;
  // The place the question's note is played at: the place shown (place → name), the place
  // found when it was found, else the first of the position's places that play it.
  music::FretPlace notePlace{};
  if (question.shown) {
    notePlace = *question.shown;
  } else if (progress::isRight(outcome) && tapped) {
    // A right answer that was heard has no tapped place, so it falls through to the first place
    // that plays the note.
    notePlace = *tapped;
  } else if (const auto places = answerPlaces(question, choices.position); !places.empty()) {
    notePlace = places.front();
  }
  const auto neck = [](music::FretPlace place) { return progress::NeckPlace{place.string, place.fret}; };
  // The time is multiplied by 1000 before the division, so parts of a second survive: at 30 frames
  // a second, 45 frames give 1500 ms.
  progress::record({
      .track = artworkTrack(screen) == Track::ZoomTab ? "zoom_tab" : "zoom",
      .language = std::string(info(artworkLanguage(screen)).isoCode),
      .exercise = kPracticeExercise,
      .range = 0,
      .timed = choices.timed(),
      .bareNeck = false,
      .note = music::toString(question.note),
      .notePlace = neck(notePlace),
      .tapped = tapped ? std::optional(neck(*tapped)) : std::nullopt,
      .outcome = outcome,
      .ms = frames * 1000 / settings::kFramesPerSecond,
      .heard = heard,
      .position = storedPosition(choices.position),
      .direction = choices.direction == Direction::PlaceToName ? "place_to_name" : "staff_to_place",
  });
}

}  // namespace gn::content::practice
