#pragma once
// Starting and stopping the programs that the whole-process benchmarks measure: the app, the
// minimal SDL references and the sound server. Their standard input and output are /dev/null,
// so nothing they print can slow them down or block them.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace gn::bench {

/// Starts `args[0]` with the arguments `args` and the extra `env` entries ("NAME=value")
/// ahead of this process's environment. Standard error goes to `stderrFd` when it is given,
/// else to /dev/null; `closeInChild` is a descriptor the child must not keep (a pipe's other
/// end). Answers the child's id, or -1 when it could not be started.
inline pid_t spawnQuietly(const std::vector<std::string>& args, const std::vector<std::string>& env,
                          int stderrFd = -1, int closeInChild = -1) {
  if (args.empty()) return -1;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (stderrFd >= 0) {
    posix_spawn_file_actions_adddup2(&files, stderrFd, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  if (closeInChild >= 0) posix_spawn_file_actions_addclose(&files, closeInChild);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

/// Asks `pid` to end (SIGTERM, which SDL turns into a quit), waits up to two seconds, then
/// kills it; either way it is reaped.
inline void stopChild(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 200 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (waitpid(pid, nullptr, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

}  // namespace gn::bench
