#pragma once
// The debug trace: plain lines of text, written the moment they happen, with no levels
// and no time stamps. By default each line goes to standard output.

#include <functional>
#include <string_view>

namespace gn::trace {

using Sink = std::function<void(std::string_view line)>;

/// Writes one line to the trace.
void write(std::string_view line);

/// Sends every later line to `sink` instead (an empty sink restores standard output).
/// Returns the sink that was in place.
Sink setSink(Sink sink);

}  // namespace gn::trace
