#pragma once
// The headless console's input and output as files: what makes a run unable to do its job
// even though every command in it went well (input that is a folder or fails part-way,
// output that could not be written), so that the run says so and ends with kUsageStatus
// instead of passing for a success.

#include <iosfwd>
#include <optional>
#include <string>

namespace gn::shell {

/// Puts /dev/null in place of a standard stream that the app was started without, before
/// anything opens a file: the file would get that descriptor, and console output would be
/// written into it (or commands read from it). Call first thing in main.
void holdStandardStreams();

/// Why the console cannot read its commands from the script at `path` (or from standard
/// input when `path` is null) before it starts, or null when it can try.
std::optional<std::string> inputRefusal(const std::optional<std::string>& path);

/// Whether reading `in` stopped on an error rather than at the end of the input.
bool readFailed(const std::istream& in);

/// Flushes standard output; true when any of it could not be written (a full disk, a
/// closed descriptor, a pipe nobody reads, no standard output at all).
bool outputLost();

}  // namespace gn::shell
