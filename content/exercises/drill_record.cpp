/*
 * Turns the events of one drill screen into stored answers and a closing summary. A question opens
 * with asked, may collect wrong tries, and closes with right or missed; question_ is 0 while none
 * is open, and events arriving then are ignored. The drill and the screen are held by reference,
 * so both must outlive the record.
 */
#include "exercises/drill_record.h"

#include <array>
#include <cmath>

#include "build_settings.h"
#include "common/section_shown.h"
#include "music/note_labels.h"
#include "store/progress.h"
#include "store/progress_view.h"

namespace gn::content::exercises {
namespace {

progress::NeckPlace neckPlace(music::FretPlace place) { return {place.string, place.fret}; }

// Multiplies before dividing, so parts of a second survive the integer division: at 50 frames per
// second, 70 frames would give 1400 ms.
int msBetween(long from, long to) {
  return static_cast<int>((to - from) * 1000 / settings::kFramesPerSecond);
}

}  // namespace

void DrillRecord::asked(int question, long frame) {
  question_ = question;
  askedAt_ = frame;
  missedOnce_ = false;
}

// Only the open question is dropped; the counts and times for endLine carry on.
void DrillRecord::restart() { question_ = 0; }

void DrillRecord::right(music::FretPlace place, long frame, bool heard) {
  if (question_ == 0) return;
  const progress::Outcome outcome =
      missedOnce_ ? progress::Outcome::AfterMisses : progress::Outcome::FirstTry;
  ++questions_;
  if (!missedOnce_) ++firstTry_;
  rightMs_.push_back(msBetween(askedAt_, frame));
  // Must run before question_ is cleared, since store looks the note up by it. A heard note has no
  // known place, so none is passed as tapped.
  store(outcome, heard ? std::nullopt : std::optional(place), frame, heard);
  question_ = 0;  // one answer closes the question; a tap after it answers nothing more
}

// The question stays open, so several wrong tries can be stored for it, but it counts once in
// questions_, when it closes.
void DrillRecord::wrongPlace(music::FretPlace place, long frame) {
  if (question_ == 0) return;
  missedOnce_ = true;
  store(progress::Outcome::WrongPlace, place, frame, false);
}

void DrillRecord::missed(progress::Outcome how, long frame) {
  if (question_ == 0) return;
  ++questions_;
  store(how, std::nullopt, frame, false);
  question_ = 0;
}

void DrillRecord::wrongNoteHeard(long frame) {
  if (question_ == 0) return;
  missedOnce_ = true;
  store(progress::Outcome::Heard, std::nullopt, frame, true);
}

void DrillRecord::store(progress::Outcome outcome, std::optional<music::FretPlace> tapped, long frame,
                        bool heard) {
  // Guards the store alone: the callers have already updated their counts, so endLine works even
  // when no progress is kept.
  if (!progress::keeping()) return;
  const music::NoteName note = questionNote(drill_.range, question_);
  // Ranges count from 1, hence the index less one. This place stands in for the note unless a
  // right tap tells the actual one.
  const auto placed =
      music::placeOf(music::writtenPitch(note), kRangeFrets[static_cast<std::size_t>(drill_.range - 1)]);
  progress::Answer answer{
      .track = artworkTrack(screen_) == Track::ZoomTab ? "zoom_tab" : "zoom",
      .language = std::string(info(artworkLanguage(screen_)).isoCode),
      .exercise = exerciseNumber(drill_),
      .range = drill_.range,
      .timed = drill_.timing == Timing::Timed,
      .bareNeck = drill_.neck == Neck::Bare,
      .note = std::string(questionNoteText(drill_.range, question_)),
      .notePlace = neckPlace(isRight(outcome) && tapped ? *tapped : placed.value_or(music::FretPlace{})),
      .tapped = tapped ? std::optional(neckPlace(*tapped)) : std::nullopt,
      .outcome = outcome,
      .ms = msBetween(askedAt_, frame),
      .heard = heard,
  };
  progress::record(answer);
}

std::string DrillRecord::endLine() const {
  if (questions_ == 0) return {};
  const Language language = artworkLanguage(screen_);
  std::vector<int> ms = rightMs_;
  // Missed questions lower the percentage but add no time, so with nothing but misses there is no
  // median and a dash is shown.
  const std::string median =
      ms.empty() ? "\u2013" : music::secondsText(progress::medianOf(ms) / 1000.0, language) + " s";
  const int percent = static_cast<int>(std::lround(100.0 * firstTry_ / questions_));
  const std::string line = music::filledIn(music::uiWords(language).endLine, std::to_string(percent) + " %");
  return music::filledIn(line, median);
}

}  // namespace gn::content::exercises
