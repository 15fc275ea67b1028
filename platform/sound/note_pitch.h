#pragma once
// From a NoteName to its MIDI key number.

#include <optional>
#include <string_view>

namespace gn::sound {

/// MIDI key of the written pitch of a NoteName (C4 = 60; "s" raises and "b" lowers by one
/// semitone): "E4" -> 64, "Fs4" -> 66, "C5" -> 72. Null for anything that is not a NoteName.
[[nodiscard]] std::optional<int> writtenMidi(std::string_view noteName);

/// Guitar music is written an octave above the pitch it sounds.
inline constexpr int kGuitarTransposition = -12;

/// MIDI key of the pitch a guitar sounds for a NoteName, an octave below the written one.
/// Null for anything that is not a NoteName and for a pitch below the lowest key.
[[nodiscard]] std::optional<int> guitarMidi(std::string_view noteName);

}  // namespace gn::sound
