#pragma once
// One answer given in a drill, as the progress store keeps it: what was asked, where the
// learner tapped (or played), how it ended and how long it took.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gn::progress {

/// How one try at a question ended.
enum class Outcome {
  FirstTry,     ///< the right place, with no miss before it
  AfterMisses,  ///< the right place, after wrong ones
  WrongPlace,   ///< a place that does not play the note
  TimeOut,      ///< the question's time ran out
  Skip,         ///< the learner skipped it
  Heard,        ///< a note played on the guitar that is not the question's
  Missed,       ///< a wrong place or name that ends the question (the practice drill moves on)
};

/// The word each outcome is stored and exported as.
inline constexpr std::array<std::string_view, 7> kOutcomeWords{
    "first_try", "after_misses", "wrong_place", "time_out", "skip", "heard", "missed"};

constexpr std::string_view outcomeWord(Outcome outcome) { return kOutcomeWords[static_cast<int>(outcome)]; }

/// The outcome stored as `word`, if it is one.
constexpr std::optional<Outcome> outcomeFromWord(std::string_view word) {
  for (std::size_t i = 0; i < kOutcomeWords.size(); ++i) {
    if (kOutcomeWords[i] == word) return static_cast<Outcome>(i);
  }
  return std::nullopt;
}

/// A place on the neck: string 1 (high E) to 6, fret 0 (open) to 24.
struct NeckPlace {
  int string = 0;
  int fret = 0;
  friend constexpr bool operator==(NeckPlace, NeckPlace) = default;
};

/// Whether the outcome closes the question (right, ran out or skipped): a wrong place or a
/// wrong note heard is one more try at the same question.
constexpr bool endsQuestion(Outcome outcome) {
  return outcome != Outcome::WrongPlace && outcome != Outcome::Heard;
}
constexpr bool isRight(Outcome outcome) {
  return outcome == Outcome::FirstTry || outcome == Outcome::AfterMisses;
}

struct Answer {
  std::int64_t atMs = 0;  ///< when, in milliseconds since 1970 (UTC)
  std::string track;      ///< "zoom" or "zoom_tab"
  std::string language;   ///< "en", "es", "it", "fr", "pt"
  int exercise = 1;       ///< the drill's number, 1 to 6; 0 for the practice drill
  int range = 1;          ///< the range of the neck, 1 to 3; 0 for the practice drill
  bool timed = false;
  bool bareNeck = false;
  std::string note;     ///< the question's note as the lessons spell it ("Ab6"), kept as text and never read
  NeckPlace notePlace;  ///< where the question's note is played (the place answered when right)
  std::optional<NeckPlace> tapped;  ///< the place tapped, none for a time-out, a skip or a note heard
  Outcome outcome = Outcome::FirstTry;
  int ms = 0;             ///< from the question shown to this answer
  bool heard = false;     ///< given by playing the guitar rather than by a tap
  std::string position;   ///< the practice drill's position ("frets 5-9", "string 3"), else empty
  std::string direction;  ///< the practice drill's "staff_to_place" or "place_to_name", else empty
};

/// What adding answers up reads of one.
struct AnswerTallied {
  std::int64_t atMs = 0;
  int range = 1;
  std::string_view note;
  NeckPlace notePlace;
  Outcome outcome = Outcome::FirstTry;
  int ms = 0;
  bool heard = false;

  AnswerTallied() = default;
  // Deliberately implicit: every answer can be added up.
  AnswerTallied(const Answer& a)  // NOLINT(google-explicit-constructor)
      : atMs(a.atMs),
        range(a.range),
        note(a.note),
        notePlace(a.notePlace),
        outcome(a.outcome),
        ms(a.ms),
        heard(a.heard) {}
};

}  // namespace gn::progress
