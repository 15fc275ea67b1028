#pragma once
// The debug trace: plain lines of text, written the moment they happen, with no levels
// and no time stamps. Each run of the app says where its lines go (the run's services make
// its `RunTrace`, services/services.h); by default, and without a run, to standard output.

#include <functional>
#include <string_view>

#include "alive/alive_chain.h"

namespace gn::trace {

using Sink = std::function<void(std::string_view line)>;

/// Writes one line to the trace of the run in force.
void write(std::string_view line);

/// Where the lines of one run go. While it lives, the one `write` writes to (the newest
/// alive, when a test makes a second).
class RunTrace {
 public:
  RunTrace();
  ~RunTrace();
  RunTrace(const RunTrace&) = delete;
  RunTrace& operator=(const RunTrace&) = delete;

  /// Sends every later line of the run to `sink` instead (an empty sink restores standard
  /// output). Returns the sink that was in place.
  Sink setSink(Sink sink);

 private:
  friend void write(std::string_view line);
  Sink sink_;
  // Last: out of the chain of those alive before the rest of it goes.
  alive::AliveChain<RunTrace>::Link alive_;
};

}  // namespace gn::trace
