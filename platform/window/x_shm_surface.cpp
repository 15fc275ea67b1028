#include "window/x_shm_surface.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <tuple>

// Last: X11's headers define macros (Success, None) that the app's names would meet.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xatom.h>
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

/// The first screen's area less what the desktop keeps for itself (_NET_WORKAREA), as SDL
/// answers it for its display 0 on a single screen.
std::pair<int, int> usableArea(Display* display) {
  const int screen = DefaultScreen(display);
  int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
  const Atom workArea = XInternAtom(display, "_NET_WORKAREA", True);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  if (workArea != 0 &&
      XGetWindowProperty(display, RootWindow(display, screen), workArea, 0, 4, False, XA_CARDINAL, &type,
                         &format, &items, &left, &data) == Success &&
      data != nullptr && format == 32 && items >= 4) {
    const long* area = reinterpret_cast<const long*>(data);
    const long right = std::min<long>(width, area[0] + area[2]),
               bottom = std::min<long>(height, area[1] + area[3]);
    width = static_cast<int>(right - std::max<long>(0, area[0]));
    height = static_cast<int>(bottom - std::max<long>(0, area[1]));
  }
  if (data != nullptr) XFree(data);
  return {width, height};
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
    if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);  // never handed to the server
    if (gc != nullptr) XFreeGC(display, gc);
    if (display != nullptr) XCloseDisplay(display);
  }
};

std::unique_ptr<XShmSurface> XShmSurface::open(SDL_Window* window, int width, int height) {
  std::unique_ptr<XShmSurface> surface = prepare(width, height);
  return surface && surface->bind(window) ? std::move(surface) : nullptr;
}

std::unique_ptr<XShmSurface> XShmSurface::prepare(int width, int height) {
  return prepareForScreen(nullptr, width, height);
}

std::unique_ptr<XShmSurface> XShmSurface::prepareForScreen(std::pair<int, int> (*sizeFor)(int, int)) {
  return prepareForScreen(sizeFor, 0, 0);
}

std::unique_ptr<XShmSurface> XShmSurface::prepareForScreen(std::pair<int, int> (*sizeFor)(int, int),
                                                           int width, int height) {
  if (!localServer()) return nullptr;
  auto x = std::make_unique<X>();
  x->display = XOpenDisplay(nullptr);
  if (x->display == nullptr || !XShmQueryExtension(x->display)) return nullptr;
  if (sizeFor != nullptr) {
    const auto [usableW, usableH] = usableArea(x->display);
    std::tie(width, height) = sizeFor(usableW, usableH);
  }
  if (width <= 0 || height <= 0) return nullptr;
  const int screen = DefaultScreen(x->display);
  Visual* visual = DefaultVisual(x->display, screen);
  if (visual == nullptr || visual->c_class != TrueColor || visual->red_mask != 0xFF0000 ||
      visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
    return nullptr;
  x->image =
      XShmCreateImage(x->display, visual, static_cast<unsigned>(DefaultDepth(x->display, screen)), ZPixmap,
                      nullptr, &x->segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // The stage's words as they are: 32 bits a pixel, in this machine's (little-endian) order.
  if (x->image == nullptr || x->image->bits_per_pixel != 32 || x->image->byte_order != LSBFirst ||
      x->image->bytes_per_line % 4 != 0)
    return nullptr;
  const auto bytes = static_cast<std::size_t>(x->image->bytes_per_line) * static_cast<std::size_t>(height);
  x->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (x->segment.shmid < 0) return nullptr;
  void* memory = shmat(x->segment.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) return nullptr;
  x->segment.shmaddr = x->image->data = static_cast<char*>(memory);
#ifdef MADV_POPULATE_WRITE
  // Every page now, here, rather than one fault at a time while the first frame is painted.
  (void)madvise(memory, bytes, MADV_POPULATE_WRITE);
#endif
  return std::unique_ptr<XShmSurface>(new XShmSurface(std::move(x), width, height));
}

bool XShmSurface::bind(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  x_->window = info.info.x11.window;
  // SDL gave the window the screen's default visual, the one the image was made for, when
  // it tells this format (asking the server would cost two round trips before the first frame).
  if (SDL_GetWindowPixelFormat(window) != SDL_PIXELFORMAT_RGB888 || x_->image->depth != 24) return false;
  // A server that cannot reach the memory (in another container, say) answers with an error.
  attachFailed = false;
  const XErrorHandler before = XSetErrorHandler(noteAttachError);
  x_->attached = XShmAttach(x_->display, &x_->segment) != 0;
  XSync(x_->display, False);
  XSetErrorHandler(before);
  // Both ends have it now: the memory goes when the last lets go.
  shmctl(x_->segment.shmid, IPC_RMID, nullptr);
  x_->segment.shmid = -1;
  if (!x_->attached || attachFailed) {
    x_->attached = false;
    return false;
  }
  x_->gc = XCreateGC(x_->display, x_->window, 0, nullptr);
  if (x_->gc == nullptr) return false;
  x_->completion = XShmGetEventBase(x_->display) + ShmCompletion;
  return true;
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
