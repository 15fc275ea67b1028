// The fault table: the whole app, run headless once per advert, consent, services and module
// outcome that the console's `set` keys can choose. Each run goes the same way a student
// would: open the lessons, pick a track and a language, open a drill, start it, answer once,
// close it, back on the section. The app has to keep working through every fault, tell the
// debug trace what happened, and show the user nothing but the services dialog — the
// navigation is done with clicks at stage points, so a page left over anywhere on top would
// swallow them and the run would go astray.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ads/interstitial.h"
#include "ads/setup_steps.h"
#include "app_process.h"
#include "common/screen_layout.h"
#include "console_script.h"
#include "exercises/exercise_layout.h"
#include "shell_screen.h"

namespace gn::faults {
namespace {

// ---- Where the journey clicks (stage coordinates) -------------------------------------------

Point centreOf(Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// Inside the shell's "Open the lessons" button, clear of the consent form's own button.
const Point kOpenLessons{shell::screen::kOpenButton.x + 20, shell::screen::kOpenButton.y + 10};
const Point kExitLessons = centreOf(shell::screen::kCloseButton);
// The home screen's zoom track card and the Spanish card of its picker.
constexpr Point kZoomTrack{360, 420};
constexpr Point kSpanishPicker{176, 440};
const Point kLauncherTwoUntimed = centreOf(content::layout::launcherButton(2, content::Timing::Untimed));
const Point kStartDrill = centreOf(content::exercises::layout::drill().startControl);
const Point kCloseDrill = centreOf(content::exercises::layout::drill().closeButton);
// The buttons of the advertising layer's pages: consent form, services dialog, interstitial.
constexpr Point kConsentContinue{640, 496};
constexpr Point kServicesOk{640, 448};
constexpr Point kInterstitialClose{1226, 54};

std::string click(Point p) {
  return "click " + std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}

// ---- What the trace says ------------------------------------------------------------------------

const std::string kServicesAvailable = "Google Play Services are Available";
const std::string kServicesMissing = "Google Play Services aren't available on this device";
const std::string kSupported = "Adverts Supported:       true";
const std::string kUnsupported = "Adverts Supported:       false";
const std::string kVersion = "Adverts Version:         1.4.0";
const std::string kConsentUpdated = "updateSuccessHandler";
const std::string kShellBannerLoaded = "Ad Received";
const std::string kInterstitialShown = "interstitial shown";
const std::string kInterstitialDismissed = "interstitial dismissed";

// ---- Advert, consent and services outcomes --------------------------------------------------

struct OutcomeRow {
  std::string name;
  std::vector<std::string> settings;  ///< `set` lines without the verb: "ads.fill false"
  bool consentFormShows = false;      ///< the consent form covers the shell after start
  bool servicesDialog = false;        ///< the services dialog covers the home screen
  std::string shellBanner;            ///< the shell's banner once the consent flow is through
  std::string banner;                 ///< the main content's banner on the home screen ("shown"/"none")
  std::string interstitialAtHome;     ///< once the first interstitial load had time to answer
  std::string interstitialAtReturn;   ///< right after the drill closed (its return shows one if loaded)
  std::vector<std::string> traceInOrder;
  std::vector<std::string> traceAbsent;
};

std::ostream& operator<<(std::ostream& out, const OutcomeRow& row) { return out << row.name; }

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const std::vector<std::string> kContentSetUp{kServicesAvailable, kSupported, kVersion};

// One row per step of the guarded set-up: the error's text ends the step, the lines before it
// are written, and a banner made before the error is still shown.
std::vector<OutcomeRow> setupErrorRows() {
  std::vector<OutcomeRow> rows;
  const auto create = std::find_if(ads::kSetupSteps.begin(), ads::kSetupSteps.end(),
                                   [](const ads::SetupStep& s) { return s.name == "create"; });
  for (auto step = ads::kSetupSteps.begin(); step != ads::kSetupSteps.end(); ++step) {
    OutcomeRow row{.name = "setup_error_" + std::string(step->name),
                   .settings = {"ads.setup_error " + std::string(step->name)},
                   .shellBanner = "shown",
                   .banner = step > create ? "shown" : "none",
                   .interstitialAtHome = "loaded",
                   .interstitialAtReturn = "showing"};
    row.traceInOrder = {kConsentUpdated, kShellBannerLoaded, kServicesAvailable};
    if (step->name == "supported") {
      row.traceAbsent = {kSupported, kUnsupported, kVersion};
    } else if (step->name == "version") {
      row.traceInOrder.push_back(kSupported);
      row.traceAbsent = {kVersion};
    } else {
      row.traceInOrder.insert(row.traceInOrder.end(), {kSupported, kVersion});
    }
    row.traceInOrder.emplace_back(step->errorText);
    rows.push_back(row);
  }
  return rows;
}

std::vector<OutcomeRow> outcomeRows() {
  std::vector<OutcomeRow> rows{
      {.name = "defaults",
       .shellBanner = "shown",
       .banner = "shown",
       .interstitialAtHome = "loaded",
       .interstitialAtReturn = "showing",
       .traceInOrder = concat({{kConsentUpdated, kShellBannerLoaded}, kContentSetUp}),
       .traceAbsent = {kServicesMissing, "updateFailureHandler"}},
      {.name = "ads_unsupported",
       .settings = {"ads.supported false"},
       .shellBanner = "shown",
       .banner = "none",
       .interstitialAtHome = "none",
       .interstitialAtReturn = "none",
       .traceInOrder = {kConsentUpdated, kServicesAvailable, kUnsupported, kVersion},
       .traceAbsent = {kShellBannerLoaded}},
      {.name = "admob_unsupported",
       .settings = {"ads.admob false"},
       .shellBanner = "shown",
       .banner = "none",
       .interstitialAtHome = "loaded",
       .interstitialAtReturn = "showing",
       .traceInOrder = concat({{kConsentUpdated, kShellBannerLoaded}, kContentSetUp})},
      {.name = "interstitials_unsupported",
       .settings = {"ads.interstitials false"},
       .shellBanner = "shown",
       .banner = "shown",
       .interstitialAtHome = "none",
       .interstitialAtReturn = "none",
       .traceInOrder = concat({{kConsentUpdated, kShellBannerLoaded}, kContentSetUp}),
       .traceAbsent = {"Error3"}},
      // Every load fails: the shell's banner and the interstitial say so with the code; the
      // return with interstitial finds none loaded and shows only the banner.
      {.name = "no_fill_error_5",
       .settings = {"ads.fill false", "ads.error 5"},
       .shellBanner = "shown",
       .banner = "shown",
       .interstitialAtHome = "none",
       .interstitialAtReturn = "loading",
       .traceInOrder = concat({{kConsentUpdated, "ERROR: 5"}, kContentSetUp, {"Error5", "Error5"}}),
       .traceAbsent = {kShellBannerLoaded}},
      // No answer comes within the run: no consent result, no banner, no interstitial yet.
      {.name = "answers_never_come",
       .settings = {"ads.latency 100000"},
       .shellBanner = "none",
       .banner = "shown",
       .interstitialAtHome = "loading",
       .interstitialAtReturn = "loading",
       .traceInOrder = kContentSetUp,
       .traceAbsent = {kConsentUpdated, kShellBannerLoaded, "false"}},
      {.name = "consent_update_fails",
       .settings = {"consent.update fail"},
       .shellBanner = "none",
       .banner = "shown",
       .interstitialAtHome = "loaded",
       .interstitialAtReturn = "showing",
       .traceInOrder =
           concat({{"updateFailureHandler",
                    "ERROR: [2] Consent information could not be updated: the network is unreachable"},
                   kContentSetUp}),
       .traceAbsent = {kConsentUpdated, kShellBannerLoaded}},
      {.name = "consent_form_fails_to_load",
       .settings = {"consent.form true", "consent.form_load fail"},
       .shellBanner = "none",
       .banner = "shown",
       .interstitialAtHome = "loaded",
       .interstitialAtReturn = "showing",
       .traceInOrder = concat({{kConsentUpdated}, kContentSetUp}),
       .traceAbsent = {kShellBannerLoaded}},
      {.name = "consent_form_already_obtained",
       .settings = {"consent.form true", "consent.status obtained"},
       .shellBanner = "shown",
       .banner = "shown",
       .interstitialAtHome = "loaded",
       .interstitialAtReturn = "showing",
       .traceInOrder = concat({{kConsentUpdated, kShellBannerLoaded}, kContentSetUp})},
      {.name = "services_resolvable",
       .settings = {"services resolvable"},
       .servicesDialog = true,
       .shellBanner = "shown",
       .banner = "shown",
       .interstitialAtHome = "loaded",
       .interstitialAtReturn = "showing",
       .traceInOrder = {kConsentUpdated, kShellBannerLoaded, kSupported, kVersion},
       .traceAbsent = {kServicesAvailable, kServicesMissing}},
      {.name = "services_unavailable",
       .settings = {"services unavailable"},
       .shellBanner = "shown",
       .banner = "shown",
       .interstitialAtHome = "loaded",
       .interstitialAtReturn = "showing",
       .traceInOrder = {kConsentUpdated, kShellBannerLoaded, kServicesMissing, kSupported, kVersion},
       .traceAbsent = {kServicesAvailable}},
  };
  // The form is required and shown; the status after its dismissal decides the banner.
  for (const std::string after : {"obtained", "required", "unknown"}) {
    const bool banner = after == "obtained";
    rows.push_back(
        {.name = "consent_form_dismissed_" + after,
         .settings = {"consent.form true", "consent.status required", "consent.after_dismiss " + after},
         .consentFormShows = true,
         .shellBanner = banner ? "shown" : "none",
         .banner = "shown",
         .interstitialAtHome = "loaded",
         .interstitialAtReturn = "showing",
         .traceInOrder = banner ? concat({{kConsentUpdated, kShellBannerLoaded}, kContentSetUp})
                                : concat({{kConsentUpdated}, kContentSetUp}),
         .traceAbsent = banner ? std::vector<std::string>{} : std::vector{kShellBannerLoaded}});
  }
  const std::vector<OutcomeRow> setupErrors = setupErrorRows();
  rows.insert(rows.end(), setupErrors.begin(), setupErrors.end());
  return rows;
}

// The student's way through the app, with the answer each query must get in this row.
ConsoleScript studentJourney(const OutcomeRow& row) {
  const std::string content = "contentLoader/ContentRoot";
  const std::string launcher = content + "/section_menu/launcher_2_sin";
  const std::string drill = launcher + "/@mc_ej_esp_sin2";
  const std::string sectionBanner = row.banner == "shown" ? "hidden" : row.banner;

  ConsoleScript script;
  for (const std::string& setting : row.settings) script.command("set " + setting);
  // Time for the consent flow (update, form, banner: two frames each) before the first click.
  script.command("start").command("step 8");
  if (row.consentFormShows) {
    // The form takes every click until its own button closes it.
    script.command(click(kOpenLessons)).query("exists contentLoader", "no");
    script.command(click(kConsentContinue)).query("exists contentLoader", "no").command("step 3");
  }
  script.query("shellbanner", row.shellBanner);

  script.command(click(kOpenLessons)).query("frame " + content, "1");
  if (row.servicesDialog) {
    script.command(click(kZoomTrack)).query("frame " + content, "1");  // the dialog took it
    script.command(click(kServicesOk));
  }
  script.command("step 3").query("banner", row.banner).query("interstitial", row.interstitialAtHome);

  script.command(click(kZoomTrack)).query("frame " + content, "2");
  script.command(click(kSpanishPicker)).query("frame " + content, "5").query("banner", row.banner);

  // Exercise 2 without time: its first question is E4, answered on the E4 slot.
  script.command(click(kLauncherTwoUntimed)).query("frame " + content, "6").query("banner", sectionBanner);
  script.query("frame " + drill, "1");
  script.command(click(kStartDrill)).query("frame " + drill, "2").query("frame " + launcher, "6");
  script.command("random 0.5").command("tap " + drill + "/btn_E4").query("text " + drill + "/score_txt", "1");
  script.command("step 8").query("frame " + drill, "21");  // 0.5 × 42 = 21

  script.command(click(kCloseDrill)).query("exists " + drill, "no");
  script.query("frame " + launcher, "1").query("frame " + content, "5").query("banner", row.banner);
  script.query("interstitial", row.interstitialAtReturn);
  script.query("children", "contentLoader:Loader button_1:Button");
  if (row.interstitialAtReturn == "showing") {
    // A double tap on the drill's close button lands its second tap on the advert's close
    // button, which takes taps only once the advert has been seen for a moment. Its shown
    // event arrives with the next display frame; a moment later the student closes it, and
    // by then the next advert, requested on the return, has loaded behind it.
    script.command(click(kCloseDrill)).query("interstitial", "showing");
    script.command("step").command(click(kInterstitialClose)).query("interstitial", "showing");
    script.command("step " + std::to_string(ads::Interstitial::closeDelayFrames()));
    script.command(click(kInterstitialClose)).query("interstitial", "loaded");
  }
  script.command(click(kExitLessons)).query("exists contentLoader", "no");
  script.command("quit");
  return script;
}

// ---- Checks shared by both tables -------------------------------------------------------------

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

void expectCleanRun(const AppRun& run, const ConsoleScript& script) {
  EXPECT_FALSE(run.timedOut) << "the app hung";
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(failures(run.output), std::vector<std::string>{}) << "transcript:\n" << joinedLines(run.output);
  const std::vector<std::string> got = answers(run.output);
  ASSERT_EQ(got.size(), script.queries().size()) << "transcript:\n" << joinedLines(run.output);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i], script.queries()[i].answer) << "query " << i + 1 << ": " << script.queries()[i].line;
  }
}

void expectTrace(const AppRun& run, const std::vector<std::string>& inOrder,
                 const std::vector<std::string>& absent) {
  const std::vector<std::string> trace = traceLines(run.output);
  const std::size_t missing = firstMissingInOrder(trace, inOrder);
  EXPECT_EQ(missing, inOrder.size()) << "trace lacks, in order: \""
                                     << inOrder[std::min(missing, inOrder.size() - 1)] << "\"\ntrace:\n"
                                     << joinedLines(trace);
  for (const std::string& line : absent) {
    EXPECT_EQ(std::count(trace.begin(), trace.end(), line), 0) << "trace has \"" << line << "\"";
  }
}

class AdvertOutcomes : public ::testing::TestWithParam<OutcomeRow> {};

TEST_P(AdvertOutcomes, AppKeepsWorkingAndTraceSaysWhatHappened) {
  const OutcomeRow& row = GetParam();
  const ConsoleScript script = studentJourney(row);
  const ScratchFolder folder;
  const AppRun run = runHeadless(appBesideThisTest(), script.text(), folder);

  expectCleanRun(run, script);
  std::vector<std::string> inOrder = row.traceInOrder;
  std::vector<std::string> absent = row.traceAbsent;
  if (row.interstitialAtReturn == "showing") {
    inOrder.insert(inOrder.end(), {kInterstitialShown, kInterstitialDismissed});
  } else {
    absent.push_back(kInterstitialShown);
  }
  expectTrace(run, inOrder, absent);
}

INSTANTIATE_TEST_SUITE_P(FaultTable, AdvertOutcomes, ::testing::ValuesIn(outcomeRows()),
                         [](const auto& row) { return row.param.name; });

// ---- A missing, corrupt, foreign or stale module file ------------------------------------------

enum class ModuleFile { Missing, Empty, RandomBytes, Text, Truncated, Fifo, Folder, Fixture };

struct ModuleRow {
  std::string name;
  ModuleFile file;
  std::string fixture;  ///< for ModuleFile::Fixture: which test module beside the app
};

std::ostream& operator<<(std::ostream& out, const ModuleRow& row) { return out << row.name; }

// Writes the module file of the row into `folder`; returns its path.
std::filesystem::path writeModuleFile(const ModuleRow& row, const std::filesystem::path& folder) {
  std::filesystem::path file = folder / "2.so";
  std::ofstream out;
  if (row.file <= ModuleFile::Truncated) out.open(file, std::ios::binary);
  switch (row.file) {
    case ModuleFile::Missing:
      return folder / "nowhere" / "2.so";
    case ModuleFile::Empty:
      break;
    case ModuleFile::RandomBytes: {
      std::mt19937 bytes(20240611);
      for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(bytes() & 0xFF));
      break;
    }
    case ModuleFile::Text:
      out << "This is not a module of the app.\nJust some notes: E4 F4 G4 A4 B4 C5\n";
      break;
    case ModuleFile::Truncated: {
      // The real module cut short, as a broken copy would leave it.
      std::ifstream real(appBesideThisTest().parent_path() / "2.so", std::ios::binary);
      std::vector<char> head(4096);
      real.read(head.data(), static_cast<std::streamsize>(head.size()));
      out.write(head.data(), real.gcount());
      break;
    }
    case ModuleFile::Fifo:
      // Nobody ever writes to it: opening it to read would wait for ever.
      if (mkfifo(file.c_str(), 0600) != 0) ADD_FAILURE() << "cannot make a FIFO";
      break;
    case ModuleFile::Folder:
      std::filesystem::create_directory(file);
      break;
    case ModuleFile::Fixture:
      return appBesideThisTest().parent_path() / ("fixture_" + row.fixture + ".so");
  }
  return file;
}

const std::vector<ModuleRow> kModuleRows{
    {"missing_file", ModuleFile::Missing},
    {"empty_file", ModuleFile::Empty},
    {"random_bytes", ModuleFile::RandomBytes},
    {"text_file", ModuleFile::Text},
    {"truncated_module", ModuleFile::Truncated},
    {"fifo", ModuleFile::Fifo},
    {"folder", ModuleFile::Folder},
    // Built against another platform interface: refused before any of its code runs.
    {"stale_interface", ModuleFile::Fixture, "stale_interface"},
    {"no_stamp", ModuleFile::Fixture, "no_stamp"},
    // Its entry symbol is a string, not a function: calling it would crash.
    {"entry_is_data", ModuleFile::Fixture, "data_entry"},
};

class ModuleFaults : public ::testing::TestWithParam<ModuleRow> {};

TEST_P(ModuleFaults, LoaderStaysEmptyAndTheShellGoesOn) {
  const ScratchFolder folder;
  const std::filesystem::path module = writeModuleFile(GetParam(), folder.path());

  ConsoleScript script;
  script.command("set module " + module.string()).command("start").command("step 8");
  script.query("shellbanner", "shown");
  // Twice round the toggle: each load leaves an empty loader that the next tap removes.
  for (int round = 0; round < 2; ++round) {
    script.command(click(kOpenLessons)).command("step 3");
    script.query("exists contentLoader", "yes").query("children contentLoader", "");
    script.query("frame", "5").query("banner", "none").query("interstitial", "none");
    script.query("children", "contentLoader:Loader button_1:Button");
    script.command(click(kExitLessons)).query("exists contentLoader", "no").query("frame", "5");
  }
  script.command("quit");
  const AppRun run = runHeadless(appBesideThisTest(), script.text(), folder);

  expectCleanRun(run, script);
  // Nothing is reported: the trace holds the shell's own lines and nothing of the module.
  expectTrace(run, {kConsentUpdated, kShellBannerLoaded}, {});
  for (const std::string& line : traceLines(run.output)) {
    if (line.starts_with("Sound off: ")) continue;  // the machine has no audio device
    EXPECT_TRUE(line == kConsentUpdated || line == kShellBannerLoaded) << "unexpected trace line: " << line;
  }
}

// The refusals above are the checks', not the test modules' own fault: built the right
// way, the same test module loads.
TEST(ModuleFaults, TheTestModuleBuiltRightLoads) {
  const ScratchFolder folder;
  ConsoleScript script;
  script.command("set module " +
                 writeModuleFile({"good", ModuleFile::Fixture, "good"}, folder.path()).string());
  script.command("start").command("step 8").command(click(kOpenLessons)).command("step 3");
  script.query("children contentLoader", "FixtureRoot:FixtureRoot");
  script.command(click(kExitLessons)).query("exists contentLoader", "no");
  script.command("quit");
  expectCleanRun(runHeadless(appBesideThisTest(), script.text(), folder), script);
}

INSTANTIATE_TEST_SUITE_P(FaultTable, ModuleFaults, ::testing::ValuesIn(kModuleRows),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace gn::faults
