#pragma once
// The sound coming in from the microphone, for the listener (hearing.cpp): SDL2's audio
// capture on the desktop (microphone_sdl.cpp), getUserMedia and an AudioWorklet in a page
// (microphone_web.cpp). Mono samples at PitchListener::kSampleRate.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gn::listen::microphone {

struct CaptureState;

/// One run's capture of the default microphone (its hearing holds it); closed as it goes.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  /// Starts capturing. Returns nothing once it captures (in a page: once it has asked the
  /// browser, which answers later), or why it cannot ("no microphone found" ...).
  std::optional<std::string> open();
  void close();
  [[nodiscard]] bool isOpen() const;
  /// Moves the samples captured since the last call to the end of `into`.
  void take(std::vector<float>& into);
  [[nodiscard]] CaptureState& state() { return *state_; }

 private:
  std::unique_ptr<CaptureState> state_;
};

/// The capture of the run listening, or null without a run (what the page's answers reach).
Capture* ofTheRun();

}  // namespace gn::listen::microphone

namespace gn::listen {

/// The microphone stopped, or its opening failed after it was asked for (the page's
/// browser refused it): listening goes off, and the settings say `why`.
void microphoneLost(const std::string& why);

}  // namespace gn::listen
