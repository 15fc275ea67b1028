#pragma once
// Real presses on the app's window through the X server's XTEST extension, aimed at stage
// points, and the stage points of the app's parts as its headless console answers them: how
// the window benchmarks walk the app as a user does.

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Last: X11's headers define macros (Success, None) that the app's names would meet.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
// clang-format on

namespace gn::bench {

struct StagePoint {
  double x, y;
};

/// Real presses through the X server's XTEST extension, aimed in a window's stage coordinates.
class Presser {
 public:
  Presser() : display_(XOpenDisplay(nullptr)) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (display_ == nullptr || !XTestQueryExtension(display_, &event, &error, &major, &minor))
      throw std::runtime_error("no X display with the XTEST extension");
  }
  ~Presser() { XCloseDisplay(display_); }
  Presser(const Presser&) = delete;
  Presser& operator=(const Presser&) = delete;

  /// Waits up to 10 s for a top-level window titled `title` and aims at it from then on.
  bool findWindow(const std::string& title) {
    for (int i = 0; i < 500; ++i) {
      if (locate(title)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  /// Presses and releases the left button at the stage point `at`; answers the press's time.
  std::chrono::steady_clock::time_point press(StagePoint at) {
    // The window letterboxes the 1280×720 stage.
    const double scale = std::min(width_ / 1280.0, height_ / 720.0);
    const int sx = left_ + static_cast<int>((width_ - 1280 * scale) / 2 + at.x * scale);
    const int sy = top_ + static_cast<int>((height_ - 720 * scale) / 2 + at.y * scale);
    XTestFakeMotionEvent(display_, -1, sx, sy, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the pointer is there first, as a hand's is
    const auto pressed = std::chrono::steady_clock::now();
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
    return pressed;
  }

 private:
  bool locate(const std::string& title) {
    Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      XWindowAttributes attributes{};
      if (XFetchName(display_, children[i], &name) && name != nullptr && title == name &&
          XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable) {
        Window ignored = 0;
        XTranslateCoordinates(display_, children[i], root, 0, 0, &left_, &top_, &ignored);
        width_ = attributes.width;
        height_ = attributes.height;
        found = true;
      }
      if (name != nullptr) XFree(name);
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  Display* display_;
  int left_ = 0, top_ = 0, width_ = 1280, height_ = 720;
};

/// The centres of `parts` (paths as the console names them), each tapped in turn with a few
/// frames between, as the headless app `app` answers their bounds: the stage points a user
/// presses to walk the same way. Fewer points than parts when one was not found.
inline std::vector<StagePoint> partCentres(const std::filesystem::path& app,
                                           const std::vector<std::string>& parts) {
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("gn_bench_path." + std::to_string(getpid()) + ".cmd");
  {
    std::ofstream commands(script);
    commands << "start\n";
    for (const std::string& part : parts) commands << "bounds " << part << "\ntap " << part << "\nstep 10\n";
    commands << "quit\n";
  }
  const std::string command = app.string() + " --script " + script.string();
  std::vector<StagePoint> points;
  if (FILE* out = popen(command.c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, out) != nullptr) {
      double x = 0, y = 0, w = 0, h = 0;
      if (std::sscanf(line, "= %lf %lf %lf %lf", &x, &y, &w, &h) == 4)
        points.push_back({x + w / 2, y + h / 2});
    }
    pclose(out);
  }
  std::filesystem::remove(script);
  return points;
}

/// The parts on the way from the shell to the Spanish section of the staff track: the shell's
/// load button, the track, the language.
inline const std::vector<std::string>& pathToSection() {
  static const std::vector<std::string> parts{"button_1", "contentLoader/ContentRoot/btn_zoom_esp",
                                              "contentLoader/ContentRoot/btn_esp"};
  return parts;
}

}  // namespace gn::bench
