#pragma once
// The names of a written pitch: one for a white key, two for a black key (sharp and flat),
// spelled the app's way (E and B never sharp, F and C never flat).

#include <array>
#include <utility>

#include "music/note_name.h"

namespace gn::content {

/// The letter a pitch class is spelled on with a sharp (or as a natural), by pitch class.
inline constexpr std::array<std::pair<music::Letter, music::Accidental>, 12> kSharpSpelling{{
    {music::Letter::C, music::Accidental::Natural},
    {music::Letter::C, music::Accidental::Sharp},
    {music::Letter::D, music::Accidental::Natural},
    {music::Letter::D, music::Accidental::Sharp},
    {music::Letter::E, music::Accidental::Natural},
    {music::Letter::F, music::Accidental::Natural},
    {music::Letter::F, music::Accidental::Sharp},
    {music::Letter::G, music::Accidental::Natural},
    {music::Letter::G, music::Accidental::Sharp},
    {music::Letter::A, music::Accidental::Natural},
    {music::Letter::A, music::Accidental::Sharp},
    {music::Letter::B, music::Accidental::Natural},
}};

/// The pitch named with a sharp if it is a black key.
constexpr music::NoteName sharpNameOf(int pitch) {
  const auto [letter, accidental] = kSharpSpelling[static_cast<std::size_t>(pitch % 12)];
  return {letter, accidental, pitch / 12 - 1};
}

/// The pitch named with a flat if it is a black key.
constexpr music::NoteName flatNameOf(int pitch) {
  const music::NoteName sharp = sharpNameOf(pitch);
  if (sharp.accidental == music::Accidental::Natural) return sharp;
  const music::NoteName above = sharpNameOf(pitch + 1);
  return {above.letter, music::Accidental::Flat, above.octave};
}

static_assert(sharpNameOf(52) == music::noteName("E3"));
static_assert(sharpNameOf(61) == music::noteName("Cs4") && flatNameOf(61) == music::noteName("Db4"));
static_assert(flatNameOf(70) == music::noteName("Bb4") && flatNameOf(71) == music::noteName("B4"));
static_assert([] {
  for (int pitch = 40; pitch < 110; ++pitch) {
    if (music::writtenPitch(sharpNameOf(pitch)) != pitch || music::writtenPitch(flatNameOf(pitch)) != pitch) {
      return false;
    }
  }
  return true;
}());

}  // namespace gn::content
