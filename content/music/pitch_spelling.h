#pragma once
// The names of a written pitch: one for a white key, two for a black key (sharp and flat),
// spelled the app's way (E and B never sharp, F and C never flat).

#include <array>
#include <utility>

#include "music/note_name.h"

namespace gn::music {

/// The letter a pitch class is spelled on with a sharp (or as a natural), by pitch class.
inline constexpr std::array<std::pair<Letter, Accidental>, 12> kSharpSpelling{{
    {Letter::C, Accidental::Natural},
    {Letter::C, Accidental::Sharp},
    {Letter::D, Accidental::Natural},
    {Letter::D, Accidental::Sharp},
    {Letter::E, Accidental::Natural},
    {Letter::F, Accidental::Natural},
    {Letter::F, Accidental::Sharp},
    {Letter::G, Accidental::Natural},
    {Letter::G, Accidental::Sharp},
    {Letter::A, Accidental::Natural},
    {Letter::A, Accidental::Sharp},
    {Letter::B, Accidental::Natural},
}};

/// The pitch named with a sharp if it is a black key.
constexpr NoteName sharpNameOf(int pitch) {
  const auto [letter, accidental] = kSharpSpelling[static_cast<std::size_t>(pitch % 12)];
  return {letter, accidental, pitch / 12 - 1};
}

/// The pitch named with a flat if it is a black key.
constexpr NoteName flatNameOf(int pitch) {
  const NoteName sharp = sharpNameOf(pitch);
  if (sharp.accidental == Accidental::Natural) return sharp;
  const NoteName above = sharpNameOf(pitch + 1);
  return {above.letter, Accidental::Flat, above.octave};
}

static_assert(sharpNameOf(52) == noteName("E3"));
static_assert(sharpNameOf(61) == noteName("Cs4") && flatNameOf(61) == noteName("Db4"));
static_assert(flatNameOf(70) == noteName("Bb4") && flatNameOf(71) == noteName("B4"));
static_assert([] {
  for (int pitch = 40; pitch < 110; ++pitch) {
    if (writtenPitch(sharpNameOf(pitch)) != pitch || writtenPitch(flatNameOf(pitch)) != pitch) {
      return false;
    }
  }
  return true;
}());

}  // namespace gn::music
