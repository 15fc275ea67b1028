/*
 * Fills missing standard streams at start-up and tells whether the console's input or output
 * failed. Once /dev/null stands in, a closed stream looks like empty input or successful output,
 * so holdStandardStreams notes the closure in two flags that inputRefusal and outputLost read
 * later.
 */
#include "console_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace gn::shell {
namespace {

bool inputClosedAtStart = false;
bool outputClosedAtStart = false;

}  // namespace

void holdStandardStreams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDIN_FILENO) inputClosedAtStart = true;
    if (fd == STDOUT_FILENO) outputClosedAtStart = true;
    // Going up from 0, open takes the lowest free descriptor, normally fd itself; only a different
    // one has to be moved and closed.
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

std::optional<std::string> inputRefusal(const std::optional<std::string>& path) {
  struct stat facts {};
  const int found = path ? stat(path->c_str(), &facts) : fstat(STDIN_FILENO, &facts);
  const std::string what = path ? "the script " + *path : std::string("standard input");
  // Tested before the fstat result, which is a success on the /dev/null put in place.
  if (!path && inputClosedAtStart) return "cannot read " + what + ": it is closed";
  if (found != 0) return "cannot read " + what;
  if (S_ISDIR(facts.st_mode)) return "cannot read " + what + ": it is a folder";
  return std::nullopt;
}

bool readFailed(const std::istream& in) {
  // A file stream marks a failed read as bad; standard input reads through C's stdin,
  // which keeps the error flag there.
  return in.bad() || (&in == &std::cin && std::ferror(stdin) != 0);
}

bool outputLost() {
  std::cout.flush();
  return outputClosedAtStart || !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
}

}  // namespace gn::shell
