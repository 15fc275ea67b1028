// "My progress": its control stands on the home screen and the sections (not on the
// pickers, not over a drill); the page shows what is stored, takes every tap while open, and
// Esc closes it; a drill's end shows its first-try share and median time.

#include "progress/progress_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../ads/ad_test_support.h"
#include "common/screen_layout.h"
#include "common/section_numbering.h"
#include "display/clip_registry.h"
#include "display/keyboard.h"
#include "navigation/content_root.h"
#include "store/progress.h"

namespace gn::content::progress_screen {
namespace {

// Drives the progress page through a real ContentRoot on a test stage. Each test builds its own
// root and starts on the home screen. It reaches other screens through their buttons, opens the
// page by tapping where its control stands, and then finds the page among the stage's overlays to
// read its state. The tests that store answers name the data folder first and start keeping
// second. The destructor takes the root off the stage and deletes that folder.
class ProgressScreenTest : public ::testing::Test {
 protected:
  ProgressScreenTest() {
    root = std::dynamic_pointer_cast<ContentRoot>(ClipRegistry::instance().create("ContentRoot"));
    world.stage.setRoot(root);
  }
  ~ProgressScreenTest() override {
    world.stage.setRoot(nullptr);
    std::filesystem::remove_all(data);
  }
  // Asks the stage what a tap at the control's centre would reach. A control that is absent or
  // covered therefore shows up as some other object, or as none.
  DisplayObject* atControl() { return world.stage.hitAt(layout::section().progressControl.center()); }
  bool controlShows() {
    DisplayObject* hit = atControl();
    return hit != nullptr && hit->name() == "my_progress";
  }
  // Finds the page by its type, and returns null while no overlay is a ProgressScreen. A closed
  // page is still expected here: after Escape the tests call isOpen() on the result.
  ProgressScreen* screen() {
    for (const DisplayObjectPtr& o : world.stage.overlays()) {
      if (auto* s = dynamic_cast<ProgressScreen*>(o.get())) return s;
    }
    return nullptr;
  }
  void tapPart(Clip& clip, std::string_view name) {
    DisplayObject* part = clip.child(name);
    ASSERT_NE(part, nullptr) << name;
    world.stage.tap(*part);
  }

  testing::AdvertisingWorld world;
  std::shared_ptr<ContentRoot> root;
  // The process id keeps test programs that run side by side out of each other's store. Tests
  // within one program share the path, so each relies on the removal in the destructor.
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("gn-progress-screen-" + std::to_string(getpid()));
};

TEST_F(ProgressScreenTest, TheControlStandsOnTheHomeScreenAndTheSectionsOnly) {
  EXPECT_TRUE(controlShows()) << "home screen";
  tapPart(*root, info(Track::Zoom).homeButton);
  EXPECT_FALSE(controlShows()) << "picker";
  tapPart(*root, pickerButtonName(Language::French, Track::Zoom));
  ASSERT_TRUE(sectionOfFrame(root->currentFrame()));
  EXPECT_TRUE(controlShows()) << "section";

  Clip* launcher = root->childAs<Clip>("section_menu")->childAs<Clip>("launcher_1_sin");
  ASSERT_NE(launcher, nullptr);
  tapPart(*launcher, "btn_notas_jalar");
  EXPECT_FALSE(controlShows()) << "a drill covers the section";
}

TEST_F(ProgressScreenTest, ThePageShowsWhatIsStoredTakesEveryTapAndEscClosesIt) {
  progress::setDataFolder(data.string());
  ASSERT_TRUE(progress::startKeeping()) << progress::unavailable();
  for (const auto outcome : {progress::Outcome::FirstTry, progress::Outcome::WrongPlace,
                             progress::Outcome::AfterMisses, progress::Outcome::Skip}) {
    // All four records are for the same note and place. They must read as 4 answers but only 3
    // questions, so not every record counts as a question.
    progress::record({.range = 2, .note = "Cs6", .notePlace = {2, 18}, .outcome = outcome, .ms = 900});
  }
  world.stage.tapAt(layout::section().progressControl.center());
  ASSERT_NE(screen(), nullptr);
  ASSERT_TRUE(screen()->isOpen());
  EXPECT_EQ(screen()->shown().answers, 4);
  EXPECT_EQ(screen()->shown().all.questions, 3);
  EXPECT_FALSE(controlShows());

  // hitArea() is relative to the button, so its stage position is added. The tap is then made at a
  // point, which leaves the stage to choose between the page and the button beneath.
  const Point onATrackButton = root->child(info(Track::Zoom).homeButton)->stagePosition() +
                               root->child(info(Track::Zoom).homeButton)->hitArea().center();
  world.stage.tapAt(onATrackButton);
  EXPECT_EQ(root->currentFrame(), kHomeFrame) << "the page took the tap";
  EXPECT_TRUE(screen()->isOpen());

  pressKey(world.stage, "Escape", {});
  EXPECT_FALSE(screen()->isOpen());
  EXPECT_TRUE(controlShows());
}

// "Export" writes every answer beside the store and says where, in the page's language; it
// is offered only when something is stored, and a file that cannot be written says why.
TEST_F(ProgressScreenTest, ExportWritesTheAnswersBesideTheStoreAndSaysWhere) {
  progress::setDataFolder(data.string());
  ASSERT_TRUE(progress::startKeeping()) << progress::unavailable();
  world.stage.tapAt(layout::section().progressControl.center());
  ASSERT_NE(screen(), nullptr);
  EXPECT_FALSE(screen()->child("export")->visible()) << "nothing stored, nothing to export";
  pressKey(world.stage, "Escape", {});

  for (const auto outcome : {progress::Outcome::FirstTry, progress::Outcome::Skip})
    progress::record({.note = "E4", .notePlace = {6, 12}, .outcome = outcome, .ms = 700});
  tapPart(*root, info(Track::Zoom).homeButton);
  // The Italian section sets the language of the messages expected below.
  tapPart(*root, pickerButtonName(Language::Italian, Track::Zoom));
  world.stage.tapAt(layout::section().progressControl.center());
  ASSERT_TRUE(screen()->isOpen());
  world.stage.tapAt(screenExport().center());

  std::vector<std::filesystem::path> written;
  // The folder holds the store as well, so only .csv files count as exports.
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    if (entry.path().extension() == ".csv") written.push_back(entry.path());
  }
  ASSERT_EQ(written.size(), 1U);
  EXPECT_TRUE(written[0].filename().string().starts_with("guitar-notes-progress-"));
  EXPECT_EQ(screen()->exportNote(), "Salvato come " + written[0].string());
  std::ifstream in(written[0]);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3U) << "a header and the two answers";
  EXPECT_TRUE(lines[0].starts_with("time,track,"));
  EXPECT_NE(lines[2].find(",skip,"), std::string::npos);

  std::filesystem::remove_all(data);  // the folder gone from under the app
  world.stage.tapAt(screenExport().center());
  // Only the opening words are compared, because the reason after them comes from the failure
  // itself.
  EXPECT_TRUE(screen()->exportNote().starts_with("Impossibile esportare: ")) << screen()->exportNote();
}

}  // namespace
}  // namespace gn::content::progress_screen
