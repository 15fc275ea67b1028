/*
 * Draws from the newest living `Source`, or from a separate generator when there is none. Queued
 * values come out unchanged and leave the engine where it was.
 */
#include "random/random.h"

namespace gn::random {
namespace {

// Initialised at compile time, so it is ready even for a `Source` made during static
// initialisation.
constinit alive::AliveChain<Source> sources;

double draw(std::mt19937_64& engine) {
  std::uniform_real_distribution<double> unit{0.0, 1.0};
  double u = unit(engine);
  // uniform_real_distribution may round up to 1.0 on some libraries; keep u below 1.
  if (u >= 1.0) u = 0.0;
  return u;
}

}  // namespace

Source::Source() : engine_(std::random_device{}()), alive_(sources, *this) {}

Source::~Source() = default;

double Source::uniform() {
  if (!queued_.empty()) {
    const double u = queued_.front();
    queued_.pop_front();
    return u;
  }
  return draw(engine_);
}

void Source::queue(const std::vector<double>& values) {
  queued_.insert(queued_.end(), values.begin(), values.end());
}

// Values already queued still come out before the new sequence starts.
void Source::seed(std::uint64_t value) { engine_.seed(value); }

double uniform() {
  if (Source* run = sources.newest()) return run->uniform();
  static std::mt19937_64 withoutARun{std::random_device{}()};
  return draw(withoutARun);
}

}  // namespace gn::random
