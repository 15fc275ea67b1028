// Prints the icons an X11 window offers to task bars (_NET_WM_ICON): one "WIDTH HEIGHT
// CENTRE-ALPHA CORNER-ALPHA" line per image. Exits 1 when the window has none.
//
//   window_icon_probe WINDOW_ID

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_icon_probe WINDOW_ID\n");
    return 2;
  }
  const unsigned long window = std::strtoul(argv[1], nullptr, 0);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_icon_probe: cannot open the X display\n");
    return 2;
  }
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0,
                                        1L << 24, False, XA_CARDINAL, &type, &format, &count, &after, &data);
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
  XCloseDisplay(display);
  return images > 0 ? 0 : 1;
}
