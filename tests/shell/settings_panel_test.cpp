// The settings for the run: the shell's control beside Exit opens the panel over everything;
// its switches set the left-handed neck and try the microphone (none here: the switch stays
// off and says why); a tap beside the card or on its close control shuts it. Its texts follow
// the language of the section on show, English on the home screen.

#include "settings_panel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "../ads/ad_test_support.h"
#include "ads/ad_types.h"
#include "display/clip_registry.h"
#include "listen/hearing.h"
#include "settings/run_settings.h"
#include "settings_words.h"
#include "shell_root.h"
#include "shell_screen.h"
#include "store/progress.h"

namespace gn::shell {
namespace {

// Runs the real shell on the stage of an advertising world and works the panel through taps at
// stage positions.
class SettingsPanelTest : public ::testing::Test {
 protected:
  SettingsPanelTest() {
    root = std::dynamic_pointer_cast<ShellRoot>(ClipRegistry::instance().create("ShellRoot"));
    world.stage.setRoot(root);
  }
  // Takes the shell off the stage while the stage is still alive, then shuts listening down, so
  // that one test's microphone attempt does not reach the next.
  ~SettingsPanelTest() override {
    world.stage.setRoot(nullptr);
    listen::shutdown();
  }
  // The panel is an overlay of the stage, not a child of the shell, so it is searched for there by
  // type. Null means that no overlay is a panel.
  SettingsPanel* panel() {
    for (const DisplayObjectPtr& overlay : world.stage.overlays()) {
      if (auto* p = dynamic_cast<SettingsPanel*>(overlay.get())) return p;
    }
    return nullptr;
  }
  // The tap is hit-tested at the middle of the area, so whatever lies on top there takes it. That
  // is how the tests notice a covered or hidden control.
  void click(Rect area) { world.stage.tapAt(area.center()); }

  gn::testing::AdvertisingWorld world;
  std::shared_ptr<ShellRoot> root;
};

TEST_F(SettingsPanelTest, TheControlOpensThePanelWhoseSwitchesSetTheRun) {
  ASSERT_NE(panel(), nullptr);
  EXPECT_FALSE(panel()->isOpen());
  click(kSettingsControl);
  ASSERT_TRUE(panel()->isOpen());

  // Two taps on the same place turn the switch on and off again, and the panel must stay open
  // meanwhile.
  click(panelLayout().handSwitch);
  EXPECT_TRUE(run_settings::leftHanded());
  EXPECT_TRUE(panel()->isOpen());
  click(panelLayout().handSwitch);
  EXPECT_FALSE(run_settings::leftHanded());

  click(panelLayout().listenSwitch);  // headless: no microphone
  EXPECT_FALSE(run_settings::listening());
  EXPECT_EQ(run_settings::listeningUnavailable(), "no microphone found");
  EXPECT_TRUE(panel()->isOpen());

  click(panelLayout().close);
  EXPECT_FALSE(panel()->isOpen());
  click(kSettingsControl);
  click({20, 650, 10, 10});  // beside the card
  EXPECT_FALSE(panel()->isOpen());
  // Loading the module would have moved the shell to frame 5.
  EXPECT_EQ(root->currentFrame(), 1) << "nothing below the panel took the taps";
}

TEST_F(SettingsPanelTest, KeepingProgressIsAskedBeforeAnythingStoredIsDeleted) {
  // The process id in the name keeps test runs at the same time out of each other's database.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("gn-panel-" + std::to_string(getpid()));
  progress::setDataFolder(data.string());
  const std::filesystem::path file = data / "progress.sqlite";
  click(kSettingsControl);
  click(panelLayout().keepSwitch);
  ASSERT_TRUE(progress::keeping()) << progress::unavailable();
  EXPECT_TRUE(std::filesystem::exists(file));

  click(panelLayout().keepSwitch);  // turning it off asks first; nothing else can be tapped meanwhile
  EXPECT_EQ(panel()->question(), SettingsPanel::Question::StopKeeping);
  // With the question open this tap must change nothing. The question then still waits for its
  // answer below.
  click(panelLayout().handSwitch);
  EXPECT_FALSE(run_settings::leftHanded());
  click(panelLayout().keepStored);
  EXPECT_EQ(panel()->question(), SettingsPanel::Question::None);
  EXPECT_FALSE(progress::keeping());
  EXPECT_TRUE(std::filesystem::exists(file)) << "kept, as asked";

  // Keeping is turned on again over the file left from before. It holds no answers yet, so the
  // delete control stays hidden and a tap at its place must not raise a question.
  click(panelLayout().keepSwitch);
  EXPECT_FALSE(panel()->child("delete_progress")->visible()) << "no answer stored, nothing to delete";
  click(panelLayout().deleteProgress);
  EXPECT_EQ(panel()->question(), SettingsPanel::Question::None);
  progress::record({.note = "E4", .notePlace = {6, 12}, .outcome = progress::Outcome::FirstTry, .ms = 700});
  // The answer was recorded behind the open panel, so the panel is closed and opened again before
  // its delete control is checked.
  click(panelLayout().close);
  click(kSettingsControl);
  EXPECT_TRUE(panel()->child("delete_progress")->visible());
  click(panelLayout().deleteProgress);
  EXPECT_EQ(panel()->question(), SettingsPanel::Question::Delete);
  // The same confirm control answers both questions. Here, after Delete, it empties the store and
  // keeping stays on; below, after StopKeeping, it turns keeping off and the file goes too.
  click(panelLayout().confirmDelete);
  EXPECT_TRUE(progress::keeping()) << "deleting is not turning off";
  EXPECT_EQ(progress::view().answers, 0);
  EXPECT_FALSE(panel()->child("delete_progress")->visible()) << "all deleted";

  click(panelLayout().keepSwitch);
  click(panelLayout().confirmDelete);
  EXPECT_FALSE(progress::keeping());
  EXPECT_FALSE(std::filesystem::exists(file));
  std::filesystem::remove_all(data);
}

// A section shows its banner centred at the top, drawn over the shell's controls: Exit and the
// settings control must stand beside it, each big enough to hit on a phone.
TEST(ShellControls, StandLeftOfTheBannerAndApart) {
  const Size size = ads::kAdaptiveBannerSize;
  const Rect banner{(kStageWidth - size.w) / 2, 0, size.w, size.h};
  // The comparisons are strict, so areas that only touch are apart: one from x 0 with width 64 and
  // one starting at x 64 give 64 < 64, which is false.
  const auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  for (const Rect& control : {screen::kCloseButton, kSettingsControl}) {
    EXPECT_FALSE(overlap(control, banner)) << control.x;
    EXPECT_GE(control.w, 64);
    EXPECT_GE(control.h, 64);
  }
  EXPECT_FALSE(overlap(screen::kCloseButton, kSettingsControl));
}

TEST(SettingsWords, EveryLanguageHasItsOwnTextsAndUnknownCodesReadEnglish) {
  for (const SettingsWords& words : kSettingsWords) {
    // `noPitchDetector` is not in this list; the next test covers it by looking for a library name
    // in it.
    for (const std::string_view text :
         {words.title, words.listen, words.leftHanded, words.noMicrophone, words.microphoneRefused,
          words.microphoneNotAllowed, words.insecurePage, words.close, words.keepProgress,
          words.deleteProgress, words.askDeleteOnStop, words.askDelete, words.yesDelete, words.keepIt,
          words.cannotKeep, words.setAside}) {
      EXPECT_FALSE(text.empty()) << words.code;
    }
  }
  EXPECT_EQ(settingsWords("es").listen, "Escuchar mi guitarra");
  // The fallback is checked by its code, which shows that the whole English entry is returned.
  EXPECT_EQ(settingsWords("xx").code, "en");
}

TEST(SettingsWords, TheListeningSwitchSaysWhyItStaysOffAndHowToHelpIt) {
  for (const SettingsWords& words : kSettingsWords) {
    EXPECT_NE(words.noPitchDetector.find("libaubio5"), std::string_view::npos) << words.code;
    struct Case {
      std::string_view why, note;
    };
    // Each reason is paired with the note it must give in this language. An empty reason gives an
    // empty note, and the details in brackets do not show up in the note.
    for (const Case& c :
         {Case{"", ""}, Case{"no microphone found", words.noMicrophone},
          Case{"the pitch detector could not be loaded (libaubio.so.5: cannot open)", words.noPitchDetector},
          Case{"the microphone could not be opened (refused)", words.microphoneRefused},
          Case{"the microphone was not allowed", words.microphoneNotAllowed},
          Case{"this page is not secure: browsers offer the microphone only to https pages",
               words.insecurePage}}) {
      EXPECT_EQ(listeningNote(words, c.why), c.note) << words.code << ": " << c.why;
    }
  }
}

}  // namespace
}  // namespace gn::shell
