#include "files/executable_folder.h"

#include <unistd.h>

#include <array>

namespace gn::files {

std::optional<std::string> folderOfExecutable(const char* selfLink) {
  std::array<char, 4096> buffer{};
  const ssize_t n = readlink(selfLink, buffer.data(), buffer.size());
  // A cut-off or relative answer is no answer: the working folder never stands in for it.
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size() || buffer[0] != '/') return std::nullopt;
  const std::string path(buffer.data(), static_cast<std::size_t>(n));
  return path.substr(0, path.find_last_of('/') + 1);
}

}  // namespace gn::files
