#pragma once
// Opening what the app is given to read (a module, a sound file) and reading it piece by piece.

#include <cstddef>
#include <cstdint>
#include <string>

namespace gn::files {

/// Opens `path` read only, without waiting (so a FIFO with no writer cannot hold the app up),
/// closed on exec and never as the controlling terminal. -1 (with errno) when it cannot be.
int openForReading(const std::string& path);

/// Reads exactly `size` bytes at `offset` of the open file `fd`; false when it holds fewer.
bool readAt(int fd, std::uint64_t offset, void* into, std::size_t size);

}  // namespace gn::files
