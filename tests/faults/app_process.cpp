/*
 * Starts one child process with its streams, folder, environment and limits arranged, then
 * collects its exit status and what it wrote. The redirections are queued as spawn file actions
 * and the signal and size guards are held just around the spawn, so the child inherits them. The
 * parent then polls until the child ends or the deadline passes, and reads the output back from
 * files in the scratch folder. Those files have fixed names, so a second run in the same folder
 * writes over the first one's.
 */
#include "app_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace gn::faults {
namespace {

// A file that cannot be opened reads as an empty string.
std::string readWhole(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A final newline adds no empty line, while blank lines in between are kept: "a\n\nb\n" gives "a",
// "" and "b".
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

ScratchFolder::ScratchFolder() {
  // mkdtemp replaces the six X's in place, so it needs a writable string, which then holds the
  // folder's real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "gn-faults-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path appBesideThisTest() {
  // The link names the running executable itself, so the result does not depend on the current
  // directory.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "guitar-notes";
}

namespace {

// What the app started meanwhile inherits from this process: an ignored signal stays
// ignored across exec, and resource limits carry over.

class IgnoredSignal {
 public:
  explicit IgnoredSignal(int signal) : signal_(signal), previous_(std::signal(signal, SIG_IGN)) {}
  ~IgnoredSignal() { std::signal(signal_, previous_); }
  IgnoredSignal(const IgnoredSignal&) = delete;
  IgnoredSignal& operator=(const IgnoredSignal&) = delete;

 private:
  int signal_;
  void (*previous_)(int);
};

class FileSizeLimit {
 public:
  explicit FileSizeLimit(long bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    if (bytes < 0) return;
    rlimit limit = previous_;
    // The hard limit stays as it was, so the destructor can raise the soft one again without
    // privileges.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
};

}  // namespace

AppRun runApp(const std::filesystem::path& app, const Launch& launch, const ScratchFolder& folder) {
  const std::filesystem::path outFile = folder.path() / "out.txt";
  const std::filesystem::path errFile = folder.path() / "err.txt";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (launch.inputClosed) {
    posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
  } else if (launch.inputFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, launch.inputFd, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, launch.input.c_str(), O_RDONLY, 0);
  }
  int brokenPipe[2] = {-1, -1};
  switch (launch.output) {
    case Launch::Output::File:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
      break;
    case Launch::Output::Path:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, launch.outputPath.c_str(), O_WRONLY, 0);
      break;
    case Launch::Output::Closed:
      posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
      break;
    case Launch::Output::BrokenPipe:
      // Nobody reads: the reading end is closed before the app starts.
      if (pipe2(brokenPipe, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
      close(brokenPipe[0]);
      // Both pipe ends close on exec, but the duplicate made here does not carry that flag, so it
      // stays open as the app's standard output.
      posix_spawn_file_actions_adddup2(&actions, brokenPipe[1], STDOUT_FILENO);
      break;
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // File actions run in the order added: relative stream paths above open from the caller's
  // directory, while a relative app path is looked up from the scratch folder.
  posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());

  const std::string appText = app.string();
  std::vector<char*> argv{const_cast<char*>(appText.c_str())};
  for (const std::string& argument : launch.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // An inherited variable named in a change is dropped here, and the changes with a value are
  // added after. With "HOME=/x" and "LANG", HOME becomes /x and LANG is unset.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view line = *entry;
    const std::string_view name = line.substr(0, line.find('='));
    const bool changed =
        std::any_of(launch.environment.begin(), launch.environment.end(), [&](const std::string& change) {
          return std::string_view(change).substr(0, change.find('=')) == name;
        });
    if (!changed) environment.emplace_back(line);
  }
  for (const std::string& change : launch.environment) {
    if (change.find('=') != std::string::npos) environment.push_back(change);
  }
  // Pointers are taken once the list is complete, since a growing vector could move its strings.
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  int spawnError = 0;
  {
    const IgnoredSignal noPipeSignal(SIGPIPE);
    const IgnoredSignal noFileSizeSignal(SIGXFSZ);
    const FileSizeLimit limit(launch.fileSizeLimit);
    spawnError = posix_spawn(&pid, appText.c_str(), &actions, nullptr, argv.data(), envp.data());
  }
  posix_spawn_file_actions_destroy(&actions);
  if (brokenPipe[1] >= 0) close(brokenPipe[1]);

  AppRun run;
  // posix_spawn returns its error number; the run then keeps exit status -1 and no output.
  if (spawnError != 0) {
    run.errors = "cannot start " + appText;
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(launch.deadlineSeconds);
  int status = 0;
  pid_t waited = 0;
  for (;;) {
    // WNOHANG gives 0 while the child still runs, which leads to the deadline check and a short
    // sleep.
    waited = waitpid(pid, &status, WNOHANG);
    if (waited == pid || (waited < 0 && errno != EINTR)) break;
    if (std::chrono::steady_clock::now() > deadline) {
      run.timedOut = true;
      kill(pid, SIGKILL);
      // This wait blocks until the killed child is gone, so it leaves no zombie and its files are
      // final before they are read.
      waited = waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Death by a signal is not a normal exit, so exitStatus stays -1.
  if (waited == pid && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  if (launch.output == Launch::Output::File) run.output = linesOf(readWhole(outFile));
  run.errors = readWhole(errFile);
  return run;
}

AppRun runHeadless(const std::filesystem::path& app, const std::string& script, const ScratchFolder& folder) {
  const std::filesystem::path scriptFile = folder.path() / "run.cmd";
  // The temporary stream is closed at the end of this statement, so the script is on file before
  // the app starts.
  std::ofstream(scriptFile) << script;
  return runApp(app, {.arguments = {"--headless", "--script", scriptFile.string()}}, folder);
}

}  // namespace gn::faults
