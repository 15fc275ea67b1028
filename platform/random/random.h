#pragma once
// The source of uniform random reals u with 0 <= u < 1. Each run of the app has one of its own
// (the run's services make it, services/services.h); the app never seeds it, but the console
// and the soak test may, and tests and the console may queue exact values, which are handed
// out first, in order.

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "alive/alive_chain.h"

namespace gn::random {

/// The random source of one run. While it lives, the one `uniform()` draws from (the newest
/// alive, when a test makes a second).
class Source {
 public:
  Source();
  ~Source();
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  /// The next u, 0 <= u < 1: the first value queued, else a draw of the generator.
  double uniform();
  /// Queues values to be returned before the generator is asked again.
  void queue(const std::vector<double>& values);
  /// Reseeds the generator (for reproducible runs of the console and the soak test).
  void seed(std::uint64_t value);

 private:
  std::mt19937_64 engine_;
  std::deque<double> queued_;
  // Last: out of the chain of those alive before the rest of it goes.
  alive::AliveChain<Source>::Link alive_;
};

/// The next u, 0 <= u < 1, of the run's source. Without a run (tools and tests that run no
/// app) a draw of a generator seeded by the system, which nothing queues to or seeds.
double uniform();

}  // namespace gn::random
