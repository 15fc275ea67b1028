#pragma once
// The one pitch type the platform speaks: a number. The lessons name notes ("Fs4", "Gb4")
// and turn their names into pitches; the platform plays, hears and compares the numbers and
// never reads a note's name.

#include <optional>

namespace gn::sound {

/// Guitar music is written an octave above the pitch it sounds.
inline constexpr int kGuitarTransposition = -12;
inline constexpr int kLowestMidiKey = 0;
inline constexpr int kHighestMidiKey = 127;

/// A pitch as guitar music writes it, in MIDI numbering (C4 = 60, A4 = 69): an octave
/// above the pitch the guitar sounds. One number for both names of a black key.
struct Pitch {
  int written = 60;

  /// The pitch the guitar sounds, in MIDI numbering (written E4 sounds E3, key 52).
  [[nodiscard]] constexpr int sounding() const { return written + kGuitarTransposition; }
  friend constexpr bool operator==(Pitch, Pitch) = default;
};

/// The pitch written an octave above a sounding MIDI pitch (what a guitar heard plays).
constexpr Pitch writtenForSounding(int soundingMidi) { return {soundingMidi - kGuitarTransposition}; }

/// The MIDI key the synthesiser strikes for `pitch`: its sounding pitch, null outside the keys.
constexpr std::optional<int> soundingKey(Pitch pitch) {
  const int key = pitch.sounding();
  if (key < kLowestMidiKey || key > kHighestMidiKey) return std::nullopt;
  return key;
}

static_assert(soundingKey(Pitch{64}) == 52 && writtenForSounding(52) == Pitch{64});
static_assert(!soundingKey(Pitch{11}) && !soundingKey(Pitch{140}));

}  // namespace gn::sound
