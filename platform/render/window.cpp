#include "render/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "display/frame_clock.h"
#include "render/headless_renderer.h"
#include "render/letterbox.h"
#include "render/sdl_setup.h"

namespace gn::render {
namespace {

constexpr int kStageW = static_cast<int>(kStageWidth);
constexpr int kStageH = static_cast<int>(kStageHeight);

double secondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

std::runtime_error sdlFailure(const char* what) {
  return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

Window::Window(std::string title) {
  initMedia(VideoNeed::Window);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStageW, kStageH,
                             SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) throw sdlFailure("cannot open the window");
  SDL_SetWindowMinimumSize(window_, kStageW / 4, kStageH / 4);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    throw sdlFailure("cannot make a renderer for the window");
  }
  // The stage is scaled as one picture; smooth scaling keeps text readable in small windows.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  stageTexture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kStageW, kStageH);
  if (stageTexture_ == nullptr) {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    throw sdlFailure("cannot make the stage texture");
  }
  try {
    canvas_ = std::make_unique<SdlCanvas>(renderer_);
  } catch (...) {
    SDL_DestroyTexture(stageTexture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    throw;
  }
}

Window::~Window() {
  canvas_.reset();  // its textures belong to the renderer
  SDL_DestroyTexture(stageTexture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

int Window::run(Stage& stage, int fps, std::function<bool()> keepRunning) {
  FrameClock clock(std::max(fps, 1));
  bool needsDrawing = true;
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      switch (event.type) {
        case SDL_QUIT:
          return 0;
        case SDL_MOUSEBUTTONDOWN:
          // A touch also arrives as a finger event; its mouse copy must not tap twice.
          if (event.button.which != SDL_TOUCH_MOUSEID) {
            tapAtWindowPoint(stage, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
          }
          break;
        case SDL_FINGERDOWN: {
          int w = 0, h = 0;
          SDL_GetWindowSize(window_, &w, &h);
          tapAtWindowPoint(stage, event.tfinger.x * static_cast<float>(w),
                           event.tfinger.y * static_cast<float>(h));
          break;
        }
        case SDL_WINDOWEVENT:
          needsDrawing = true;
          break;
        default:
          break;
      }
    }
    if (keepRunning && !keepRunning()) return 0;
    const int due = clock.framesDue(secondsNow());
    for (int i = 0; i < due; ++i) stage.tick();
    if (due > 0 || needsDrawing) {
      drawFrame(stage);
      needsDrawing = false;
    }
    const double wait = clock.secondsUntilNext(secondsNow());
    if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
  }
}

void Window::tapAtWindowPoint(Stage& stage, float x, float y) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const auto point = windowToStage({x, y}, {static_cast<float>(w), static_cast<float>(h)});
  if (point) stage.tapAt(*point);
}

void Window::drawFrame(Stage& stage) {
  SDL_SetRenderTarget(renderer_, stageTexture_);
  canvas_->setOrigin({});
  canvas_->beginFrame();
  stage.draw(*canvas_);
  canvas_->endFrame(HeadlessRenderer::kDefaultBackground);
  SDL_SetRenderTarget(renderer_, nullptr);

  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const Rect area = stageArea({static_cast<float>(w), static_cast<float>(h)});
  const SDL_Rect dst{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                     static_cast<int>(std::lround(area.w)), static_cast<int>(std::lround(area.h))};
  SDL_RenderCopy(renderer_, stageTexture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  drawn_ = true;
  ++framesDrawn_;
}

bool Window::savePng(const std::string& path) {
  if (!drawn_) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, kStageW, kStageH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (shot == nullptr) return false;
  SDL_SetRenderTarget(renderer_, stageTexture_);
  const bool read =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  const bool saved = read && IMG_SavePNG(shot, path.c_str()) == 0;
  SDL_FreeSurface(shot);
  return saved;
}

}  // namespace gn::render
