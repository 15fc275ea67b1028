// The desktop's microphone: SDL2's audio capture of the default input device.

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "listen/microphone.h"
#include "listen/pitch_listener.h"

namespace gn::listen::microphone {

// Records mono float samples from the default input and hands them over in batches. After open()
// starts the device, SDL calls captureAudio on its own thread to append to a shared buffer, which
// take() empties into the caller's vector. close() undoes whatever open() achieved, so failed
// opens and the destructor share it.
struct CaptureState {
  SDL_AudioDeviceID device = 0;
  bool audioSubsystem = false;
  std::vector<float> samples;  ///< touched by the capture thread: only under the device lock
};

namespace {

void captureAudio(void* userdata, Uint8* stream, int length) {
  auto& captured = *static_cast<std::vector<float>*>(userdata);
  const auto* in = reinterpret_cast<const float*>(stream);
  // SDL gives the length in bytes: 2048 bytes make 512 samples.
  captured.insert(captured.end(), in, in + length / static_cast<int>(sizeof(float)));
}

}  // namespace

Capture::Capture() : state_(std::make_unique<CaptureState>()) {}

Capture::~Capture() { close(); }

void Capture::close() {
  CaptureState& c = *state_;
  // Closing first ends the callbacks, so the samples can then be cleared without the lock.
  if (c.device != 0) SDL_CloseAudioDevice(c.device);
  c.device = 0;
  c.samples.clear();
  if (c.audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  c.audioSubsystem = false;
}

std::optional<std::string> Capture::open() {
  CaptureState& c = *state_;
  if (c.device != 0) return std::nullopt;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return std::string("no microphone found (") + SDL_GetError() + ")";
  // Set before the checks below, so that their close() also quits the subsystem.
  c.audioSubsystem = true;
  // The dummy driver (headless runs) "captures" endless silence: that is no microphone.
  const char* driver = SDL_GetCurrentAudioDriver();
  const bool realDriver =
      driver != nullptr && std::string_view(driver) != "dummy" && std::string_view(driver) != "disk";
  if (!realDriver || SDL_GetNumAudioDevices(1) <= 0) {
    close();
    return std::string("no microphone found");
  }
  SDL_AudioSpec wanted{};
  wanted.freq = PitchListener::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.callback = captureAudio;
  wanted.userdata = &c.samples;
  SDL_AudioSpec obtained{};
  // With no changes allowed (the last 0), SDL converts whatever the hardware delivers to the
  // wanted format.
  c.device = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
  if (c.device == 0) {
    // Built before close(), whose SDL calls could replace the error text.
    const std::string why = std::string("the microphone could not be opened (") + SDL_GetError() + ")";
    close();
    return why;
  }
  // SDL opens devices paused; 0 starts the capture.
  SDL_PauseAudioDevice(c.device, 0);
  return std::nullopt;
}

bool Capture::isOpen() const { return state_->device != 0; }

void Capture::take(std::vector<float>& into) {
  CaptureState& c = *state_;
  if (c.device == 0) return;
  // SDL holds this lock during the callback, so no samples arrive between the copy and the clear.
  SDL_LockAudioDevice(c.device);
  into.insert(into.end(), c.samples.begin(), c.samples.end());
  c.samples.clear();
  SDL_UnlockAudioDevice(c.device);
}

}  // namespace gn::listen::microphone
