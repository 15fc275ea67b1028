#include "render/headless_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "render/sdl_setup.h"

namespace gn::render {

HeadlessRenderer::HeadlessRenderer(Color background, ShapePainting shapes) : background_(background) {
  initMedia(VideoNeed::None);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kStageWidth), static_cast<int>(kStageHeight),
                                            32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_ == nullptr)
    throw std::runtime_error(std::string("cannot make the stage surface: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ == nullptr) {
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
  }
  try {
    canvas_ = std::make_unique<SdlCanvas>(renderer_, shapes == ShapePainting::Direct ? surface_ : nullptr);
  } catch (...) {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    throw;
  }
}

HeadlessRenderer::~HeadlessRenderer() {
  canvas_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void HeadlessRenderer::clear() {
  SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, background_.a);
  SDL_RenderClear(renderer_);
  canvas_->setOrigin({});
}

void HeadlessRenderer::finish() { SDL_RenderFlush(renderer_); }

void HeadlessRenderer::render(Stage& stage) {
  canvas_->setOrigin({});
  canvas_->beginFrame();
  stage.draw(*canvas_);
  canvas_->endFrame(background_);
  finish();
}

bool HeadlessRenderer::savePng(const std::string& path) {
  finish();
  return IMG_SavePNG(surface_, path.c_str()) == 0;
}

Color HeadlessRenderer::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
  const auto* row =
      static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  Uint32 pixel = 0;
  SDL_memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
  Color c;
  SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace gn::render
