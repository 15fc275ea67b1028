#include "render/sdl_setup.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace gn::render {

void initMedia(VideoNeed need) {
  if (need == VideoNeed::Window && SDL_WasInit(SDL_INIT_VIDEO) == 0 &&
      SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  }
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    throw std::runtime_error(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
  }
  // IMG_Init counts nothing, so asking again is harmless; PNG saving needs no flag at all,
  // loading does (the tests read screenshots back).
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    throw std::runtime_error(std::string("cannot start SDL2_image for PNG: ") + IMG_GetError());
  }
}

}  // namespace gn::render
