#include "web/page.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/controls.h"
#include "display/focus.h"
#include "display/stage_shape.h"
#include "render/letterbox.h"

namespace gn::web {
namespace {

/// An app frame is drawn on the display frame nearest to when it is due: up to half a display
/// period (at 60 Hz) early rather than nearly a whole one late.
constexpr double kEarlyMs = 1000.0 / 60 / 2;

// clang-format off
// (Inside EM_JS the preprocessor splits operators such as === and =>: the code avoids them.)

// The canvas's 2D context and an ImageData over the stage's pixels on the wasm heap, kept by
// the page's module and made again only when the canvas, the stage's size or the heap (grown)
// changes. `rgba` holds the whole stage (w × h); only its rectangle (rx, ry, rw, rh) goes onto
// the canvas, at the stage's place (x, y).
EM_JS(void, putPixels, (const char* canvas, const void* rgba, int w, int h, int x, int y, int rx, int ry, int rw, int rh), {
  let view = Module.gnStageView;
  if (!view || view.rgba != rgba || view.image.width != w || view.image.height != h ||
      view.image.data.buffer != HEAPU8.buffer || !view.context.canvas.isConnected) {
    const element = document.querySelector(UTF8ToString(canvas));
    if (!element) return;
    view = {
      rgba : rgba,
      context : element.getContext('2d', { alpha: false }),
      image : new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h)
    };
    Module.gnStageView = view;
  }
  view.context.putImageData(view.image, x, y, rx, ry, rw, rh);
});

// F11 as in the desktop window; the browser allows it because a key press asks.
EM_JS(void, toggleFullScreen, (), {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen().catch(function() {});
  }
});

// Keys are taken from the whole window: a Tab that comes back into the app from the browser's
// controls brings the page's focus back to the canvas too.
EM_JS(void, focusCanvas, (const char* canvas), {
  const element = document.querySelector(UTF8ToString(canvas));
  if (element && document.activeElement != element) element.focus({preventScroll : true});
});

// For the page's benchmarks and tests: when the first frame was on the canvas.
EM_JS(void, markFirstFrame, (), { performance.mark('gn-first-frame'); });
// A mouse or a touchpad: most likely a keyboard beside it (a phone's touch screen is coarse).
EM_JS(int, pageHasFinePointer, (), { return matchMedia('(any-pointer: fine)').matches ? 1 : 0; });

// clang-format on

PointerButton buttonOf(unsigned short domButton) {
  switch (domButton) {
    case 1:
      return PointerButton::Middle;
    case 2:
      return PointerButton::Secondary;
    default:
      return PointerButton::Primary;
  }
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
  auto& page = *static_cast<Page*>(data);
  const auto x = static_cast<float>(event->targetX);
  const auto y = static_cast<float>(event->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      page.press(x, y, buttonOf(event->button));
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      page.release(x, y, buttonOf(event->button));
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      page.moveTo(x, y);
      return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
      page.leave();
      return EM_FALSE;
    default:
      return EM_FALSE;
  }
}

// Handled here, touches make no mouse events of their own (no double taps) and do not
// scroll or zoom the page. The first finger is the pointer; a touch leaves no hover behind.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
  auto& page = *static_cast<Page*>(data);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    const auto x = static_cast<float>(touch.targetX);
    const auto y = static_cast<float>(touch.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        page.press(x, y, PointerButton::Primary);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        page.moveTo(x, y);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        page.release(x, y, PointerButton::Primary);
        page.leave();
        break;
      default:  // cancelled: no tap
        page.leave();
        break;
    }
  }
  return EM_TRUE;
}

// A wheel's notch comes as lines or pixels, as the browser and the device choose; either is
// turned into CSS pixels of the page.
EM_BOOL onWheel(int /*type*/, const EmscriptenWheelEvent* event, void* data) {
  constexpr double kCssPxPerLine = 20;
  double dy = event->deltaY;
  if (event->deltaMode == DOM_DELTA_LINE) dy *= kCssPxPerLine;
  if (event->deltaMode == DOM_DELTA_PAGE) dy *= 30 * kCssPxPerLine;
  static_cast<Page*>(data)->scroll(static_cast<float>(event->mouse.targetX),
                                   static_cast<float>(event->mouse.targetY), static_cast<float>(dy));
  return EM_TRUE;
}

/// The SDL name of a key as the DOM names it (KeyboardEvent.key); null for keys the app has
/// no use for.
const char* sdlKeyName(std::string_view domKey) {
  struct Name {
    std::string_view dom;
    const char* sdl;
  };
  static constexpr Name kNames[] = {
      {"Tab", "Tab"},        {"Enter", "Return"},
      {"Escape", "Escape"},  {" ", "Space"},
      {"ArrowLeft", "Left"}, {"ArrowRight", "Right"},
      {"ArrowUp", "Up"},     {"ArrowDown", "Down"},
      {"F11", "F11"},        {"Backspace", "Backspace"},
      {"PageUp", "PageUp"},  {"PageDown", "PageDown"},
      {"Home", "Home"},      {"End", "End"},
  };
  for (const Name& name : kNames) {
    if (name.dom == domKey) return name.sdl;
  }
  return nullptr;
}

EM_BOOL onKeyDown(int /*type*/, const EmscriptenKeyboardEvent* event, void* data) {
  std::string letter;
  const char* name = sdlKeyName(event->key);
  if (name == nullptr && event->key[0] != '\0' && event->key[1] == '\0') {
    letter = event->key;  // a letter or digit: SDL names it by itself ("Q")
    name = letter.c_str();
  }
  if (name == nullptr) return EM_FALSE;
  return static_cast<Page*>(data)->key(name, {event->shiftKey != 0, event->ctrlKey != 0}) ? EM_TRUE
                                                                                          : EM_FALSE;
}

EM_BOOL onResize(int /*type*/, const EmscriptenUiEvent* /*event*/, void* page) {
  static_cast<Page*>(page)->layoutChanged();
  return EM_FALSE;
}

EM_BOOL onAnimationFrame(double milliseconds, void* page) {
  static_cast<Page*>(page)->animationFrame(milliseconds);
  return EM_FALSE;  // the page asks for the next one when it wants it
}

void onFrameTimer(void* page) { static_cast<Page*>(page)->frameTimerFired(); }
void onFirstFrameTimer(void* page) { static_cast<Page*>(page)->firstFrameTimerFired(); }
void onMirrorTimer(void* page) { static_cast<Page*>(page)->mirrorTimerFired(); }

}  // namespace

Page::Page(Stage& stage, int framesPerSecond, const char* canvasSelector)
    : stage_(stage),
      canvas_(canvasSelector),
      clock_(framesPerSecond),
      painter_(std::make_unique<render::HeadlessRenderer>()),
      mirror_(stage) {
  // Key hints only where there is a keyboard; a key pressed later shows it has one.
  stage_.setKeyboardAtHand(pageHasFinePointer() != 0);
}

Page::~Page() {
  listen(nullptr);
  if (timer_ != 0) emscripten_clear_timeout(timer_);
  if (mirrorTimer_ != 0) emscripten_clear_timeout(mirrorTimer_);
}

void Page::listen(Page* page) {
  const em_mouse_callback_func mouse = page ? onMouse : nullptr;
  emscripten_set_mousedown_callback(canvas_, page, EM_FALSE, mouse);
  // Released outside the canvas, a press still ends (off the pressed part: no tap).
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_FALSE, mouse);
  emscripten_set_mousemove_callback(canvas_, page, EM_FALSE, mouse);
  emscripten_set_mouseleave_callback(canvas_, page, EM_FALSE, mouse);
  emscripten_set_wheel_callback(canvas_, page, EM_FALSE, page ? onWheel : nullptr);
  const em_touch_callback_func touch = page ? onTouch : nullptr;
  emscripten_set_touchstart_callback(canvas_, page, EM_FALSE, touch);
  emscripten_set_touchmove_callback(canvas_, page, EM_FALSE, touch);
  emscripten_set_touchend_callback(canvas_, page, EM_FALSE, touch);
  emscripten_set_touchcancel_callback(canvas_, page, EM_FALSE, touch);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_FALSE, page ? onKeyDown : nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_FALSE, page ? onResize : nullptr);
}

void Page::start(std::function<void()> onFirstFrameShown) {
  onFirstFrameShown_ = std::move(onFirstFrameShown);
  listen(this);
  // The first frame is painted in a task of its own straight away, not on the next animation
  // frame: the browser shows it on its next display frame either way, and waiting for an
  // animation frame first (up to a display period) would put that wait before the paint
  // rather than beside it.
  timer_ = emscripten_set_timeout(onFirstFrameTimer, 0, this);
}

void Page::firstFrameTimerFired() {
  timer_ = 0;
  animationFrame(emscripten_get_now());
}

void Page::mirrorTimerFired() {
  mirrorTimer_ = 0;
  refreshMirror();
}

// The browser runs a whole frame of its own (style, layout, paint, commit) for every animation
// frame a page asks for, even one that changes nothing. The app draws 24 frames a second on a
// display of 60 or more, so between its frames the page waits on a timer and asks for a
// display frame only when its next frame is due.
void Page::askForFrame() {
  if (frameAsked_) return;
  if (timer_ != 0) {
    emscripten_clear_timeout(timer_);
    timer_ = 0;
  }
  frameAsked_ = true;
  emscripten_request_animation_frame(onAnimationFrame, this);
}

void Page::frameTimerFired() {
  timer_ = 0;
  askForFrame();
}

void Page::waitForNextFrame() {
  if (needsPaint_ || layoutChanged_) {
    askForFrame();
    return;
  }
  // A timer until the next frame is due, then the display frame after it.
  const double now = emscripten_get_now();
  const double wait = clock_.secondsUntilNext((now + kEarlyMs) / 1000.0) * 1000.0;
  if (wait <= 0) {
    askForFrame();
    return;
  }
  timer_ = emscripten_set_timeout(onFrameTimer, wait, this);
}

Point Page::toStage(float cssX, float cssY) const {
  const Rect area = render::stageArea(cssSize_);
  if (area.empty()) return {-1, -1};
  const float unit = stageSize().w / area.w;
  return {(cssX - area.x) * unit, (cssY - area.y) * unit};
}

void Page::press(float cssX, float cssY, PointerButton button) {
  stage_.pointer().press(toStage(cssX, cssY), button);
  needsPaint_ = true;
  inputSinceMirror_ = true;
  askForFrame();
}

void Page::release(float cssX, float cssY, PointerButton button) {
  stage_.pointer().release(toStage(cssX, cssY), button);
  needsPaint_ = true;
  inputSinceMirror_ = true;
  askForFrame();
}

void Page::moveTo(float cssX, float cssY) {
  stage_.pointer().moveTo(toStage(cssX, cssY));
  needsPaint_ = true;
  askForFrame();
}

void Page::leave() {
  stage_.pointer().leave();
  needsPaint_ = true;
  askForFrame();
}

void Page::scroll(float cssX, float cssY, float cssDy) {
  const Rect area = render::stageArea(cssSize_);
  if (area.empty()) return;
  // The page moves as far as the wheel asks, in the stage's own units.
  if (stage_.scrollAt(toStage(cssX, cssY), cssDy * stageSize().w / area.w)) {
    needsPaint_ = true;
    inputSinceMirror_ = true;
    askForFrame();
  }
}

namespace {

/// Whether Tab (Shift+Tab: backwards) would wrap from the app's last control to its first: in
/// a page it leaves the app instead, for the browser's own controls.
bool tabLeavesApp(Stage& stage, KeyModifiers modifiers) {
  const std::optional<Control> at = stage.focus().currentControl();
  if (!at) return false;
  std::vector<Control> walk = reachableControls(stage);
  sortInReadingOrder(walk);
  if (walk.empty()) return false;
  const Control& end = modifiers.shift ? walk.front() : walk.back();
  return end.object == at->object && end.area == at->area;
}

}  // namespace

bool Page::key(const char* sdlName, KeyModifiers modifiers) {
  if (!stage_.keyboardAtHand()) {
    // The first key on a touch screen: its hints show from now on, whatever the key does.
    stage_.setKeyboardAtHand(true);
    needsPaint_ = true;
    askForFrame();
  }
  if (std::string_view(sdlName) == "Tab" && !modifiers.ctrl && tabLeavesApp(stage_, modifiers)) {
    stage_.focus().clear();
    needsPaint_ = true;
    askForFrame();
    return false;  // the browser moves on
  }
  if (std::string_view(sdlName) == "Tab") focusCanvas(canvas_);
  switch (pressKey(stage_, sdlName, modifiers)) {
    case KeyOutcome::Handled:
      needsPaint_ = true;
      askForFrame();
      // At once, so that the page's focus is on the focused control's button before the
      // next key.
      inputSinceMirror_ = true;
      refreshMirror();
      return true;
    case KeyOutcome::ToggleFullScreen:
      toggleFullScreen();
      return true;
    case KeyOutcome::Quit:  // a page is closed by its browser, not by the app
    case KeyOutcome::Ignored:
      break;
  }
  return false;
}

void Page::animationFrame(double /*milliseconds*/) {
  frameAsked_ = false;
  // Paced by the clock's time, not the frame's: a browser may time a frame it runs at once
  // (after the timer) at its last display refresh, before the app's frame was due.
  const int due = clock_.framesDue((emscripten_get_now() + kEarlyMs) / 1000.0);
  for (int i = 0; i < due; ++i) stage_.tick();
  // A screen that opened or closed may have changed the stage's shape: the canvas is fitted anew.
  const Size stage = stageSize();
  if (stage.w != fittedStage_.w || stage.h != fittedStage_.h) layoutChanged_ = true;
  const bool repaint = layoutChanged_ || due > 0 || needsPaint_;
  if (layoutChanged_) {
    fitCanvas();
    inputSinceMirror_ = true;
  }
  if (repaint) {
    paint();
    if (framesDrawn_++ == 0) {
      markFirstFrame();
      // The screen reader's buttons for the first frame are made in a task of their own (the
      // page's first walk of the controls), so that the frame's task ends sooner and the
      // browser may show it before them; before what the app's start leaves for after the
      // first frame (its sound).
      if (mirrorTimer_ == 0) mirrorTimer_ = emscripten_set_timeout(onMirrorTimer, 0, this);
      if (onFirstFrameShown_) std::exchange(onFirstFrameShown_, nullptr)();
    } else {
      refreshMirror();
    }
  }
  waitForNextFrame();
}

void Page::refreshMirror() {
  mirror_.refresh(render::stageArea(cssSize_), std::exchange(inputSinceMirror_, false));
}

bool Page::pressMirrored(int index) {
  if (!mirror_.press(index)) {
    inputSinceMirror_ = true;  // the page's buttons are behind: show them as they are
    askForFrame();
    return false;
  }
  needsPaint_ = true;
  inputSinceMirror_ = true;
  refreshMirror();
  askForFrame();
  return true;
}

bool Page::focusMirrored(int index) {
  if (!mirror_.focused(index)) return false;
  needsPaint_ = true;
  askForFrame();
  return true;
}

void Page::fitCanvas() {
  layoutChanged_ = false;
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(canvas_, &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int w = static_cast<int>(std::lround(cssW * ratio));
  const int h = static_cast<int>(std::lround(cssH * ratio));
  cssSize_ = {static_cast<float>(cssW), static_cast<float>(cssH)};
  // The screens are laid out for the page's size in CSS px (a phone turned over gets the
  // other shape), then painted at its device pixels.
  setStageShape(shapeFor(cssSize_));
  // Setting its size clears the canvas (to black: its context is opaque), so the bars beside
  // the stage need no painting of their own.
  emscripten_set_canvas_element_size(canvas_, w, h);
  const Rect area = render::stageArea({static_cast<float>(w), static_cast<float>(h)});
  fittedStage_ = stageSize();
  const float scale = area.w / fittedStage_.w;
  if (scale <= 0) {
    stagePixels_ = {};
    return;
  }
  painter_->setScale(scale);
  const render::PixelRect size = render::HeadlessRenderer::sizeFor(scale);
  stagePixels_ = {static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)), size.w,
                  size.h};
}

void Page::paint() {
  needsPaint_ = false;
  if (stagePixels_.empty()) return;
  // Only what changed since the frame on the canvas is painted and put there: a running drill
  // changes its clock and little else. The pixels are in ImageData's byte order already
  // (render/pixel_buffer.h).
  static_assert(render::kRedShift == 0 && render::kBlueShift == 16, "a canvas's ImageData holds R, G, B, A");
  const std::vector<render::PixelRect>& changed = painter_->renderChanges(stage_);
  const render::PixelBuffer& pixels = painter_->pixels();
  for (const render::PixelRect& r : changed) {
    putPixels(canvas_, pixels.row(0), pixels.width(), pixels.height(), stagePixels_.x, stagePixels_.y, r.x,
              r.y, r.w, r.h);
  }
}

}  // namespace gn::web
