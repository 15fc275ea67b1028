#pragma once
// What the learner chooses for a practice drill: where on the neck, which notes, how long
// each note may take, and which way round the question goes.

#include <array>
#include <optional>
#include <vector>

#include "music/fretboard.h"

namespace gn::content::practice {

/// The highest fret of the neck.
inline constexpr int kLastFret = 24;
/// A window of the neck is five frets wide, as the hand covers it in one position.
inline constexpr int kWindowFrets = 5;
inline constexpr int kLastWindowStart = kLastFret - kWindowFrets + 1;

/// Where the drill asks: a window of five frets on all six strings, or one string from the
/// open string to the last fret.
struct Position {
  bool oneString = false;
  int firstFret = 0;  ///< the window's first fret (0 to 20), when on all strings
  int string = 6;     ///< the string (1 to 6), when on one string
  friend constexpr bool operator==(Position, Position) = default;

  /// The frets shown.
  [[nodiscard]] constexpr music::FretWindow frets() const {
    return oneString ? music::FretWindow{0, kLastFret}
                     : music::FretWindow{firstFret, firstFret + kWindowFrets - 1};
  }
  /// Whether a place belongs to the position.
  [[nodiscard]] constexpr bool holds(music::FretPlace place) const {
    return frets().holds(place) && (!oneString || place.string == string);
  }
};

/// Every place of the position that plays `pitch` (written), from the high string down.
std::vector<music::FretPlace> placesOf(int pitch, Position position);

/// The lowest and the highest pitch (written) that the position plays.
struct PitchSpan {
  int lowest;
  int highest;
};
PitchSpan pitchSpan(Position position);

/// The position one step further (`step` +1) or back (-1) within its kind, wrapping round.
Position stepped(Position position, int step);

enum class NoteSet { Naturals, All };
enum class Direction { StaffToPlace, PlaceToName };

/// The time a note may take, in tenths of a second; 0 for no limit.
inline constexpr std::array<int, 5> kTimeLimits{0, 30, 20, 15, 10};

struct PracticeChoices {
  Position position{};
  NoteSet notes = NoteSet::Naturals;
  int timeLimitTenths = 0;  ///< one of kTimeLimits
  Direction direction = Direction::StaffToPlace;
  friend constexpr bool operator==(const PracticeChoices&, const PracticeChoices&) = default;

  [[nodiscard]] constexpr bool timed() const { return timeLimitTenths > 0; }
};

/// The display frames a note may take at `fps` frames a second; none without a limit.
constexpr std::optional<int> timeLimitFrames(const PracticeChoices& choices, int fps) {
  if (!choices.timed()) return std::nullopt;
  return (choices.timeLimitTenths * fps + 5) / 10;
}

/// A drill is this many questions long.
inline constexpr int kQuestionsPerDrill = 20;

}  // namespace gn::content::practice
