// The mixer proper: FluidSynth renders a nylon-string guitar into an SDL2 audio device.
//
// Threads: SDL calls `renderAudio` on its own audio thread while holding the device lock.
// Every call into the synthesiser from the main thread (note on, all sounds off) and every
// touch of the note-off schedule happens under SDL_LockAudioDevice, so the synthesiser and
// the schedule are only ever used by one thread at a time. We do not rely on FluidSynth's
// own locking.

#include <SDL.h>
#include <fluidsynth.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sound/audio_settings.h"
#include "sound/note_off_schedule.h"
#include "sound/note_pitch.h"
#include "sound/sound.h"
#include "sound/sound_log.h"
#include "trace/trace.h"

namespace gn::sound {
namespace {

constexpr int kChannel = 0;
constexpr int kMidiKeys = 128;

struct Mixer {
  Mixer() { due.reserve(kMidiKeys); }
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  SDL_AudioDeviceID device = 0;
  bool audioSubsystem = false;
  std::int64_t ringFrames = 0;
  // Owned by the audio thread; the main thread touches them only under the device lock.
  std::int64_t framesRendered = 0;
  NoteOffSchedule schedule;
  std::vector<int> due;  ///< reserved for every key, so the audio thread never allocates
};

Mixer& mixer() {
  static Mixer m;
  return m;
}

/// Holds the audio device lock for its lifetime.
class AudioLock {
 public:
  explicit AudioLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~AudioLock() { SDL_UnlockAudioDevice(device_); }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

void renderAudio(void* userdata, Uint8* stream, int length) {
  Mixer& m = *static_cast<Mixer*>(userdata);
  m.due.clear();
  m.schedule.takeDue(m.framesRendered, m.due);
  for (int key : m.due) fluid_synth_noteoff(m.synth, kChannel, key);
  const int frames = length / static_cast<int>(2 * sizeof(float));
  auto* out = reinterpret_cast<float*>(stream);
  if (fluid_synth_write_float(m.synth, frames, out, 0, 2, out, 1, 2) != FLUID_OK) {
    SDL_memset(stream, 0, static_cast<std::size_t>(length));
  }
  m.framesRendered += frames;
}

const char* findSoundFont() {
  for (const char* path : kSoundFontPaths) {
    if (fluid_is_soundfont(path)) return path;
  }
  return nullptr;
}

void silent(const std::string& why) { trace::write("Sound off: " + why); }

}  // namespace

void init(bool useAudioDevice) {
  shutdown();
  if (!useAudioDevice) return silent("no audio device");
  // FluidSynth's chatter below errors is of no use to the app.
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  const char* soundFont = findSoundFont();
  if (soundFont == nullptr) return silent("no SoundFont found");

  Mixer& m = mixer();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return silent(std::string("no audio device (") + SDL_GetError() + ")");
  }
  m.audioSubsystem = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kPreferredRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = renderAudio;
  wanted.userdata = &m;
  SDL_AudioSpec obtained{};
  // The device starts paused, so the callback cannot run before the synthesiser exists.
  m.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (m.device == 0) {
    const std::string why = std::string("no audio device (") + SDL_GetError() + ")";
    shutdown();
    return silent(why);
  }

  m.settings = new_fluid_settings();
  if (m.settings != nullptr) applySynthSettings(m.settings, obtained.freq);
  m.synth = m.settings != nullptr ? new_fluid_synth(m.settings) : nullptr;
  if (m.synth == nullptr || fluid_synth_sfload(m.synth, soundFont, 1) == FLUID_FAILED) {
    shutdown();
    return silent(std::string("SoundFont unreadable (") + soundFont + ")");
  }
  fluid_synth_program_change(m.synth, kChannel, kNylonGuitarProgram);
  m.ringFrames = static_cast<std::int64_t>(kRingSeconds * obtained.freq);
  m.framesRendered = 0;
  m.schedule.clear();
  SDL_PauseAudioDevice(m.device, 0);
}

void shutdown() {
  Mixer& m = mixer();
  if (m.device != 0) SDL_CloseAudioDevice(m.device);  // waits for the callback to finish
  m.device = 0;
  if (m.synth != nullptr) delete_fluid_synth(m.synth);
  m.synth = nullptr;
  if (m.settings != nullptr) delete_fluid_settings(m.settings);
  m.settings = nullptr;
  if (m.audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m.audioSubsystem = false;
  m.schedule.clear();
}

bool audible() { return mixer().synth != nullptr; }

void playNote(std::string_view noteName) {
  detail::logEntry(noteName);
  Mixer& m = mixer();
  const std::optional<int> written = writtenMidi(noteName);
  if (m.synth == nullptr || !written) return;
  const int key = *written + kGuitarTransposition;
  if (key < 0 || key >= kMidiKeys) return;
  const AudioLock lock(m.device);
  fluid_synth_noteon(m.synth, kChannel, key, kVelocity);
  m.schedule.strike(key, m.framesRendered, m.ringFrames);
}

void stopAll() {
  detail::logEntry("stop");
  Mixer& m = mixer();
  if (m.synth == nullptr) return;
  const AudioLock lock(m.device);
  fluid_synth_all_sounds_off(m.synth, -1);
  m.schedule.clear();
}

}  // namespace gn::sound
