// The fault table of the app's surroundings: the app itself, started with a failing disk, a
// device for a screenshot file, commands it cannot read to their end, standard output it
// cannot write, and no display for its window. Each run has to say what went wrong, end
// with a status that says it, and lose or leave nothing behind.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app_process.h"
#include "console_script.h"

namespace gn::faults {
namespace {

// ---- Files the app writes ---------------------------------------------------------------------

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A full disk (here: a file-size limit smaller than the picture), a device that fails every
// write and a folder: each screenshot says it failed, and the screenshot taken before is
// still whole, with nothing left beside it.
TEST(ScreenshotFaults, AFailedScreenshotSaysSoAndLeavesTheFileAsItWas) {
  const ScratchFolder folder;
  const std::string older = "an older screenshot";
  std::ofstream(folder.path() / "shot.png") << older;
  const std::filesystem::path script = folder.path() / "run.cmd";
  std::ofstream(script) << "start\nstep 3\nscreenshot shot.png\nscreenshot /dev/full\nscreenshot .\nquit\n";

  const AppRun run =
      runApp(appBesideThisTest(),
             {.arguments = {"--headless", "--script", script.string()}, .fileSizeLimit = 8192}, folder);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 1) << run.errors;
  EXPECT_EQ(failures(run.output), (std::vector<std::string>{"! cannot write shot.png",
                                                            "! cannot write /dev/full", "! cannot write ."}));
  EXPECT_TRUE(fileText(folder.path() / "shot.png") == older) << "the older screenshot was overwritten";
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"err.txt", "out.txt", "run.cmd", "shot.png"}));

  // Without the limit the same screenshot is written whole over the older one.
  const AppRun again =
      runApp(appBesideThisTest(), {.arguments = {"--headless", "--script", script.string()}}, folder);
  EXPECT_EQ(failures(again.output),
            (std::vector<std::string>{"! cannot write /dev/full", "! cannot write ."}));
  const std::string png = fileText(folder.path() / "shot.png");
  EXPECT_TRUE(png.starts_with("\x89PNG\r\n\x1a\n"));
  EXPECT_TRUE(png.ends_with(std::string("IEND\xae\x42\x60\x82", 8))) << "the picture ends early";
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"err.txt", "out.txt", "run.cmd", "shot.png"}));
}

// A symbolic link at the screenshot's path (one planted in a shared folder) is replaced by
// the picture; the file it pointed to is left as it was.
TEST(ScreenshotFaults, AScreenshotReplacesALinkAndNotTheFileItNames) {
  const ScratchFolder folder;
  const std::string precious = "someone else's file";
  std::ofstream(folder.path() / "precious.txt") << precious;
  std::filesystem::create_symlink("precious.txt", folder.path() / "shot.png");

  const AppRun run = runHeadless(appBesideThisTest(), "start\nscreenshot shot.png 0.1\nquit\n", folder);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_TRUE(fileText(folder.path() / "precious.txt") == precious)
      << "the file the link named was overwritten";
  EXPECT_FALSE(std::filesystem::is_symlink(folder.path() / "shot.png"));
  EXPECT_TRUE(fileText(folder.path() / "shot.png").starts_with("\x89PNG\r\n\x1a\n"));
}

// ---- Sound files the console hears --------------------------------------------------------------

// A FIFO (or a device) is no sound file: `hear` answers "!" at once instead of waiting for
// a writer that never comes, and the run goes on.
TEST(HearFaults, AFifoOrADeviceIsRefusedWithoutWaiting) {
  const ScratchFolder folder;
  ASSERT_EQ(mkfifo((folder.path() / "sound.wav").c_str(), 0600), 0);
  const std::filesystem::path script = folder.path() / "run.cmd";
  std::ofstream(script) << "hear sound.wav\nhear /dev/zero\nhear .\nexists\nquit\n";
  const AppRun run =
      runApp(appBesideThisTest(),
             {.arguments = {"--headless", "--script", script.string()}, .deadlineSeconds = 20}, folder);
  EXPECT_FALSE(run.timedOut) << "hear waited on the FIFO";
  EXPECT_EQ(run.exitStatus, 1) << run.errors;
  const std::vector<std::string> refused = failures(run.output);
  ASSERT_EQ(refused.size(), 3U) << run.errors;
  for (const std::string& line : refused)
    EXPECT_NE(line.find("not a regular file"), std::string::npos) << line;
  EXPECT_EQ(answers(run.output), std::vector<std::string>{"no"});
}

// ---- Where the console's commands come from and its answers go ----------------------------

const std::string kCommands = "start\nstep 2\nsounds\nquit\n";

/// A socket that delivers `commands` and then fails with "connection reset": its other end
/// is closed while holding data it never read, as a peer that crashes leaves it.
int socketFailingAfter(const std::string& commands) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return -1;
  const bool sent =
      write(ends[1], commands.data(), commands.size()) == static_cast<ssize_t>(commands.size()) &&
      write(ends[0], "?", 1) == 1;
  close(ends[1]);
  if (!sent) {
    close(ends[0]);
    return -1;
  }
  return ends[0];
}

struct StreamRow {
  std::string name;
  std::vector<std::string> arguments;  ///< "SCRIPT" stands for the script file, "FOLDER" for the run's folder
  Launch::Output output = Launch::Output::File;
  bool inputFromFolder = false;    ///< standard input is the run's folder
  bool inputClosed = false;        ///< no standard input at all
  bool inputFailsPartWay = false;  ///< standard input delivers the commands, then fails
  int exitStatus = 2;
  std::string message;  ///< in standard error
};

std::ostream& operator<<(std::ostream& out, const StreamRow& row) { return out << row.name; }

const std::vector<StreamRow> kStreamRows{
    // The same commands, read and answered well: the other rows differ only in their streams.
    {.name = "script_file", .arguments = {"--script", "SCRIPT"}, .exitStatus = 0},
    {.name = "script_is_a_folder", .arguments = {"--script", "FOLDER"}, .message = "it is a folder"},
    {.name = "input_is_a_folder",
     .arguments = {"--headless"},
     .inputFromFolder = true,
     .message = "it is a folder"},
    {.name = "input_closed", .arguments = {"--headless"}, .inputClosed = true, .message = "it is closed"},
    {.name = "input_fails_part_way",
     .arguments = {"--headless"},
     .inputFailsPartWay = true,
     .message = "reading standard input stopped on a read error"},
    // Opens, but its first read fails (nothing is mapped at its offset 0).
    {.name = "script_read_fails",
     .arguments = {"--script", "/proc/self/mem"},
     .message = "reading the script /proc/self/mem stopped on a read error"},
    {.name = "output_to_a_full_device",
     .arguments = {"--script", "SCRIPT"},
     .output = Launch::Output::Path,
     .message = "could not be written"},
    {.name = "output_closed",
     .arguments = {"--script", "SCRIPT"},
     .output = Launch::Output::Closed,
     .message = "could not be written"},
    {.name = "output_pipe_broken",
     .arguments = {"--script", "SCRIPT"},
     .output = Launch::Output::BrokenPipe,
     .message = "could not be written"},
};

class StreamFaults : public ::testing::TestWithParam<StreamRow> {};

TEST_P(StreamFaults, ARunThatCannotReadItsCommandsOrWriteItsAnswersSaysSoAndFails) {
  const StreamRow& row = GetParam();
  const ScratchFolder folder;
  const std::filesystem::path script = folder.path() / "run.cmd";
  std::ofstream(script) << kCommands;
  Launch launch{.output = row.output, .outputPath = "/dev/full"};
  for (const std::string& argument : row.arguments) {
    launch.arguments.push_back(argument == "SCRIPT"   ? script.string()
                               : argument == "FOLDER" ? folder.path().string()
                                                      : argument);
  }
  if (row.inputFromFolder) launch.input = folder.path().string();
  launch.inputClosed = row.inputClosed;
  if (row.inputFailsPartWay) {
    launch.inputFd = socketFailingAfter(kCommands.substr(0, kCommands.find("quit")));
    ASSERT_GE(launch.inputFd, 0);
  }
  const AppRun run = runApp(appBesideThisTest(), launch, folder);
  if (launch.inputFd >= 0) close(launch.inputFd);

  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, row.exitStatus) << run.errors;
  EXPECT_NE(run.errors.find(row.message), std::string::npos) << run.errors;
  if (row.output == Launch::Output::File && (row.exitStatus == 0 || row.inputFailsPartWay)) {
    // The commands before a failed read ran and were answered.
    EXPECT_EQ(answers(run.output), std::vector<std::string>{""});
    EXPECT_EQ(failures(run.output), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(FaultTable, StreamFaults, ::testing::ValuesIn(kStreamRows),
                         [](const auto& row) { return row.param.name; });

// ---- A window with nowhere to show ----------------------------------------------------------

struct DisplayRow {
  std::string name;
  std::vector<std::string> environment;
};

std::ostream& operator<<(std::ostream& out, const DisplayRow& row) { return out << row.name; }

const std::vector<DisplayRow> kDisplayRows{
    {"no_display", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
    {"display_without_a_server", {"DISPLAY=:4713", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
    {"offscreen_driver_chosen", {"SDL_VIDEODRIVER=offscreen"}},
    {"dummy_driver_chosen", {"SDL_VIDEODRIVER=dummy"}},
};

class DisplayFaults : public ::testing::TestWithParam<DisplayRow> {};

// SDL falls back to a video driver that shows nothing; the window would be open for ever
// with nobody able to see or close it. The app says why and what to do, and ends at once.
TEST_P(DisplayFaults, AWindowNobodyCouldSeeIsRefused) {
  const ScratchFolder folder;
  // SDL's video start-up reaches libdbus, whose one buffer kept to exit the window tests
  // allow for; any other leak still fails.
  std::vector<std::string> environment = GetParam().environment;
  environment.push_back("LSAN_OPTIONS=suppressions=" GN_WINDOW_LSAN_SUPPRESSIONS);
  const AppRun run = runApp(appBesideThisTest(), {.environment = environment, .deadlineSeconds = 10}, folder);
  EXPECT_FALSE(run.timedOut) << "the app ran on without a window to show";
  EXPECT_EQ(run.exitStatus, 1) << run.errors;
  // One line of the app's own says it (libraries and the sanitizers may add theirs).
  std::vector<std::string> ownLines;
  std::istringstream errors(run.errors);
  for (std::string line; std::getline(errors, line);) {
    if (line.starts_with("guitar-notes: ")) ownLines.push_back(line);
  }
  ASSERT_EQ(ownLines.size(), 1u) << run.errors;
  EXPECT_TRUE(ownLines[0].starts_with("guitar-notes: no display")) << ownLines[0];
  EXPECT_NE(ownLines[0].find("DISPLAY"), std::string::npos) << ownLines[0];
  EXPECT_NE(ownLines[0].find("--headless"), std::string::npos) << ownLines[0];
}

INSTANTIATE_TEST_SUITE_P(FaultTable, DisplayFaults, ::testing::ValuesIn(kDisplayRows),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace gn::faults
