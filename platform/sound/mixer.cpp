// The mixer proper: FluidSynth renders a nylon-string guitar into an SDL2 audio device.
//
// Threads: SDL calls `renderAudio` on its own audio thread while holding the device lock.
// Every call into the synthesiser from the main thread (note on, all sounds off) and every
// touch of the note-off schedule happens under SDL_LockAudioDevice, so the synthesiser and
// the schedule are only ever used by one thread at a time. We do not rely on FluidSynth's
// own locking.
//
// A start in the background (initInBackground) runs init's work on a thread of its own. While
// it runs, `starting` is set and the main thread touches nothing of the mixer; clearing it
// (release) hands the finished mixer over (acquire).

#include <SDL.h>
#include <fluidsynth.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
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
  bool paused = false;   ///< the device is paused while nothing sounds (main thread only)
  std::thread starter;
  std::atomic<bool> starting{false};
  std::mutex silenceLock;
  std::string silence;  ///< why a background start stayed silent, for `poll` to write
};

Mixer& mixer() {
  static Mixer m;
  return m;
}

/// The mixer, when no background start is under way; null while one is.
Mixer* ready() {
  Mixer& m = mixer();
  return m.starting.load(std::memory_order_acquire) ? nullptr : &m;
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

void stopDevice();

/// Starts the mixer; answers why it stays silent, or "" when it is heard.
std::string start(bool useAudioDevice) {
  if (!useAudioDevice) return "no audio device";
  // FluidSynth's chatter below errors is of no use to the app.
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  const char* soundFont = findSoundFont();
  if (soundFont == nullptr) return "no SoundFont found";

  Mixer& m = mixer();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no audio device (") + SDL_GetError() + ")";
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
    stopDevice();
    return why;
  }

  m.settings = new_fluid_settings();
  if (m.settings != nullptr) applySynthSettings(m.settings, obtained.freq);
  m.synth = m.settings != nullptr ? new_fluid_synth(m.settings) : nullptr;
  if (m.synth == nullptr || fluid_synth_sfload(m.synth, soundFont, 1) == FLUID_FAILED) {
    stopDevice();
    return std::string("SoundFont unreadable (") + soundFont + ")";
  }
  fluid_synth_program_change(m.synth, kChannel, kNylonGuitarProgram);
  m.ringFrames = static_cast<std::int64_t>(kRingSeconds * obtained.freq);
  m.framesRendered = 0;
  m.schedule.clear();
  SDL_PauseAudioDevice(m.device, 0);
  m.paused = false;
  return "";
}

}  // namespace

void init(bool useAudioDevice) {
  shutdown();
  const std::string why = start(useAudioDevice);
  if (!why.empty()) trace::write("Sound off: " + why);
}

void initInBackground() {
  shutdown();
  Mixer& m = mixer();
  m.starting.store(true);
  m.starter = std::thread([&m] {
    const std::string why = start(true);
    {
      const std::lock_guard<std::mutex> lock(m.silenceLock);
      m.silence = why;
    }
    m.starting.store(false, std::memory_order_release);
    // SDL keeps thread-local data (its error text) for a thread it did not create until
    // the thread lets it go.
    SDL_TLSCleanup();
  });
}

void poll() {
  Mixer& m = mixer();
  std::string why;
  {
    const std::lock_guard<std::mutex> lock(m.silenceLock);
    why.swap(m.silence);
  }
  if (!why.empty()) trace::write("Sound off: " + why);
  // While nothing sounds the device is paused: the synthesiser would otherwise render
  // silence buffer after buffer, the only work of an app on a still screen.
  Mixer* ready = sound::ready();
  if (ready == nullptr || ready->synth == nullptr || ready->paused) return;
  bool silent = false;
  {
    const AudioLock lock(ready->device);
    silent = ready->schedule.empty() && fluid_synth_get_active_voice_count(ready->synth) == 0;
  }
  if (silent) {
    SDL_PauseAudioDevice(ready->device, 1);
    ready->paused = true;
  }
}

void shutdown() {
  Mixer& m = mixer();
  if (m.starter.joinable()) m.starter.join();
  stopDevice();
}

namespace {

void stopDevice() {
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

}  // namespace

bool audible() {
  const Mixer* m = ready();
  return m != nullptr && m->synth != nullptr;
}

void playNote(std::string_view noteName) {
  detail::logEntry(noteName);
  Mixer* ready = sound::ready();
  const std::optional<int> written = writtenMidi(noteName);
  if (ready == nullptr || ready->synth == nullptr || !written) return;
  Mixer& m = *ready;
  const int key = *written + kGuitarTransposition;
  if (key < 0 || key >= kMidiKeys) return;
  {
    const AudioLock lock(m.device);
    fluid_synth_noteon(m.synth, kChannel, key, kVelocity);
    m.schedule.strike(key, m.framesRendered, m.ringFrames);
  }
  if (m.paused) {
    SDL_PauseAudioDevice(m.device, 0);
    m.paused = false;
  }
}

void stopAll() {
  detail::logEntry("stop");
  Mixer* ready = sound::ready();
  if (ready == nullptr || ready->synth == nullptr) return;
  Mixer& m = *ready;
  const AudioLock lock(m.device);
  fluid_synth_all_sounds_off(m.synth, -1);
  m.schedule.clear();
}

}  // namespace gn::sound
