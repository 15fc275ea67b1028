// Prints the icons an X11 window offers to task bars (_NET_WM_ICON): one "WIDTH HEIGHT
// CENTRE-ALPHA CORNER-ALPHA" line per image. A window may show before it has its icon (the app
// sets it once its first frame is on screen), so the probe waits for the property to come, up
// to 30 s. Exits 1 when the window has none by then.
//
//   window_icon_probe WINDOW_ID

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr auto kWaitForIcon = std::chrono::seconds(30);

/// Prints the window's icons; answers how many there are (0 while it has none).
int printIcons(Display* display, Window window, Atom icons) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, icons, 0, 1L << 24, False, XA_CARDINAL, &type,
                                        &format, &count, &after, &data);
  int images = 0;
  if (status == Success && data != nullptr && format == 32) {
    // Format 32 comes as longs: width, height, then width × height ARGB pixels, repeated.
    const auto* words = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i + 2 <= count;) {
      const unsigned long w = words[i], h = words[i + 1];
      if (w == 0 || h == 0 || i + 2 + w * h > count) break;
      const unsigned long* pixels = words + i + 2;
      std::printf("%lu %lu %lu %lu\n", w, h, (pixels[(h / 2) * w + w / 2] >> 24) & 0xff,
                  (pixels[0] >> 24) & 0xff);
      ++images;
      i += 2 + w * h;
    }
  }
  if (data != nullptr) XFree(data);
  return images;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_icon_probe WINDOW_ID\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_icon_probe: cannot open the X display\n");
    return 2;
  }
  const Atom icons = XInternAtom(display, "_NET_WM_ICON", False);
  // Told of every change to the window's properties from here on, so none between the first
  // look and the wait is missed.
  XSelectInput(display, window, PropertyChangeMask);
  XSync(display, False);
  const auto deadline = std::chrono::steady_clock::now() + kWaitForIcon;
  int images = printIcons(display, window, icons);
  while (images == 0) {
    bool changed = false;
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      changed = changed || (event.type == PropertyNotify && event.xproperty.atom == icons);
    }
    if (changed) {
      images = printIcons(display, window, icons);
      continue;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()));
  }
  XCloseDisplay(display);
  return images > 0 ? 0 : 1;
}
