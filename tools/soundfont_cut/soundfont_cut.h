#pragma once
// Cuts a SoundFont 2 file down to some of its presets: the file keeps those presets, the
// instruments their zones play and the samples those instruments play (with the other half of
// a stereo pair), byte for byte as they were, and nothing else. The app plays one guitar of a
// General MIDI SoundFont; the whole font would be read and kept in memory for it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gn::soundfont {

/// A preset as MIDI selects it: bank and program, both counted from 0.
struct PresetId {
  int bank = 0;
  int program = 0;
};

/// The cut file, or why there is none (`error` is empty on success).
struct CutResult {
  std::vector<std::uint8_t> bytes;
  std::string error;
};

/// `font` (a whole .sf2 file) cut down to `presets`; every one of them must be in it.
CutResult cutSoundFont(std::span<const std::uint8_t> font, std::span<const PresetId> presets);

/// "BANK:PROGRAM" (for example "0:24") as a preset; false when it is not two numbers 0-65535.
bool parsePresetId(const std::string& text, PresetId& preset);

}  // namespace gn::soundfont
