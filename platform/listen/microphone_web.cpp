// The page's microphone: getUserMedia with the browser's voice processing off, into an
// AudioWorklet (web/site/listen.js, web/site/listen_worklet.js) whose samples the page hands
// here as they come. The browser asks the learner first: the answer comes later, and a
// refusal turns listening off again with its reason.

#include <emscripten.h>

#include <string>
#include <vector>

#include "listen/microphone.h"
#include "listen/pitch_listener.h"

namespace gn::listen::microphone {

struct CaptureState {
  bool open = false;
  std::vector<float> samples;  ///< captured, not yet taken by the listener
  std::vector<float> staging;  ///< where the page writes the samples it hands over
};

namespace {

/// What the page answers when asked for the microphone, and what it tells later.
enum PageAnswer : int {
  kAsked = 0,
  kNoMicrophoneApi = 1,
  kInsecurePage = 2,
  kRefused = 3,
  kNoDevice = 4,
  kCouldNotOpen = 5,
  kStopped = 6,
};

std::string reason(int answer) {
  switch (answer) {
    case kNoMicrophoneApi:
      return "no microphone found (this browser offers pages none)";
    case kInsecurePage:
      return "this page is not secure: browsers offer the microphone only to https pages";
    case kRefused:
      return "the microphone was not allowed";
    case kNoDevice:
      return "no microphone found";
    case kStopped:
      return "the microphone stopped";
    default:
      return "the microphone could not be opened";
  }
}

// clang-format off
EM_JS(int, pageMicrophoneOpen, (int rate), {
  if (!globalThis.gnListen) return 1;
  return globalThis.gnListen.open(rate, function(samples) {
    const at = _gn_listen_buffer(samples.length);
    HEAPF32.set(samples, at >> 2);
    _gn_listen_captured(samples.length);
  }, function(answer) { _gn_listen_failed(answer); });
});
EM_JS(void, pageMicrophoneClose, (), { if (globalThis.gnListen) globalThis.gnListen.close(); });
// clang-format on

}  // namespace

Capture::Capture() : state_(std::make_unique<CaptureState>()) {}

Capture::~Capture() { close(); }

std::optional<std::string> Capture::open() {
  CaptureState& c = *state_;
  if (c.open) return std::nullopt;
  const int answer = pageMicrophoneOpen(PitchListener::kSampleRate);
  if (answer != kAsked) return reason(answer);
  c.open = true;
  return std::nullopt;
}

void Capture::close() {
  CaptureState& c = *state_;
  if (c.open) pageMicrophoneClose();
  c.open = false;
  c.samples.clear();
}

bool Capture::isOpen() const { return state_->open; }

void Capture::take(std::vector<float>& into) {
  CaptureState& c = *state_;
  into.insert(into.end(), c.samples.begin(), c.samples.end());
  c.samples.clear();
}

}  // namespace gn::listen::microphone

namespace {

/// The state of the run's capture; without a run, one that is never open (the page's samples
/// and answers then go nowhere).
gn::listen::microphone::CaptureState& capture() {
  static gn::listen::microphone::CaptureState withoutARun;
  gn::listen::microphone::Capture* run = gn::listen::microphone::ofTheRun();
  return run != nullptr ? run->state() : withoutARun;
}

}  // namespace

extern "C" {

/// Room for `count` samples, which the page writes and then hands over with gn_listen_captured.
EMSCRIPTEN_KEEPALIVE float* gn_listen_buffer(int count) {
  auto& staging = capture().staging;
  staging.resize(static_cast<std::size_t>(count > 0 ? count : 0));
  return staging.data();
}

EMSCRIPTEN_KEEPALIVE void gn_listen_captured(int count) {
  auto& c = capture();
  if (!c.open || count <= 0 || static_cast<std::size_t>(count) > c.staging.size()) return;
  c.samples.insert(c.samples.end(), c.staging.begin(), c.staging.begin() + count);
  // A page whose frames stopped (hidden) keeps only the latest seconds for when it is back.
  constexpr std::size_t kKept = gn::listen::PitchListener::kSampleRate * 4;
  if (c.samples.size() > kKept) c.samples.erase(c.samples.begin(), c.samples.end() - kKept);
}

/// The browser refused the microphone, has none, or it stopped.
EMSCRIPTEN_KEEPALIVE void gn_listen_failed(int answer) {
  if (!capture().open) return;
  gn::listen::microphoneLost(gn::listen::microphone::reason(answer));
}

}  // extern "C"
