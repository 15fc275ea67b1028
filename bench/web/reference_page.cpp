// The reference for the site's benchmarks: the least a WebAssembly page does to show a
// 1280×720 picture on a canvas that fills the page, at the device's pixel ratio, and to keep
// showing it at 24 frames a second. Built with the same compiler and flags as the app, loaded
// and timed by web_bench.mjs in the same run, so the app's figures read as ratios to it.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint32_t> pixels;
double nextFrame = -1;
bool shown = false;

// clang-format off
EM_JS(void, show, (const void* rgba, int w, int h), {
  const canvas = document.getElementById('stage');
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
  canvas.getContext('2d', { alpha: false }).putImageData(new ImageData(pixels, w, h), 0, 0);
});
EM_JS(void, markFirstFrame, (), { performance.mark('gn-first-frame'); });
// clang-format on

EM_BOOL frame(double milliseconds, void*) {
  if (nextFrame >= 0 && milliseconds < nextFrame) return EM_TRUE;
  nextFrame = (nextFrame < 0 ? milliseconds : nextFrame) + 1000.0 / 24;
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size("#stage", &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  const double scale = std::fmin(cssW * ratio / 1280, cssH * ratio / 720);
  const int w = static_cast<int>(std::lround(1280 * scale));
  const int h = static_cast<int>(std::lround(720 * scale));
  emscripten_set_canvas_element_size("#stage", w, h);
  pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF2A4450u);
  show(pixels.data(), w, h);
  if (!shown) {
    shown = true;
    markFirstFrame();
  }
  return EM_TRUE;
}

}  // namespace

int main() {
  emscripten_request_animation_frame_loop(frame, nullptr);
  return 0;
}
