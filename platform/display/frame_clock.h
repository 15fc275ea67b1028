#pragma once
// Fixed-rate pacing of display frames: tells how many frames are due at a given time, so
// the front end runs the engine at the build's frame rate whatever the drawing costs.

#include <cmath>

namespace gn {

class FrameClock {
 public:
  explicit FrameClock(int framesPerSecond) : period_(1.0 / framesPerSecond) {}

  /// Frames due at `nowSeconds` since the last call (at most `maxCatchUp`, so a stall does
  /// not turn into a burst).
  int framesDue(double nowSeconds, int maxCatchUp = 4) {
    if (next_ < 0) next_ = nowSeconds;
    int due = 0;
    while (nowSeconds >= next_ && due < maxCatchUp) {
      next_ += period_;
      ++due;
    }
    if (nowSeconds >= next_) next_ = nowSeconds + period_;
    return due;
  }
  /// Seconds from `nowSeconds` until the next frame is due.
  [[nodiscard]] double secondsUntilNext(double nowSeconds) const {
    return next_ < 0 ? 0 : (next_ > nowSeconds ? next_ - nowSeconds : 0);
  }
  [[nodiscard]] double period() const { return period_; }

  /// When the next frame is due (`nowSeconds` before the first call to `framesDue`).
  [[nodiscard]] double nextDue(double nowSeconds) const { return next_ < 0 ? nowSeconds : next_; }
  /// Frames that have come due by `nowSeconds` and are not yet taken, however many.
  [[nodiscard]] long framesPassed(double nowSeconds) const {
    if (next_ < 0 || nowSeconds < next_) return 0;
    return static_cast<long>(std::floor((nowSeconds - next_) / period_)) + 1;
  }
  /// Takes `frames` due frames without running them (a front end slept through frames in
  /// which nothing changed); the frames keep their times.
  void skip(long frames) {
    if (next_ >= 0 && frames > 0) next_ += static_cast<double>(frames) * period_;
  }

 private:
  double period_;
  double next_ = -1;
};

}  // namespace gn
