#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace gn::files {
namespace {

/// A new file's permissions: what the user's umask leaves of rw-rw-rw-, as open() gives.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool replaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  // The path itself is replaced, never what it points to: a symbolic link (planted in a
  // shared folder, say) becomes the new file and the file it named stays as it was.
  struct stat existing {};
  const bool exists = lstat(path.c_str(), &existing) == 0;
  const bool keepMode = exists && S_ISREG(existing.st_mode);
  if (exists && !keepMode && !S_ISLNK(existing.st_mode)) return false;

  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return false;
  std::string temporary = folder + "." + name + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  std::FILE* stream = fdopen(fd, "wb");
  if (stream == nullptr) {
    close(fd);
    unlink(temporary.c_str());
    return false;
  }
  bool ok = fchmod(fd, keepMode ? existing.st_mode & 07777 : newFileMode()) == 0;
  ok = ok && write(stream);
  // No fsync: the rename already shows other readers the whole file or the old one; only a
  // power cut could lose it, and what is written here (screenshots) is made again at will.
  ok = ok && std::fflush(stream) == 0 && std::ferror(stream) == 0;
  ok = std::fclose(stream) == 0 && ok;
  ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace gn::files
