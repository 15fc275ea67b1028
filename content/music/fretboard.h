#pragma once
// The guitar in standard tuning and the places of a window of frets. Pitches are written
// pitches (guitar music is written an octave above its sound): the open strings 6 to 1 are
// written E3 A3 D4 G4 B4 E5, so the 12th fret gives E4 A4 D5 G5 B5 E6.

#include <array>
#include <optional>
#include <vector>

#include "music/note_name.h"

namespace gn::music {

inline constexpr int kStringCount = 6;

/// Each open string as written, indexed by string number (1 = high E … 6 = low E).
inline constexpr std::array<NoteName, kStringCount + 1> kOpenStrings{
    NoteName{},     noteName("E5"), noteName("B4"), noteName("G4"),
    noteName("D4"), noteName("A3"), noteName("E3")};

constexpr int openStringPitch(int string) {
  return writtenPitch(kOpenStrings[static_cast<std::size_t>(string)]);
}

/// A place on the neck: a string (1 to 6) stopped at a fret (0 = open).
struct FretPlace {
  int string = 6;
  int fret = 0;
  friend constexpr bool operator==(FretPlace, FretPlace) = default;
};

constexpr int pitchAt(FretPlace p) { return openStringPitch(p.string) + p.fret; }

/// A run of consecutive frets shown on a fretboard, e.g. frets 12 to 16.
struct FretWindow {
  int firstFret = 0;
  int lastFret = 4;
  [[nodiscard]] constexpr int fretCount() const { return lastFret - firstFret + 1; }
  [[nodiscard]] constexpr bool holds(FretPlace p) const {
    return p.string >= 1 && p.string <= kStringCount && p.fret >= firstFret && p.fret <= lastFret;
  }
  [[nodiscard]] constexpr int lowestPitch() const { return pitchAt({6, firstFret}); }
  [[nodiscard]] constexpr int highestPitch() const { return pitchAt({1, lastFret}); }
};

/// The place of a string that plays a pitch in the window, if it has one.
constexpr std::optional<FretPlace> placeOnString(int pitch, int string, FretWindow window) {
  const FretPlace place{string, pitch - openStringPitch(string)};
  if (!window.holds(place)) return std::nullopt;
  return place;
}

/// Where a pitch is played in the window: for the pitch that the G and B strings share (see
/// `placesOf`), the B string's place, the one a player reaches without shifting up the G string.
constexpr std::optional<FretPlace> placeOf(int pitch, FretWindow window) {
  for (int string = 1; string <= kStringCount; ++string) {
    if (const auto place = placeOnString(pitch, string, window)) return place;
  }
  return std::nullopt;
}

/// Every place of the window that plays a pitch, from the high string down. In a five-fret
/// window the highest place of the G string and the lowest of the B string give the same
/// pitch, so one pitch has two places; every other pitch has at most one.
inline std::vector<FretPlace> placesOf(int pitch, FretWindow window) {
  std::vector<FretPlace> places;
  for (int string = 1; string <= kStringCount; ++string) {
    if (const auto place = placeOnString(pitch, string, window)) places.push_back(*place);
  }
  return places;
}

static_assert(pitchAt({6, 12}) == writtenPitch(noteName("E4")));
static_assert(pitchAt({1, 12}) == writtenPitch(noteName("E6")));
static_assert(placeOf(writtenPitch(noteName("B5")), {12, 16}) == FretPlace{2, 12});
static_assert(placeOf(writtenPitch(noteName("As5")), {12, 16}) == FretPlace{3, 15});

}  // namespace gn::music
