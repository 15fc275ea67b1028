#pragma once
// The source of uniform random reals u with 0 <= u < 1. The app never seeds it; tests and
// the console may queue exact values, which are handed out first, in order.

#include <cstdint>
#include <vector>

namespace gn::random {

/// The next u, 0 <= u < 1.
double uniform();

/// Queues values to be returned before the generator is asked again.
void queue(const std::vector<double>& values);
/// Drops queued values.
void clearQueue();
/// Reseeds the generator (for reproducible runs of the console and the soak test).
void seed(std::uint64_t value);

}  // namespace gn::random
