#include "app_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace gn::faults {
namespace {

std::string readWhole(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gn-faults-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path appBesideThisTest() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "guitar-notes";
}

AppRun runHeadless(const std::filesystem::path& app, const std::string& script, const ScratchFolder& folder) {
  const std::filesystem::path scriptFile = folder.path() / "run.cmd";
  const std::filesystem::path outFile = folder.path() / "out.txt";
  const std::filesystem::path errFile = folder.path() / "err.txt";
  std::ofstream(scriptFile) << script;

  // Standard input is closed off so that nothing waits on a terminal.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());

  const std::string appText = app.string();
  const std::string scriptText = scriptFile.string();
  char* argv[] = {const_cast<char*>(appText.c_str()), const_cast<char*>("--headless"),
                  const_cast<char*>("--script"), const_cast<char*>(scriptText.c_str()), nullptr};
  pid_t pid = 0;
  const int spawnError = posix_spawn(&pid, appText.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);

  AppRun run;
  if (spawnError != 0) {
    run.errors = "cannot start " + appText;
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kRunDeadlineSeconds);
  int status = 0;
  pid_t waited = 0;
  for (;;) {
    waited = waitpid(pid, &status, WNOHANG);
    if (waited == pid || (waited < 0 && errno != EINTR)) break;
    if (std::chrono::steady_clock::now() > deadline) {
      run.timedOut = true;
      kill(pid, SIGKILL);
      waited = waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (waited == pid && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  run.output = linesOf(readWhole(outFile));
  run.errors = readWhole(errFile);
  return run;
}

}  // namespace gn::faults
