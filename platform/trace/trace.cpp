/*
 * Sends each trace line to the newest living run's sink; without a run, or with an empty sink, to
 * standard output with a newline added and flushed at once.
 */
#include "trace/trace.h"

#include <cstdio>
#include <utility>

namespace gn::trace {
namespace {

constinit alive::AliveChain<RunTrace> runTraces;

}  // namespace

RunTrace::RunTrace() : alive_(runTraces, *this) {}

RunTrace::~RunTrace() = default;

Sink RunTrace::setSink(Sink sink) { return std::exchange(sink_, std::move(sink)); }

void write(std::string_view line) {
  if (RunTrace* run = runTraces.newest(); run != nullptr && run->sink_) {
    run->sink_(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace gn::trace
