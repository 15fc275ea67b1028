#pragma once
// The window's pixels in memory shared with the X server (MIT-SHM) on a connection of the
// window's own, presented without waiting for the server. SDL's own window surface waits
// for a reply from the server after every present (XSync), a round trip each frame; here a
// present only sends the changed rectangles, and the server's word that it has read them
// (its completion event) is looked for before the pixels are painted again, by which time
// it has long come. Only for a local X server that offers MIT-SHM and a 32-bit TrueColor
// window whose words are the stage's own (0xXXRRGGBB): elsewhere the window keeps SDL's
// surface.

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "render/pixel_buffer.h"

struct SDL_Window;

namespace gn::window {

class XShmSurface {
 public:
  /// Pixels of `width`×`height` for `window`, or null where this way is not open (not X11, a
  /// remote or older server, another pixel format) or the memory cannot be shared.
  static std::unique_ptr<XShmSurface> open(SDL_Window* window, int width, int height);
  /// The part of `open` that needs no window, for any thread: the connection and the memory,
  /// its pages supplied at once. Null where this way is not open.
  static std::unique_ptr<XShmSurface> prepare(int width, int height);
  /// The same for a window whose size depends on the screen: `sizeFor` answers it for the
  /// screen's usable area (its work area where the desktop names one), as SDL will see it.
  static std::unique_ptr<XShmSurface> prepareForScreen(std::pair<int, int> (*sizeFor)(int width, int height));
  /// The rest, on the thread that goes on with it: the server takes the memory for `window`.
  /// False where it cannot (the surface is of no use then).
  [[nodiscard]] bool bind(SDL_Window* window);
  ~XShmSurface();
  XShmSurface(const XShmSurface&) = delete;
  XShmSurface& operator=(const XShmSurface&) = delete;

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  /// The pixels, `stride()` words a row.
  [[nodiscard]] std::uint32_t* pixels() const { return pixels_; }
  [[nodiscard]] int stride() const { return stride_; }

  /// Sends `rects` of the pixels to the window. Nothing waits for the server.
  void present(std::span<const render::PixelRect> rects);
  /// Waits, if it has not come yet, for the server's word that it has read the last present:
  /// call before painting the pixels again.
  void waitUntilRead();

 private:
  struct X;
  XShmSurface(std::unique_ptr<X> x, int width, int height);
  static std::unique_ptr<XShmSurface> prepareForScreen(std::pair<int, int> (*sizeFor)(int, int), int width,
                                                       int height);

  std::unique_ptr<X> x_;
  int width_, height_;
  std::uint32_t* pixels_ = nullptr;
  int stride_ = 0;
  bool reading_ = false;  ///< a present the server has not confirmed yet
};

}  // namespace gn::window
