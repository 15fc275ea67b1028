#pragma once
// How the app's guitar sounds, on every platform: the General MIDI instrument, how hard a
// note is struck, how loud the synthesiser plays and how long a note rings.

namespace gn::sound {

inline constexpr int kNylonGuitarProgram = 24;  // General MIDI "Acoustic Guitar (nylon)", counted from 0
inline constexpr int kVelocity = 100;
inline constexpr double kSynthGain = 0.6;
/// A note rings this long unless all sounds stop first.
inline constexpr double kRingSeconds = 1.5;

}  // namespace gn::sound
