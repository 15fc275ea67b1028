#include "sound/synth_library.h"

#include "libraries/runtime_library.h"

namespace gn::sound {
namespace {

SynthLibrary openSynthLibrary() {
  SynthLibrary f;
  static libraries::RuntimeLibrary library(GN_FLUIDSYNTH_LIBRARY);
  const bool all =
      library.find("fluid_set_log_function", f.setLogFunction) &&
      library.find("fluid_is_soundfont", f.isSoundFont) &&
      library.find("new_fluid_settings", f.newSettings) &&
      library.find("delete_fluid_settings", f.deleteSettings) &&
      library.find("fluid_settings_setnum", f.settingsSetNum) &&
      library.find("fluid_settings_setint", f.settingsSetInt) &&
      library.find("new_fluid_synth", f.newSynth) && library.find("delete_fluid_synth", f.deleteSynth) &&
      library.find("fluid_synth_sfload", f.loadSoundFont) &&
      library.find("fluid_synth_program_change", f.programChange) &&
      library.find("fluid_synth_noteon", f.noteOn) && library.find("fluid_synth_noteoff", f.noteOff) &&
      library.find("fluid_synth_all_sounds_off", f.allSoundsOff) &&
      library.find("fluid_synth_get_active_voice_count", f.activeVoices) &&
      library.find("fluid_synth_write_float", f.writeFloat);
  if (!all) f.missing = "the synthesiser could not be loaded (" + library.error() + ")";
  return f;
}

}  // namespace

// Opened once for the process, not per run: a shared library's function table holds no
// state of a run, and opening it again would gain nothing.
const SynthLibrary& synthLibrary() {
  static const SynthLibrary functions = openSynthLibrary();
  return functions;
}

}  // namespace gn::sound
