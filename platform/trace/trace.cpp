#include "trace/trace.h"

#include <cstdio>
#include <utility>

namespace gn::trace {
namespace {

RunTrace* newestAlive = nullptr;

}  // namespace

RunTrace::RunTrace() : previous_(newestAlive) { newestAlive = this; }

RunTrace::~RunTrace() {
  // Out of the chain of those alive, wherever it stands in it.
  if (newestAlive == this) {
    newestAlive = previous_;
  } else {
    for (RunTrace* t = newestAlive; t != nullptr; t = t->previous_) {
      if (t->previous_ == this) t->previous_ = previous_;
    }
  }
}

Sink RunTrace::setSink(Sink sink) { return std::exchange(sink_, std::move(sink)); }

void write(std::string_view line) {
  if (newestAlive != nullptr && newestAlive->sink_) {
    newestAlive->sink_(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace gn::trace
