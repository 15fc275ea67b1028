#include "window/x_shm_surface.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdlib>
#include <string_view>

// Last: X11's headers define macros (Success, None) that the app's names would meet.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
// clang-format on

namespace gn::window {
namespace {

/// Shared memory works only with a server on this machine: DISPLAY ":N" or "unix:N".
bool localServer() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr) return false;
  const std::string_view name = display;
  return name.starts_with(':') || name.starts_with("unix:");
}

bool attachFailed = false;
int noteAttachError(Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

}  // namespace

struct XShmSurface::X {
  Display* display = nullptr;
  ::Window window = 0;
  GC gc = nullptr;
  XShmSegmentInfo segment{.shmseg = 0, .shmid = -1, .shmaddr = nullptr, .readOnly = False};
  XImage* image = nullptr;
  bool attached = false;
  int completion = 0;  ///< the event type of the server's word that a present was read

  ~X() {
    if (attached) XShmDetach(display, &segment);
    if (image != nullptr) XDestroyImage(image);  // the shared memory is not the image's to free
    if (segment.shmaddr != nullptr) shmdt(segment.shmaddr);
    if (gc != nullptr) XFreeGC(display, gc);
    if (display != nullptr) XCloseDisplay(display);
  }
};

std::unique_ptr<XShmSurface> XShmSurface::open(SDL_Window* window, int width, int height) {
  if (width <= 0 || height <= 0 || !localServer()) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto x = std::make_unique<X>();
  x->display = XOpenDisplay(nullptr);
  if (x->display == nullptr || !XShmQueryExtension(x->display)) return nullptr;
  x->window = info.info.x11.window;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(x->display, x->window, &attributes)) return nullptr;
  const Visual* visual = attributes.visual;
  if (visual == nullptr || visual->c_class != TrueColor || visual->red_mask != 0xFF0000 ||
      visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
    return nullptr;
  x->image =
      XShmCreateImage(x->display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                      nullptr, &x->segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // The stage's words as they are: 32 bits a pixel, in this machine's (little-endian) order.
  if (x->image == nullptr || x->image->bits_per_pixel != 32 || x->image->byte_order != LSBFirst ||
      x->image->bytes_per_line % 4 != 0)
    return nullptr;
  const auto bytes = static_cast<std::size_t>(x->image->bytes_per_line) * static_cast<std::size_t>(height);
  x->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (x->segment.shmid < 0) return nullptr;
  void* memory = shmat(x->segment.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(x->segment.shmid, IPC_RMID, nullptr);
    return nullptr;
  }
  x->segment.shmaddr = x->image->data = static_cast<char*>(memory);
  // A server that cannot reach the memory (in another container, say) answers with an error.
  attachFailed = false;
  const XErrorHandler before = XSetErrorHandler(noteAttachError);
  x->attached = XShmAttach(x->display, &x->segment) != 0;
  XSync(x->display, False);
  XSetErrorHandler(before);
  // Both ends have it now: the memory goes when the last lets go.
  shmctl(x->segment.shmid, IPC_RMID, nullptr);
  if (!x->attached || attachFailed) {
    x->attached = false;
    return nullptr;
  }
  x->gc = XCreateGC(x->display, x->window, 0, nullptr);
  if (x->gc == nullptr) return nullptr;
  x->completion = XShmGetEventBase(x->display) + ShmCompletion;
  return std::unique_ptr<XShmSurface>(new XShmSurface(std::move(x), width, height));
}

XShmSurface::XShmSurface(std::unique_ptr<X> x, int width, int height)
    : x_(std::move(x)),
      width_(width),
      height_(height),
      pixels_(reinterpret_cast<std::uint32_t*>(x_->image->data)),
      stride_(x_->image->bytes_per_line / 4) {}

XShmSurface::~XShmSurface() { waitUntilRead(); }

void XShmSurface::present(std::span<const render::PixelRect> rects) {
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const render::PixelRect& r = rects[i];
    // Only the last rectangle asks the server to say when it has read it.
    XShmPutImage(x_->display, x_->window, x_->gc, x_->image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                 static_cast<unsigned>(r.h), i + 1 == rects.size() ? True : False);
  }
  if (rects.empty()) return;
  XFlush(x_->display);
  reading_ = true;
}

void XShmSurface::waitUntilRead() {
  if (!reading_) return;
  reading_ = false;
  // Long come, as a rule. A server that does not answer within a few frames is not waited
  // for any longer: a torn frame is better than a window that stops.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  XEvent event;
  while (!XCheckTypedEvent(x_->display, x_->completion, &event)) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
    pollfd connection{ConnectionNumber(x_->display), POLLIN, 0};
    if (left.count() <= 0 || poll(&connection, 1, static_cast<int>(left.count()) + 1) <= 0) return;
  }
}

}  // namespace gn::window
