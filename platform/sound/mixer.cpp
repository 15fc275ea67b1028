// The mixer proper: FluidSynth renders a nylon-string guitar into an SDL2 audio device.
// FluidSynth is opened when the sound starts (synth_library.h), so every call goes through
// its table of functions.
//
// Threads: SDL calls `renderAudio` on its own audio thread while holding the device lock.
// Every call into the synthesiser from the main thread (note on, all sounds off) and every
// touch of the note-off schedule happens under SDL_LockAudioDevice, so the synthesiser and
// the schedule are only ever used by one thread at a time. We do not rely on FluidSynth's
// own locking.
//
// A start in the background (initInBackground) runs init's work on the sound's worker thread,
// which also opens and closes the device while nothing sounds. While such work runs,
// `starting` is set and the main thread touches nothing of the mixer; clearing it (release)
// hands the finished mixer over (acquire).

#include <SDL.h>
#include <fluidsynth.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "sound/audio_settings.h"
#include "sound/note_off_schedule.h"
#include "sound/pitch.h"
#include "sound/sound.h"
#include "sound/sound_log.h"
#include "sound/synth_library.h"
#include "sound/worker_thread.h"
#include "trace/trace.h"

namespace gn::sound {
namespace {

constexpr int kChannel = 0;
constexpr int kMidiKeys = 128;

}  // namespace

struct MixerState {
  MixerState() { due.reserve(kMidiKeys); }
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  SDL_AudioDeviceID device = 0;
  bool audioSubsystem = false;
  std::int64_t ringFrames = 0;
  // Owned by the audio thread; the main thread touches them only under the device lock.
  std::int64_t framesRendered = 0;
  NoteOffSchedule schedule;
  std::vector<int> due;  ///< reserved for every key, so the audio thread never allocates
  int rate = 0;          ///< the synthesiser's sample rate, which a reopened device must keep
  std::mutex pendingLock;
  std::vector<int> pending;  ///< keys struck while the device was being opened
  /// Starts the mixer and opens and closes the device, ahead of the main thread's work where
  /// the system allows (a note waits on it; the audio thread SDL starts from it begins at its
  /// priority). SDL keeps per-thread state (its error text) for a thread it did not start,
  /// freed as the thread ends.
  WorkerThread starter{[] { SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH); }, SDL_TLSCleanup};
  std::atomic<bool> starting{false};
  std::atomic<bool> heard{false};  ///< a synthesiser with an audio device, open or closed while silent
  std::atomic<Readiness> readiness{Readiness::Off};
  std::mutex silenceLock;
  std::string silence;  ///< why a background start stayed silent, for `poll` to write
};

namespace {

constinit alive::AliveChain<Mixer> mixers;

/// The run's mixer, or null without a run.
MixerState* mixer() {
  Mixer* run = mixers.newest();
  return run != nullptr ? &run->state() : nullptr;
}

/// The run's mixer, when no background start is under way; null while one is.
MixerState* ready() {
  MixerState* m = mixer();
  return m == nullptr || m->starting.load(std::memory_order_acquire) ? nullptr : m;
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
  MixerState& m = *static_cast<MixerState*>(userdata);
  m.due.clear();
  m.schedule.takeDue(m.framesRendered, m.due);
  const SynthLibrary& fluid = synthLibrary();
  for (int key : m.due) fluid.noteOff(m.synth, kChannel, key);
  const int frames = length / static_cast<int>(2 * sizeof(float));
  auto* out = reinterpret_cast<float*>(stream);
  if (fluid.writeFloat(m.synth, frames, out, 0, 2, out, 1, 2) != FLUID_OK) {
    SDL_memset(stream, 0, static_cast<std::size_t>(length));
  }
  m.framesRendered += frames;
}

std::string findSoundFont(const SynthLibrary& fluid) {
  for (const std::string& path : soundFontPaths()) {
    if (fluid.isSoundFont(path.c_str())) return path;
  }
  return "";
}

void stopDevice(MixerState& m);

/// Opens the audio device (paused) for the mixer's callback at `rate`.
SDL_AudioDeviceID openDevice(MixerState& m, int rate, int allowedChanges, SDL_AudioSpec& obtained) {
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = renderAudio;
  wanted.userdata = &m;
  return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, allowedChanges);
}

/// Strikes a key on the synthesiser; the caller holds the device lock (or has no device).
void strike(MixerState& m, int key) {
  synthLibrary().noteOn(m.synth, kChannel, key, kVelocity);
  m.schedule.strike(key, m.framesRendered, m.ringFrames);
}

/// Ends a start on the starter thread: strikes the keys struck meanwhile (when there is
/// sound) and hands the mixer over to the main thread. Under the pending lock, so that a key
/// struck at that moment is either kept here or finds the mixer handed over.
void handOver(MixerState& m) {
  const std::lock_guard<std::mutex> lock(m.pendingLock);
  if (m.synth != nullptr && m.device != 0 && !m.pending.empty()) {
    const AudioLock audio(m.device);
    for (int key : m.pending) strike(m, key);
  }
  m.pending.clear();
  m.starting.store(false, std::memory_order_release);
}

/// Starts the mixer; answers why it stays silent, or "" when it is heard.
std::string start(MixerState& m, bool useAudioDevice) {
  if (!useAudioDevice) return "no audio device";
  const SynthLibrary& fluid = synthLibrary();
  if (!fluid.missing.empty()) return fluid.missing;
  // FluidSynth's chatter below errors is of no use to the app.
  fluid.setLogFunction(FLUID_WARN, nullptr, nullptr);
  fluid.setLogFunction(FLUID_INFO, nullptr, nullptr);
  fluid.setLogFunction(FLUID_DBG, nullptr, nullptr);
  const std::string soundFont = findSoundFont(fluid);
  if (soundFont.empty()) return "no SoundFont found";

  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no audio device (") + SDL_GetError() + ")";
  m.audioSubsystem = true;
  SDL_AudioSpec obtained{};
  // The device starts paused, so the callback cannot run before the synthesiser exists.
  m.device = openDevice(m, kPreferredRate, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE, obtained);
  if (m.device == 0) {
    std::string why = std::string("no audio device (") + SDL_GetError() + ")";
    stopDevice(m);
    return why;
  }

  m.settings = fluid.newSettings();
  if (m.settings != nullptr)
    applySynthSettings(m.settings, obtained.freq, fluid.settingsSetNum, fluid.settingsSetInt);
  m.synth = m.settings != nullptr ? fluid.newSynth(m.settings) : nullptr;
  if (m.synth == nullptr || fluid.loadSoundFont(m.synth, soundFont.c_str(), 1) == FLUID_FAILED) {
    stopDevice(m);
    return "SoundFont unreadable (" + soundFont + ")";
  }
  fluid.programChange(m.synth, kChannel, kNylonGuitarProgram);
  m.rate = obtained.freq;
  m.ringFrames = static_cast<std::int64_t>(kRingSeconds * obtained.freq);
  m.framesRendered = 0;
  m.schedule.clear();
  SDL_PauseAudioDevice(m.device, 0);
  m.heard.store(true, std::memory_order_release);
  return "";
}

/// The readiness a start ends in.
Readiness afterStart(bool useAudioDevice, const std::string& why) {
  if (!useAudioDevice) return Readiness::Off;
  return why.empty() ? Readiness::Ready : Readiness::Silent;
}

/// Stops the starter thread, the audio device and the synthesiser.
void shutDown(MixerState& m) {
  m.starter.stop();
  stopDevice(m);
  m.readiness.store(Readiness::Off);
}

}  // namespace

Mixer::Mixer() : state_(std::make_unique<MixerState>()), alive_(mixers, *this) {}

Mixer::~Mixer() { shutDown(*state_); }

Mixer* Mixer::inForce() { return mixers.newest(); }

void init(bool useAudioDevice) {
  MixerState* m = mixer();
  if (m == nullptr) return;
  shutDown(*m);
  const std::string why = start(*m, useAudioDevice);
  m->readiness.store(afterStart(useAudioDevice, why));
  if (!why.empty()) trace::write("Sound off: " + why);
}

namespace {

/// Runs `work` on the starter thread (after the last work there has finished), the main
/// thread keeping its hands off the mixer until the work hands it over.
template <typename Work>
void onStarterThread(MixerState& m, Work work) {
  m.starter.wait();
  m.starting.store(true);
  m.starter.post(work);
}

/// Says once, on the next `poll`, why the mixer is silent from now on.
void sayWhySilent(MixerState& m, std::string why) {
  const std::lock_guard<std::mutex> lock(m.silenceLock);
  m.silence = std::move(why);
}

/// On the starter thread: opens the device again, at the synthesiser's rate (SDL converts if
/// need be), and lets it play. When it cannot, the mixer stays silent from now on.
void openAgain(MixerState& m) {
  SDL_AudioSpec obtained{};
  m.device = openDevice(m, m.rate, 0, obtained);
  if (m.device == 0) {
    sayWhySilent(m, std::string("no audio device (") + SDL_GetError() + ")");
    stopDevice(m);
    m.readiness.store(Readiness::Silent);
  } else {
    SDL_PauseAudioDevice(m.device, 0);
  }
}

/// Opens the device again, closed while nothing sounded; the keys struck meanwhile sound once
/// it is open.
void reopenInBackground(MixerState& m) {
  onStarterThread(m, [&m] {
    openAgain(m);
    handOver(m);
  });
}

/// Closes the device while nothing sounds, on the starter thread: closing waits for SDL's audio
/// thread to finish its buffer, which no frame should wait for. A key struck meanwhile opens it
/// again at once.
void closeInBackground(MixerState& m) {
  onStarterThread(m, [&m] {
    SDL_CloseAudioDevice(m.device);
    m.device = 0;
    {
      const std::lock_guard<std::mutex> lock(m.pendingLock);
      if (m.pending.empty()) {
        m.starting.store(false, std::memory_order_release);
        return;
      }
    }
    openAgain(m);
    handOver(m);
  });
}

}  // namespace

void initInBackground() {
  MixerState* run = mixer();
  if (run == nullptr) return;
  MixerState& m = *run;
  shutDown(m);
  m.readiness.store(Readiness::Loading);
  onStarterThread(m, [&m] {
    const std::string why = start(m, true);
    m.readiness.store(afterStart(true, why));
    sayWhySilent(m, why);
    handOver(m);
  });
}

void poll() {
  MixerState* run = mixer();
  if (run == nullptr) return;
  MixerState& m = *run;
  std::string why;
  {
    const std::lock_guard<std::mutex> lock(m.silenceLock);
    why.swap(m.silence);
  }
  if (!why.empty()) trace::write("Sound off: " + why);
  // While nothing sounds the device is closed. Kept open, the synthesiser would render silence
  // buffer after buffer, the only work of an app on a still screen; paused, it still has a
  // thread feeding the sound server silence, and the next note waits behind what that queued.
  // Opened again for the next note (on the starter thread), it starts with nothing ahead.
  MixerState* ready = sound::ready();
  if (ready == nullptr || ready->synth == nullptr || ready->device == 0) return;
  bool silent = false;
  {
    const AudioLock lock(ready->device);
    silent = ready->schedule.empty() && synthLibrary().activeVoices(ready->synth) == 0;
  }
  if (silent) closeInBackground(*ready);
}

bool needsPolling() {
  MixerState* run = mixer();
  if (run == nullptr) return false;
  MixerState& m = *run;
  if (m.starting.load(std::memory_order_acquire) || m.device != 0) return true;
  const std::lock_guard<std::mutex> lock(m.silenceLock);
  return !m.silence.empty();
}

void shutdown() {
  if (MixerState* m = mixer()) shutDown(*m);
}

Readiness readiness() {
  const MixerState* m = mixer();
  return m != nullptr ? m->readiness.load() : Readiness::Off;
}

namespace {

void stopDevice(MixerState& m) {
  m.heard.store(false, std::memory_order_release);
  if (m.device != 0) SDL_CloseAudioDevice(m.device);  // waits for the callback to finish
  m.device = 0;
  if (m.synth != nullptr) synthLibrary().deleteSynth(m.synth);
  m.synth = nullptr;
  if (m.settings != nullptr) synthLibrary().deleteSettings(m.settings);
  m.settings = nullptr;
  if (m.audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m.audioSubsystem = false;
  m.schedule.clear();
  const std::lock_guard<std::mutex> lock(m.pendingLock);
  m.pending.clear();
}

}  // namespace

bool playing() {
  const MixerState* m = ready();
  return m != nullptr && m->device != 0;
}

bool audible() {
  const MixerState* m = mixer();
  return m != nullptr && m->heard.load(std::memory_order_acquire);
}

void playNote(Pitch pitch, std::string_view name) {
  if (SoundLog* log = SoundLog::inForce()) log->note(pitch, name);
  const std::optional<int> sounding = soundingKey(pitch);
  if (!sounding) return;
  const int key = *sounding;
  MixerState* run = mixer();
  if (run == nullptr) return;
  MixerState& m = *run;
  {
    // Being started or opened again: the starter strikes it once it is done.
    const std::lock_guard<std::mutex> lock(m.pendingLock);
    if (m.starting.load(std::memory_order_acquire)) {
      m.pending.push_back(key);
      return;
    }
  }
  if (m.synth == nullptr) return;
  if (m.device == 0) {
    {
      const std::lock_guard<std::mutex> lock(m.pendingLock);
      m.pending.push_back(key);
    }
    return reopenInBackground(m);
  }
  const AudioLock lock(m.device);
  strike(m, key);
}

void stopAll() {
  if (SoundLog* log = SoundLog::inForce()) log->stop();
  MixerState* run = mixer();
  if (run == nullptr) return;
  MixerState& m = *run;
  {
    const std::lock_guard<std::mutex> lock(m.pendingLock);
    m.pending.clear();
    if (m.starting.load(std::memory_order_acquire)) return;
  }
  if (m.synth == nullptr || m.device == 0) return;
  const AudioLock lock(m.device);
  synthLibrary().allSoundsOff(m.synth, -1);
  m.schedule.clear();
}

}  // namespace gn::sound
