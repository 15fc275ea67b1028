// The progress store through the app itself, headless: a drill's answers stored with their
// fields and added up by `progress`, nothing at all while off, the settings of one run taken
// up by the next, and a run killed while it answers.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app_process.h"
#include "store/progress_store.h"

namespace gn::progress {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDrill = "contentLoader/ContentRoot/section_menu/@CLIPNOTASEJER1ESP_69";

std::string openDrill() {
  return std::string(
             "start\ntap button_1\ntap contentLoader/ContentRoot/btn_zoom_esp\n"
             "tap contentLoader/ContentRoot/btn_esp\ntap ") +
         kDrill + "/btn_notas_jalar\ntap " + kDrill + "/@mc_ej_esp_sin1/btn_play_ej_esp_1\n";
}

std::vector<std::string> answersOnly(const std::vector<std::string>& output) {
  std::vector<std::string> answers;
  for (const std::string& line : output) {
    if (!line.starts_with("trace: ")) answers.push_back(line);
  }
  return answers;
}

std::vector<std::string> csvLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find(',') + 1));
  return lines;
}

TEST(ProgressInTheApp, ADrillsAnswersAreStoredAndAddedUp) {
  const faults::ScratchFolder folder;
  const std::string data = (folder.path() / "data").string();
  // Question 1 is E4: a wrong place (F4), 12 frames, the skip; the draw (0.69) brings B5,
  // found after 24 frames on the G string's fret 16.
  const std::string script = "set data " + data + "\nset progress true\n" + openDrill() +
                             "click 722 527\nstep 12\nrandom 0.69\ntap " + kDrill +
                             "/@mc_ej_esp_sin1/clip_error/btn_play\nstep 5\nstep 24\nclick 1166 332\n"
                             "progress\nexport answers.csv\nquit\n";
  const faults::AppRun run = faults::runHeadless(faults::appBesideThisTest(), script, folder);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(
      answersOnly(run.output),
      (std::vector<std::string>{"= answers 3; right 1; first try 1; wrong places 1; time-outs 0; skips 1; "
                                "heard 0; median 1000 ms"}));
  EXPECT_EQ(csvLines(folder.path() / "answers.csv"),
            (std::vector<std::string>{
                "track,language,exercise,range,timed,bare_neck,note,note_string,note_fret,tapped_string,"
                "tapped_fret,outcome,ms,heard,position,direction",
                "zoom,es,1,1,0,0,E4,6,12,6,13,wrong_place,0,0,,",
                "zoom,es,1,1,0,0,E4,6,12,,,skip,708,0,,",
                "zoom,es,1,1,0,0,B5,3,16,3,16,first_try,1000,0,,",
            }));
}

TEST(ProgressInTheApp, OffTheDrillLeavesNoFileAndNoFolder) {
  const faults::ScratchFolder folder;
  const fs::path data = folder.path() / "data";
  const std::string script = "set data " + data.string() + "\n" + openDrill() +
                             "click 722 527\nprogress\nexport answers.csv\nquit\n";
  const faults::AppRun run = faults::runHeadless(faults::appBesideThisTest(), script, folder);
  EXPECT_EQ(answersOnly(run.output),
            (std::vector<std::string>{"= off", "! progress is not kept: nothing to export"}));
  EXPECT_FALSE(fs::exists(data));
  EXPECT_FALSE(fs::exists(folder.path() / "answers.csv"));
}

TEST(ProgressInTheApp, TheNextRunTakesUpTheSettingsKept) {
  const faults::ScratchFolder folder;
  const std::string data = (folder.path() / "data").string();
  const std::string whereE4Is = "bounds " + std::string(kDrill) + "/@mc_ej_esp_sin1/btn_E4\nquit\n";
  const auto run = [&](const std::string& script) {
    return answersOnly(faults::runHeadless(faults::appBesideThisTest(), script, folder).output);
  };
  const auto rightHanded = run(openDrill() + whereE4Is);
  const auto leftHanded = run("set hand left\n" + openDrill() + whereE4Is);
  ASSERT_NE(rightHanded, leftHanded);

  EXPECT_EQ(run("set data " + data + "\nset progress true\nset hand left\nstart\nquit\n"),
            std::vector<std::string>{});
  EXPECT_EQ(run("set data " + data + "\n" + openDrill() + whereE4Is), leftHanded);
  EXPECT_EQ(run("set data " + data + "\nset progress false\nquit\n"), std::vector<std::string>{});
  EXPECT_EQ(run("set data " + data + "\n" + openDrill() + whereE4Is), rightHanded)
      << "kept no more: the next run starts as any run does";
}

// "Continue" on the home screen takes the next run back to the section the last one showed,
// while progress is kept; otherwise there is nothing to tap there.
TEST(ProgressInTheApp, ContinueOpensTheLastRunsSection) {
  const faults::ScratchFolder folder;
  const std::string data = "set data " + (folder.path() / "data").string() + "\n";
  const auto run = [&](const std::string& script) {
    return answersOnly(faults::runHeadless(faults::appBesideThisTest(), script, folder).output);
  };
  const std::string tapContinue =
      "start\ntap button_1\nstep 1\nclick 552 666\nframe contentLoader/ContentRoot\nquit\n";
  constexpr int kItalianWithTab = 30;  // the first frame of Italian in the track with tablature
  EXPECT_EQ(run(data + tapContinue), std::vector<std::string>{"= 1"}) << "nothing remembered yet";
  EXPECT_EQ(
      run(data + "set progress true\nstart\ntap button_1\ntap contentLoader/ContentRoot/btn_zoom_tab_esp\n"
                 "tap contentLoader/ContentRoot/btn_ital_bis\nquit\n"),
      std::vector<std::string>{});
  EXPECT_EQ(run(data + tapContinue), std::vector<std::string>{"= " + std::to_string(kItalianWithTab)});
  EXPECT_EQ(run(data + "set progress false\nquit\n"), std::vector<std::string>{});
  EXPECT_EQ(run(data + tapContinue), std::vector<std::string>{"= 1"}) << "kept no more";
}

// Reads lines from the app until one starts with `prefix`; the line, or empty at its end.
std::string readUntil(std::FILE* out, std::string_view prefix) {
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
    const std::string_view line(buffer);
    if (line.starts_with(prefix)) return std::string(line.substr(0, line.find('\n')));
  }
  return {};
}

TEST(ProgressInTheApp, AKillWhileAnsweringLosesAtMostTheAnswerInFlight) {
  const faults::ScratchFolder folder;
  const std::string data = (folder.path() / "data").string();
  int toApp[2];
  int fromApp[2];
  ASSERT_EQ(pipe(toApp), 0);
  ASSERT_EQ(pipe(fromApp), 0);
  const std::string app = faults::appBesideThisTest().string();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(toApp[0], STDIN_FILENO);
    dup2(fromApp[1], STDOUT_FILENO);
    for (const int fd : {toApp[0], toApp[1], fromApp[0], fromApp[1]}) close(fd);
    execl(app.c_str(), app.c_str(), "--headless", nullptr);
    _exit(127);
  }
  close(toApp[0]);
  close(fromApp[1]);
  std::FILE* in = fdopen(toApp[1], "w");
  std::FILE* out = fdopen(fromApp[0], "r");
  std::fputs(("set data " + data + "\nset progress true\n" + openDrill()).c_str(), in);
  // Wrong places, each an answer; the count after each one is what the store must hold.
  long confirmed = 0;
  for (int n = 1; n <= 60; ++n) {
    std::fputs("click 722 527\nprogress\n", in);
    std::fflush(in);
    const std::string line = readUntil(out, "= answers ");
    ASSERT_FALSE(line.empty());
    confirmed = std::stol(line.substr(10));
  }
  // More answers on their way, and the kill among them.
  for (int n = 0; n < 200; ++n) std::fputs("click 722 527\n", in);
  std::fflush(in);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  std::fclose(in);
  std::fclose(out);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(confirmed, 60);

  OpenReport report;
  const auto store = ProgressStore::open(data + "/progress.sqlite", report);
  ASSERT_NE(store, nullptr) << report.unavailable;
  EXPECT_TRUE(report.setAsideAs.empty()) << "the store opens again as it was";
  EXPECT_GE(store->answerCount(), confirmed);
  long seen = 0;
  EXPECT_TRUE(store->forEachAnswer([&](const Answer& a) {
    ++seen;
    EXPECT_EQ(a.outcome, Outcome::WrongPlace);
  }));
  EXPECT_EQ(seen, store->answerCount());
}

}  // namespace
}  // namespace gn::progress
