/*
 * Passes each line to one shared sink, or to standard output while that is empty.
 */
#include "trace/trace.h"

#include <cstdio>
#include <utility>

namespace gn::trace {
namespace {

// Built on first use, so static initialisers can already trace.
Sink& currentSink() {
  static Sink sink;
  return sink;
}

}  // namespace

void write(std::string_view line) {
  if (const Sink& sink = currentSink()) {
    sink(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Keeps lines from being lost in a buffer on a crash.
  std::fflush(stdout);
}

Sink setSink(Sink sink) { return std::exchange(currentSink(), std::move(sink)); }

}  // namespace gn::trace
