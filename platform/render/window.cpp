/*
 * Runs the stage in a desktop window on one thread. Each pass of run empties the event queue,
 * ticks the stage for the frames that are due, draws at most once and then sleeps until the next
 * frame or event. Drawing goes through an offscreen painter at the fixed stage size, whose surface
 * is then copied or scaled into the window's own surface. Taps take the reverse way, from window
 * to stage coordinates.
 */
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

// Call this right after the failure, since SDL keeps only its latest error message.
std::runtime_error sdlFailure(const char* what) {
  return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

Window::Window(std::string title) {
  // The window's surface is shown as it is, without going through OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  initMedia(VideoNeed::Window);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStageW, kStageH,
                             SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) throw sdlFailure("cannot open the window");
  SDL_SetWindowMinimumSize(window_, kStageW / 4, kStageH / 4);
  try {
    painter_ = std::make_unique<HeadlessRenderer>();
  } catch (...) {
    // A destructor does not run for an object whose constructor throws, so the window is released
    // by hand.
    SDL_DestroyWindow(window_);
    throw;
  }
}

Window::~Window() {
  SDL_FreeSurface(matched_);
  painter_.reset();
  SDL_DestroyWindow(window_);
}

int Window::run(Stage& stage, int fps, std::function<bool()> keepRunning) {
  FrameClock clock(std::max(fps, 1));
  // Starts true so that the first pass draws even when no frame is due yet.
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
          // Finger positions arrive as fractions of the window, so 0.5 in a window 1280 wide is x
          // 640.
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
    // After a delay the stage catches up with several ticks but is drawn once, showing only the
    // last state.
    for (int i = 0; i < due; ++i) stage.tick();
    if (due > 0 || needsDrawing) {
      drawFrame(stage);
      needsDrawing = false;
    }
    const double wait = clock.secondsUntilNext(secondsNow());
    // With a null event SDL leaves the arrival in the queue for the poll above. Rounding up
    // matters: 0.4 ms cut to 0 would make the loop spin until the frame is due.
    if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
  }
}

void Window::tapAtWindowPoint(Stage& stage, float x, float y) {
  int w = 0, h = 0;
  // Mouse events use window coordinates, so the window's size is taken here and not that of its
  // surface.
  SDL_GetWindowSize(window_, &w, &h);
  const auto point = windowToStage({x, y}, {static_cast<float>(w), static_cast<float>(h)});
  if (point) stage.tapAt(*point);
}

void Window::drawFrame(Stage& stage) {
  painter_->render(stage);
  // Fetched anew for each frame, because a resize invalidates the earlier surface.
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) return;  // minimised, or the surface is being remade after a resize
  // The whole surface is cleared, so the bars around the stage hold no remains of earlier frames.
  SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  const Rect area = stageArea({static_cast<float>(target->w), static_cast<float>(target->h)});
  SDL_Rect dst{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
               static_cast<int>(std::lround(area.w)), static_cast<int>(std::lround(area.h))};
  SDL_Surface* stagePixels = painter_->surface();
  if (dst.w == kStageW && dst.h == kStageH) {
    SDL_BlitSurface(stagePixels, nullptr, target, &dst);
  } else {
    // Smooth scaling keeps text readable in small windows; it needs both sides in one format.
    if (matched_ == nullptr || matched_->format->format != target->format->format) {
      SDL_FreeSurface(matched_);
      matched_ = SDL_CreateRGBSurfaceWithFormat(0, kStageW, kStageH, 32, target->format->format);
    }
    const bool smooth = matched_ != nullptr &&
                        SDL_BlitSurface(stagePixels, nullptr, matched_, nullptr) == 0 &&
                        SDL_SoftStretchLinear(matched_, nullptr, target, &dst) == 0;
    // If the copy could not be made or either smooth step failed, plain scaling still shows the
    // frame.
    if (!smooth) SDL_BlitScaled(stagePixels, nullptr, target, &dst);
  }
  SDL_UpdateWindowSurface(window_);
  drawn_ = true;
  ++framesDrawn_;
}

// Returns false until a frame has reached the window, and afterwards saves the painter's picture
// at stage size, without bars or scaling.
bool Window::savePng(const std::string& path) { return drawn_ && painter_->savePng(path); }

}  // namespace gn::render
