// The mixer in a web page: FluidSynth compiled to WebAssembly (js-synthesizer) plays the
// nylon-string guitar on an AudioWorklet, so the synthesiser runs on the browser's audio
// thread. The page's script (web/site/sound.js) owns it: it fetches the synthesiser and the
// SoundFont after the first frame, starts the audio on the learner's first tap (browsers
// allow sound only after one) and releases each note when its ring time is over.

#include <emscripten.h>

#include <string>

#include "sound/guitar_voice.h"
#include "sound/pitch.h"
#include "sound/sound.h"
#include "sound/sound_log.h"
#include "trace/trace.h"

namespace gn::sound {

struct MixerState {
  bool started = false;
  /// Off, Loading (the page fetches the synthesiser and the SoundFont) or Silent; Ready is
  /// asked of the page.
  Readiness readiness = Readiness::Off;
};

namespace {

constexpr int kRingMilliseconds = static_cast<int>(kRingSeconds * 1000);

constinit alive::AliveChain<Mixer> mixers;

/// The run's mixer, or null without a run.
MixerState* mixer() {
  Mixer* run = mixers.newest();
  return run != nullptr ? &run->state() : nullptr;
}

// Each call reaches the page's sound object if it has one; a page without it (the console)
// stays silent.
// clang-format off
EM_JS(int, pageSoundStart, (int program, double gain), {
  const sound = globalThis.gnSound;
  if (!sound) return 0;
  sound.start(program, gain);
  return 1;
});
EM_JS(void, pageSoundStop, (), {
  if (globalThis.gnSound) globalThis.gnSound.stop();
});
EM_JS(int, pageSoundAudible, (), { return globalThis.gnSound && globalThis.gnSound.audible() ? 1 : 0; });
EM_JS(int, pageSoundReady, (), { return globalThis.gnSound && globalThis.gnSound.ready ? 1 : 0; });
EM_JS(void, pageNoteOn, (int key, int velocity, int ringMilliseconds), {
  if (globalThis.gnSound) globalThis.gnSound.noteOn(key, velocity, ringMilliseconds);
});
EM_JS(void, pageAllSoundsOff, (), {
  if (globalThis.gnSound) globalThis.gnSound.allSoundsOff();
});
// clang-format on

void silent(const std::string& why) {
  MixerState* m = mixer();
  if (m == nullptr) return;
  m->readiness = Readiness::Silent;
  trace::write("Sound off: " + why);
}

void shutDown(MixerState& m) {
  if (m.started) pageSoundStop();
  m.started = false;
  m.readiness = Readiness::Off;
}

}  // namespace

Mixer::Mixer() : state_(std::make_unique<MixerState>()), alive_(mixers, *this) {}

Mixer::~Mixer() { shutDown(*state_); }

Mixer* Mixer::inForce() { return mixers.newest(); }

void init(bool useAudioDevice) {
  MixerState* m = mixer();
  if (m == nullptr) return;
  shutDown(*m);
  if (!useAudioDevice) {
    trace::write("Sound off: no audio device");  // as asked: nothing to show
    return;
  }
  if (pageSoundStart(kNylonGuitarProgram, kSynthGain) == 0) return silent("the page has no synthesiser");
  m->started = true;
  m->readiness = Readiness::Loading;
}

// The page's synthesiser already loads and runs apart from the page's main thread.
void initInBackground() { init(true); }
void poll() {}

void shutdown() {
  if (MixerState* m = mixer()) shutDown(*m);
}

Readiness readiness() {
  MixerState* m = mixer();
  if (m == nullptr) return Readiness::Off;
  if (m->readiness == Readiness::Loading && pageSoundReady() != 0) m->readiness = Readiness::Ready;
  return m->readiness;
}

bool playing() { return audible(); }

namespace {

/// Whether the run's mixer has started the page's synthesiser.
bool started() {
  const MixerState* m = mixer();
  return m != nullptr && m->started;
}

}  // namespace

bool audible() { return started() && pageSoundAudible() != 0; }

void playNote(Pitch pitch, std::string_view name) {
  if (SoundLog* log = SoundLog::inForce()) log->note(pitch, name);
  const std::optional<int> key = soundingKey(pitch);
  if (!started() || !key) return;
  pageNoteOn(*key, kVelocity, kRingMilliseconds);
}

void stopAll() {
  if (SoundLog* log = SoundLog::inForce()) log->stop();
  if (started()) pageAllSoundsOff();
}

}  // namespace gn::sound

// The page reports here when its synthesiser cannot play (no AudioWorklet, no SoundFont, the
// browser blocks the sound), so the trace says why the app is silent, as it does on the
// desktop, and the app shows it.
extern "C" EMSCRIPTEN_KEEPALIVE void gn_sound_failed(const char* why) { gn::sound::silent(why); }
