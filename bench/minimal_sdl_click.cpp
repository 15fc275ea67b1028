// The reference the tap-to-sound benchmark measures the app against: the least an SDL2 program
// does to sound a tap. It opens a 1280×720 window and an audio device asking for what the app
// asks for (48 kHz, float stereo, 256 frames), playing silence; a mouse press in the window
// makes the next audio callback start a short click. Quits on SDL_QUIT (or SIGTERM).

#include <SDL.h>

#include <atomic>

#include "sound/audio_settings.h"

namespace {

std::atomic<bool> clickDue{false};
int clickFramesLeft = 0;  // audio thread only

void render(void*, Uint8* stream, int length) {
  auto* out = reinterpret_cast<float*>(stream);
  const int frames = length / static_cast<int>(2 * sizeof(float));
  if (clickDue.exchange(false)) clickFramesLeft = gn::sound::kPreferredRate / 50;  // 20 ms
  for (int i = 0; i < frames; ++i) {
    const float s = clickFramesLeft > 0 ? 0.5f : 0.0f;
    if (clickFramesLeft > 0) --clickFramesLeft;
    out[2 * i] = s;
    out[2 * i + 1] = s;
  }
}

}  // namespace

int main(int, char**) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("Minimal SDL click", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  if (window == nullptr) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 245, 240, 230));
  SDL_UpdateWindowSurface(window);
  SDL_AudioSpec wanted{};
  wanted.freq = gn::sound::kPreferredRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = gn::sound::kBufferFrames;
  wanted.callback = render;
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) return 1;
  SDL_PauseAudioDevice(device, 0);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_MOUSEBUTTONDOWN) clickDue = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
      SDL_UpdateWindowSurface(window);
  }
  SDL_CloseAudioDevice(device);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
