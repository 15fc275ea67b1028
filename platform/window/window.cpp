#include "window/window.h"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "display/frame_clock.h"
#include "display/keyboard.h"
#include "display/stage_shape.h"
#include "render/letterbox.h"
#include "render/png_writer.h"
#include "window/page_supply.h"
#include "window/start_environment.h"
#include "window/x_errors.h"
#include "window/x_shm_surface.h"

namespace gn::window {
namespace {

double secondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

std::runtime_error sdlFailure(const char* what) {
  return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

/// Why the video driver SDL settled on cannot show a window, or null. Without a display SDL
/// falls back to a driver that shows nothing, and the app would run unseen for ever.
std::optional<std::string> noDisplay() {
  const char* chosen = SDL_GetCurrentVideoDriver();
  const std::string driver = chosen != nullptr ? chosen : "";
  if (driver != "offscreen" && driver != "dummy") return std::nullopt;
  const char* display = std::getenv("DISPLAY");
  return "no display to show the window on (DISPLAY is " +
         (display != nullptr ? "\"" + std::string(display) + "\"" : std::string("not set")) +
         ", SDL's video driver " + driver +
         "): start it in a desktop session with DISPLAY set, or use --headless";
}

std::optional<PointerButton> pointerButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return PointerButton::Primary;
    case SDL_BUTTON_RIGHT:
      return PointerButton::Secondary;
    case SDL_BUTTON_MIDDLE:
      return PointerButton::Middle;
    default:
      return std::nullopt;
  }
}

/// Keys held down repeat only where that helps: moving the focus.
bool repeats(std::string_view key) {
  for (const std::string_view moving : {"Tab", "Left", "Right", "Up", "Down"}) {
    if (key == moving) return true;
  }
  return false;
}

/// The first byte of `area` in the surface (locked when it must be).
Uint8* areaStart(SDL_Surface* surface, render::PixelRect area) {
  return static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(area.y) * surface->pitch +
         static_cast<std::ptrdiff_t>(area.x) * surface->format->BytesPerPixel;
}

/// True for the usual formats on X11 and Wayland: the stage's own words, copied a row at a time.
bool sameWords(const SDL_Surface* surface) {
  return surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
         surface->format->format == SDL_PIXELFORMAT_RGB888;
}

/// True when the stage can be painted straight into the surface's memory: the stage's own
/// words, whole words a row, no locking.
bool paintsInPlace(const SDL_Surface* surface) {
  return sameWords(surface) && !SDL_MUSTLOCK(surface) && surface->pitch % 4 == 0;
}

/// Fills the surface outside `area` (the stage) with black.
void fillBars(SDL_Surface* surface, render::PixelRect area) {
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const SDL_Rect bars[] = {{0, 0, surface->w, area.y},
                           {0, area.bottom(), surface->w, surface->h - area.bottom()},
                           {0, area.y, area.x, area.h},
                           {area.right(), area.y, surface->w - area.right(), area.h}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }
}

/// Copies `from` of the stage's pixels into `area` (the same size) of the surface.
bool copyToSurface(SDL_Surface* surface, render::PixelRect area, const render::PixelBuffer& stage,
                   render::PixelRect from) {
  if (area.empty() || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) return false;
  Uint8* at = areaStart(surface, area);
  const std::uint32_t* source = stage.row(from.y) + from.x;
  const int stagePitch = stage.width() * 4;  // the window's own picture has no padding
  int status = 0;
  if (sameWords(surface)) {
    for (int y = 0; y < area.h; ++y) {
      SDL_memcpy(at + static_cast<std::ptrdiff_t>(y) * surface->pitch, stage.row(from.y + y) + from.x,
                 static_cast<std::size_t>(area.w) * 4);
    }
  } else {
    status = SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, source, stagePitch,
                               surface->format->format, at, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return status == 0;
}

/// Reads `area` of the surface back into `out` (opaque 0xAARRGGBB words).
bool readBack(SDL_Surface* surface, render::PixelRect area, render::PixelBuffer& out) {
  out.resize(area.w, area.h);
  if (area.empty() || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) return false;
  const Uint8* at = areaStart(surface, area);
  int status = 0;
  if (sameWords(surface)) {
    for (int y = 0; y < area.h; ++y) {
      std::uint32_t* row = out.row(y);
      SDL_memcpy(row, at + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                 static_cast<std::size_t>(area.w) * 4);
      for (int x = 0; x < area.w; ++x) row[x] |= 0xFF000000u;  // RGB888 leaves the top byte undefined
    }
  } else {
    status = SDL_ConvertPixels(area.w, area.h, surface->format->format, at, surface->pitch,
                               SDL_PIXELFORMAT_ARGB8888, out.row(0), area.w * 4);  // rows without padding
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return status == 0;
}

}  // namespace

std::pair<int, int> firstWindowSize() {
  SDL_Rect usable{0, 0, static_cast<int>(kStageWidth), static_cast<int>(kStageHeight)};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable.w = usable.h = 0;
  return firstWindowSizeIn(usable.w, usable.h);
}

std::pair<int, int> firstWindowSizeIn(int width, int height) {
  if (width <= 0 || height <= 0) return {static_cast<int>(kStageWidth), static_cast<int>(kStageHeight)};
  const float scale =
      0.8f * std::min(static_cast<float>(width) / kStageWidth, static_cast<float>(height) / kStageHeight);
  return {static_cast<int>(std::lround(kStageWidth * scale)),
          static_cast<int>(std::lround(kStageHeight * scale))};
}

Window::Window(const std::string& title) {
  // The fonts are found and opened while SDL starts its video, on a thread of their own.
  std::future<std::shared_ptr<render::FontFaces>> fonts =
      std::async(std::launch::async, render::systemFontFaces);
  // Before SDL's video starts: SDL keeps the handler it finds and puts it back before it closes
  // its connections to the X server, which is when a late error arrives.
  passStaleWindowEvents();
  // SDL's window surface, unless GN_WINDOW_SHARED_PIXELS=1 asks for pixels of the window's
  // own shared with X: those present without a round trip, but the extra connection and its
  // memory put the first content on screen about 5 ms later (2048×1152, Xvfb), and the
  // drill's frames cost about as much either way on this machine (README, Performance).
  if (const char* shared = std::getenv("GN_WINDOW_SHARED_PIXELS");
      shared != nullptr && std::string_view(shared) == "1")
    tryShm_ = true;
  // The first frame's pixels shared with X are made ready while SDL's video starts and the
  // window opens, for the size the window will take on this screen.
  if (tryShm_)
    firstShm_ =
        std::async(std::launch::async, [] { return XShmSurface::prepareForScreen(firstWindowSizeIn); });
  // The window's surface is shown as it is, without going through OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  {
    const StartEnvironment forTheStart;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdlFailure("cannot start SDL's video");
  }
  if (const std::optional<std::string> reason = noDisplay()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(*reason);
  }
  SDL_StopTextInput();  // no typed text: no input method events
  const auto [width, height] = firstWindowSize();
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw sdlFailure("cannot open the window");
  SDL_SetWindowMinimumSize(window_, static_cast<int>(kStageWidth) / 4, static_cast<int>(kStageHeight) / 4);
  // The surface the first frame is painted into, made now so that its pages are supplied
  // while the fonts come and the first frame is loaded and recorded.
  if (!tryShm_) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface != nullptr && paintsInPlace(surface))
      supply_ = std::make_unique<PageSupply>(surface->pixels, surface->h, surface->pitch);
  }
  try {
    // No picture yet: the first frame gives the painter the window's pixels.
    painter_ =
        std::make_unique<render::HeadlessRenderer>(fonts.get(), render::HeadlessRenderer::kDefaultBackground);
  } catch (...) {
    supply_.reset();
    SDL_DestroyWindow(window_);
    throw;
  }
}

Window::~Window() {
  supply_.reset();
  painter_.reset();
  SDL_FreeSurface(shmView_);
  shm_.reset();
  SDL_FreeCursor(hand_);
  SDL_FreeCursor(arrow_);
  SDL_DestroyWindow(window_);
}

int Window::run(Stage& stage, int fps, const std::function<bool()>& keepRunning,
                const std::function<bool()>& wantsFrames) {
  FrameClock clock(std::max(fps, 1));
  bool needsDrawing = true;
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      switch (event.type) {
        case SDL_QUIT:
          return 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          // A touch also arrives as a finger event; its mouse copy must not tap twice.
          if (event.button.which != SDL_TOUCH_MOUSEID) {
            if (const auto button = pointerButtonOf(event.button.button)) {
              pointerButton(
                  stage, stagePoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                  *button, event.type == SDL_MOUSEBUTTONDOWN);
            }
          }
          break;
        case SDL_MOUSEMOTION:
          if (event.motion.which != SDL_TOUCH_MOUSEID) {
            if (const auto at =
                    stagePoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))) {
              stage.pointer().moveTo(*at);
            } else {
              stage.pointer().leave();
            }
          }
          break;
        case SDL_MOUSEWHEEL: {
          // One notch scrolls a few lines of a tall page; the wheel turned away from the user
          // (positive y) goes back up.
          int x = 0, y = 0;
          SDL_GetMouseState(&x, &y);
          const float notches =
              event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
          const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? 1.0F : -1.0F;
          if (const auto at = stagePoint(static_cast<float>(x), static_cast<float>(y))) {
            stage.scrollAt(*at, sign * notches * 60);
          }
          break;
        }
        case SDL_FINGERMOTION: {
          int w = 0, h = 0;
          SDL_GetWindowSize(window_, &w, &h);
          if (const auto at = stagePoint(event.tfinger.x * static_cast<float>(w),
                                         event.tfinger.y * static_cast<float>(h))) {
            stage.pointer().moveTo(*at);
          }
          break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
          int w = 0, h = 0;
          SDL_GetWindowSize(window_, &w, &h);
          pointerButton(
              stage,
              stagePoint(event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h)),
              PointerButton::Primary, event.type == SDL_FINGERDOWN);
          if (event.type == SDL_FINGERUP) stage.pointer().leave();  // a finger leaves no hover behind
          break;
        }
        case SDL_KEYDOWN:
          if (!keyDown(stage, event.key)) return 0;
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_LEAVE) stage.pointer().leave();
          needsDrawing = true;
          // Shown, uncovered or resized: the window system needs the whole picture again.
          // (Focus and the pointer coming or going change nothing on the screen.)
          switch (event.window.event) {
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              // SDL makes a new surface for the next frame and frees the one being supplied.
              supply_.reset();
              presentAll_ = true;
              break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
              presentAll_ = true;
              break;
            default:
              break;
          }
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
      // The cursors come from the theme's files: looked up once the first frame is on screen.
      if (hand_ == nullptr && framesPresented_ > 0) {
        hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
      }
      updateCursor(stage);
      needsDrawing = false;
    }
    const long idle = wantsFrames && wantsFrames() ? 0 : stage.idleFrames();
    if (idle == 0) {
      const double wait = clock.secondsUntilNext(secondsNow());
      if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
      continue;
    }
    // Nothing changes in the next `idle` frames: sleep through them, until input comes or the
    // frame after them is due. The frames slept through are counted as still frames, so what
    // is due on a frame comes on that frame; whatever woke the loop is drawn at once.
    if (keepRunning && !keepRunning()) return 0;
    if (idle == Stage::kIdleForever) {
      SDL_WaitEvent(nullptr);
    } else {
      const double until = clock.nextDue(secondsNow()) + static_cast<double>(idle) * clock.period();
      const double wait = until - secondsNow();
      if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
    }
    const long slept = std::min(clock.framesPassed(secondsNow()), idle);
    clock.skip(slept);
    stage.skipIdleFrames(slept);
    needsDrawing = true;
  }
}

std::optional<Point> Window::stagePoint(float x, float y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return render::windowToStage({x, y}, {static_cast<float>(w), static_cast<float>(h)});
}

void Window::pointerButton(Stage& stage, std::optional<Point> at, PointerButton button, bool down) {
  Pointer& pointer = stage.pointer();
  if (!at) {
    if (button == PointerButton::Primary) pointer.cancelPress();
    return;
  }
  if (down) {
    pointer.press(*at, button);
  } else {
    pointer.release(*at, button);
  }
}

bool Window::keyDown(Stage& stage, const SDL_KeyboardEvent& key) {
  const std::string_view name = SDL_GetKeyName(key.keysym.sym);
  if (key.repeat != 0 && !repeats(name)) return true;
  const KeyModifiers modifiers{.shift = (key.keysym.mod & KMOD_SHIFT) != 0,
                               .ctrl = (key.keysym.mod & KMOD_CTRL) != 0};
  switch (pressKey(stage, name, modifiers)) {
    case KeyOutcome::Quit:
      return false;
    case KeyOutcome::ToggleFullScreen: {
      const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
      SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      return true;
    }
    case KeyOutcome::Handled:
    case KeyOutcome::Ignored:
      return true;
  }
  return true;
}

void Window::updateCursor(Stage& stage) {
  // As the frame just drawn shows it: the pointer's hit test is made once a frame, for the
  // highlight.
  const bool overControl = stage.pointer().highlightDrawn();
  if (overControl == handShown_ || hand_ == nullptr) return;  // no cursors before the first frame
  handShown_ = overControl;
  if (SDL_Cursor* cursor = overControl ? hand_ : arrow_) SDL_SetCursor(cursor);
}

SDL_Surface* Window::frameSurface() {
  if (tryShm_) {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    if (width <= 0 || height <= 0) return nullptr;
    if (!shm_ || shm_->width() != width || shm_->height() != height) {
      SDL_FreeSurface(shmView_);
      shmView_ = nullptr;
      shm_.reset();
      if (firstShm_.valid()) {
        shm_ = firstShm_.get();
        if (shm_ && (shm_->width() != width || shm_->height() != height || !shm_->bind(window_)))
          shm_.reset();
      }
      if (!shm_) shm_ = XShmSurface::open(window_, width, height);
      if (shm_) {
        shmView_ = SDL_CreateRGBSurfaceWithFormatFrom(shm_->pixels(), width, height, 32, shm_->stride() * 4,
                                                      SDL_PIXELFORMAT_RGB888);
      }
      if (shmView_ == nullptr) {
        shm_.reset();
        tryShm_ = false;  // SDL's surface from now on
        return SDL_GetWindowSurface(window_);
      }
    }
    // The server has read the last frame before the next is painted over it.
    shm_->waitUntilRead();
    return shmView_;
  }
  return SDL_GetWindowSurface(window_);
}

void Window::present(bool whole) {
  if (whole) presented_.assign(1, {0, 0, surfaceW_, surfaceH_});
  if (shm_) {
    shm_->present(presented_);
  } else if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    std::vector<SDL_Rect>& rects = presentedRects_;  // kept from frame to frame
    rects.clear();
    for (const render::PixelRect& r : presented_) rects.push_back({r.x, r.y, r.w, r.h});
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
}

void Window::drawFrame(Stage& stage) {
  SDL_Surface* target = frameSurface();
  if (target == nullptr) return;  // minimised, or the surface is being remade after a resize
  ++framesDrawn_;
  // A screen that opened or closed may have changed the stage's shape: fitted anew then too.
  const Size stageNow = gn::stageSize();
  PageSupply* supply = nullptr;
  if (target->w != surfaceW_ || target->h != surfaceH_ || target->pixels != surfacePixels_ ||
      stageNow.w != fittedStage_.w || stageNow.h != fittedStage_.h) {
    // A new surface (the first, or after a resize): a new paint scale, and the bars filled
    // once for it.
    surfaceW_ = target->w;
    surfaceH_ = target->h;
    surfacePixels_ = target->pixels;
    // The screens are laid out for the window's logical size, then painted at its pixels.
    int logicalW = 0, logicalH = 0;
    SDL_GetWindowSize(window_, &logicalW, &logicalH);
    setStageShape(shapeFor({static_cast<float>(logicalW), static_cast<float>(logicalH)}));
    const Size stageSize = gn::stageSize();
    fittedStage_ = stageSize;
    const float scale =
        std::min(static_cast<float>(surfaceW_) / stageSize.w, static_cast<float>(surfaceH_) / stageSize.h);
    const render::PixelRect size = render::HeadlessRenderer::sizeFor(scale);
    area_ = {(surfaceW_ - size.w) / 2, (surfaceH_ - size.h) / 2, size.w, size.h};
    // Painting straight into the surface spares a picture as large as the window (whose
    // first touch alone costs as much as painting it) and the copy of every change.
    paintsInPlace_ = paintsInPlace(target);
    if (paintsInPlace_) {
      if (!supply_ || supply_->pixels() != target->pixels)
        supply_ = std::make_unique<PageSupply>(target->pixels, target->h, target->pitch);
      supply = supply_.get();
      painter_->paintInto(scale, reinterpret_cast<std::uint32_t*>(areaStart(target, area_)),
                          target->pitch / 4);
    } else {
      painter_->setScale(scale);
      SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    }
    presentAll_ = true;
  }
  // Only what changed since the frame on show is painted, copied and presented.
  // Each band of a new surface is painted as soon as its pages are there.
  const std::vector<render::PixelRect>& changed =
      supply != nullptr ? painter_->renderChanges(stage,
                                                  [this, supply](const render::PixelRect& band) {
                                                    supply->waitForRows(area_.y + band.bottom());
                                                  })
                        : painter_->renderChanges(stage);
  if (supply != nullptr) {
    supply_.reset();  // every page supplied, its thread ended
    fillBars(target, area_);
  }
  if (changed.empty() && !presentAll_) {
    if (frameDrawn_) frameDrawn_(false);
    return;
  }
  const render::PixelBuffer& pixels = painter_->pixels();
  presented_.clear();
  for (const render::PixelRect& r : changed) {
    const render::PixelRect inWindow{area_.x + r.x, area_.y + r.y, r.w, r.h};
    if (!paintsInPlace_ && !copyToSurface(target, inWindow, pixels, r)) return;
    presented_.push_back(inWindow);
  }
  present(presentAll_);
  presentAll_ = false;
  drawn_ = true;
  ++framesPresented_;
  if (frameDrawn_) frameDrawn_(true);
}

void Window::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

bool Window::savePng(const std::string& path) {
  SDL_Surface* surface = frameSurface();
  if (!drawn_ || surface == nullptr || surface->w != surfaceW_ || surface->h != surfaceH_) return false;
  render::PixelBuffer shown;
  if (!readBack(surface, area_, shown)) return false;
  return render::writePng(shown, path);
}

}  // namespace gn::window
