/*
 * Reads files by position with pread, which leaves the descriptor's own offset alone, so reads
 * need no set order.
 */
#include "files/read_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace gn::files {

int openForReading(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

bool readAt(int fd, std::uint64_t offset, void* into, std::size_t size) {
  auto* bytes = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t n = pread(fd, bytes, size, static_cast<off_t>(offset));
    // Zero means the file ended early; `into` may already be partly filled.
    if (n <= 0) return false;
    bytes += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace gn::files
