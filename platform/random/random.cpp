/*
 * Serves numbers from one process-wide source: queued values go out first, in order, then a 64-bit
 * Mersenne Twister takes over.
 */
#include "random/random.h"

#include <deque>
#include <random>

namespace gn::random {
namespace {

struct Source {
  std::mt19937_64 engine{std::random_device{}()};
  std::uniform_real_distribution<double> unit{0.0, 1.0};
  std::deque<double> queued;
};

Source& source() {
  // Built on first use, which is when the engine takes its seed from std::random_device.
  static Source s;
  return s;
}

}  // namespace

double uniform() {
  Source& s = source();
  if (!s.queued.empty()) {
    const double u = s.queued.front();
    s.queued.pop_front();
    return u;
  }
  double u = s.unit(s.engine);
  // uniform_real_distribution may round up to 1.0 on some libraries; keep u below 1.
  if (u >= 1.0) u = 0.0;
  return u;
}

void queue(const std::vector<double>& values) {
  for (double v : values) source().queued.push_back(v);
}

void clearQueue() { source().queued.clear(); }

// Queued values survive a reseed and still go out first.
void seed(std::uint64_t value) { source().engine.seed(value); }

}  // namespace gn::random
