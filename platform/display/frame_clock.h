#pragma once
// Fixed-rate pacing of display frames: tells how many frames are due at a given time, so
// the front end runs the engine at the build's frame rate whatever the drawing costs.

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

 private:
  double period_;
  double next_ = -1;
};

}  // namespace gn
