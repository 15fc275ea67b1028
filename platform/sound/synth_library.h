#pragma once
// FluidSynth's functions as the mixer calls them, from the library opened when the sound
// first starts (on the sound's own thread) rather than linked: a start maps none of the
// libraries FluidSynth brings before its first frame is on the screen.

#include <fluidsynth.h>

#include <string>

namespace gn::sound {

struct SynthLibrary {
  decltype(&fluid_set_log_function) setLogFunction = nullptr;
  decltype(&fluid_is_soundfont) isSoundFont = nullptr;
  decltype(&new_fluid_settings) newSettings = nullptr;
  decltype(&delete_fluid_settings) deleteSettings = nullptr;
  decltype(&fluid_settings_setnum) settingsSetNum = nullptr;
  decltype(&fluid_settings_setint) settingsSetInt = nullptr;
  decltype(&new_fluid_synth) newSynth = nullptr;
  decltype(&delete_fluid_synth) deleteSynth = nullptr;
  decltype(&fluid_synth_sfload) loadSoundFont = nullptr;
  decltype(&fluid_synth_program_change) programChange = nullptr;
  decltype(&fluid_synth_noteon) noteOn = nullptr;
  decltype(&fluid_synth_noteoff) noteOff = nullptr;
  decltype(&fluid_synth_all_sounds_off) allSoundsOff = nullptr;
  decltype(&fluid_synth_get_active_voice_count) activeVoices = nullptr;
  decltype(&fluid_synth_write_float) writeFloat = nullptr;
  std::string missing;  ///< why the synthesiser cannot be used; empty once it is loaded
};

/// The synthesiser's functions, the library opened on the first call (from any one thread at
/// a time). Every function is set, or `missing` says why not.
[[nodiscard]] const SynthLibrary& synthLibrary();

}  // namespace gn::sound
