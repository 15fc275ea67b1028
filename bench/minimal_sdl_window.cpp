// The reference the window benchmarks measure the app against: the least an SDL2 program can
// do to show something. It opens a window (1280×720, or WIDTHxHEIGHT from
// MINIMAL_WINDOW_SIZE, so that it shows as many pixels as the app's first window), fills its
// surface once, presents it, then waits for events until it is asked to quit (or SIGTERM).

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int, char**) {
  int width = 1280, height = 720;
  if (const char* size = std::getenv("MINIMAL_WINDOW_SIZE")) {
    if (std::sscanf(size, "%dx%d", &width, &height) != 2 || width < 1 || height < 1) return 2;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Minimal SDL window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, 0);
  if (window == nullptr) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 245, 240, 230));
  SDL_UpdateWindowSurface(window);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
      SDL_UpdateWindowSurface(window);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
