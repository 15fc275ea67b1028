// The ten section screens inside the real ContentRoot: each carries one section menu
// holding its notes panel, twelve launchers, the note chart and a More screen of the right
// layout, all at the stage origin and kept as the same instances while the section's
// operations move ContentRoot; the tapped lesson clip comes to the front, and no control
// stands in the banner strip or over another control.

#include "sections/section_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/ad_inspect.h"
#include "ads/ad_settings.h"
#include "common/screen_layout.h"
#include "display/clip_registry.h"
#include "display/stage.h"
#include "exercises/launcher_table.h"
#include "navigation/content_root.h"
#include "sections/notes_panel_table.h"
#include "sections/section_menu.h"
#include "services/services.h"
#include "trace/trace.h"

namespace gn::content {
namespace {

// Runs the registered ContentRoot on the stage of a Services object of its own. openSection leads
// to a section by taps, as a user would go, and leaves root and menu set for the test.
class SectionScreenTest : public ::testing::Test {
 protected:
  SectionScreenTest() {
    // Swallows the trace lines, which these tests do not look at.
    services.trace.setSink([](std::string_view) {});
  }

  // May be called repeatedly in one test: each call makes a new root, and menu then points into
  // that one. A failed assertion here ends only this helper, so the test itself runs on.
  void openSection(Language language, Track track) {
    root = ClipRegistry::instance().create("ContentRoot");
    ASSERT_NE(root, nullptr);
    stage.setRoot(root);
    // The home button picks the track; the picker button that it brings up then picks the language
    // within that track.
    stage.tap(*root->child(info(track).homeButton));
    stage.tap(*root->child(pickerButtonName(language, track)));
    ASSERT_EQ(root->currentFrame(), sectionBase(language, track));
    menu = root->childAs<SectionMenu>("section_menu");
    ASSERT_NE(menu, nullptr);
  }
  std::vector<std::string> menuClasses() const {
    std::vector<std::string> classes;
    // Relies on each child of the menu being a clip, since asClip gives null for anything else.
    for (const DisplayObjectPtr& c : menu->children()) classes.push_back(c->asClip()->className());
    return classes;
  }
  // The addresses serve only to tell whether the children are still the same objects.
  std::vector<const DisplayObject*> menuInstances() const {
    std::vector<const DisplayObject*> instances;
    for (const DisplayObjectPtr& c : menu->children()) instances.push_back(c.get());
    return instances;
  }
  void tap(Clip& owner, std::string_view part) {
    DisplayObject* target = owner.child(part);
    ASSERT_NE(target, nullptr) << part;
    stage.tap(*target);
  }

  Services services;  ///< a fresh run for each test
  // Refers into services, so services must be declared first.
  Stage& stage = services.stage;
  ClipPtr root;
  // Not owned: the menu belongs to the tree under root, and the pointer is good only while that
  // tree keeps it.
  SectionMenu* menu = nullptr;
};

// Everything that takes taps on the screen, in stage coordinates.
void collectTapAreas(DisplayObject& object, std::vector<std::pair<std::string, Rect>>& out) {
  // An object without a hit area adds nothing itself, but its children are still searched below.
  if (!object.hitArea().empty()) {
    const Point at = object.stagePosition();
    const Rect area = object.hitArea();
    // A hit area is relative to its object. An area at 5,5 of an object standing at 10,20 is
    // listed at 15,25 with its size unchanged.
    out.emplace_back(object.name(), Rect{at.x + area.x, at.y + area.y, area.w, area.h});
  }
  if (Clip* clip = object.asClip()) {
    for (const DisplayObjectPtr& child : clip->children()) collectTapAreas(*child, out);
  }
}

// Edges that merely touch do not count: an area from 0 to 100 and one starting at 100 give 100 <
// 100, which is false.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(SectionParts, EachSectionPlacesItsScreenAndOneMenuOverItsFiveFrames) {
  for (const Language language : kLanguages) {
    for (const Track track : kTracks) {
      const std::vector<PartSpec> parts = sectionParts(language, track);
      ASSERT_EQ(parts.size(), 2U);
      for (const PartSpec& part : parts) {
        EXPECT_EQ(part.firstFrame, sectionBase(language, track));
        // With base 5 both parts stand on frames 5 to 9. The section's operations move the root
        // within this range, and because the parts span it whole, the menu can stay the same
        // object.
        EXPECT_EQ(part.lastFrame, sectionBase(language, track) + 4);
      }
      EXPECT_EQ(parts[1].name, "section_menu");
      EXPECT_TRUE(static_cast<bool>(parts[1].make));
    }
  }
}

TEST_F(SectionScreenTest, EverySectionsMenuHoldsItsOwnLessonClipsAtTheStageOrigin) {
  for (const Language language : kLanguages) {
    for (const Track track : kTracks) {
      SCOPED_TRACE(std::string(info(language).linkageCode) +
                   (track == Track::ZoomTab ? " zoom_tab" : " zoom"));
      openSection(language, track);
      // The order counts, as the lists are compared item by item: the chart, six timed launchers,
      // six untimed ones, the notes panel and the More screen, fifteen in all. Later children lie
      // further to the front.
      std::vector<std::string> expected{"CLIPNOTASESP1_8"};
      for (const Timing kind : {Timing::Timed, Timing::Untimed}) {
        for (int exercise = 1; exercise <= 6; ++exercise) {
          const exercises::LauncherRow* row = exercises::findLauncher({language, track}, exercise, kind);
          ASSERT_NE(row, nullptr);
          // The launcher table keeps a section base of its own, which must agree with the one the
          // navigation uses.
          EXPECT_EQ(row->sectionBase, sectionBase(language, track));
          expected.emplace_back(row->className);
        }
      }
      expected.emplace_back(notesPanelOf(language, track).panelClass);
      expected.emplace_back(language == Language::French ? "CLIPMASCOSASFRAN_196" : "CLIPMASCOSASESP_81");
      EXPECT_EQ(menuClasses(), expected);
      EXPECT_EQ(menu->className(), "CLIPMENUESP_4");
      for (const DisplayObjectPtr& c : menu->children()) {
        EXPECT_EQ(c->position(), (Point{0, 0})) << c->name();
        // This is the handler on the lesson clip itself, apart from those on the buttons inside
        // it.
        EXPECT_EQ(c->tapHandlerCount(), 1U) << c->name();
      }
    }
  }
}

TEST_F(SectionScreenTest, NoControlStandsInTheBannerStripOrOverAnotherControl) {
  for (const Language language : kLanguages) {
    for (const Track track : kTracks) {
      openSection(language, track);
      std::vector<std::pair<std::string, Rect>> areas;
      collectTapAreas(*menu, areas);
      // The count of 44 guards the loops below, which would pass without checking anything if no
      // areas were found. Notes panel and More screen are closed here, so each adds only its
      // opener.
      EXPECT_EQ(areas.size(), 12U + 1U + 1U + 30U);  // launchers, notes panel, More opener, chart
      for (std::size_t i = 0; i < areas.size(); ++i) {
        EXPECT_FALSE(overlap(areas[i].second, layout::section().bannerStrip)) << areas[i].first;
        // Starting at i + 1 compares each pair once and never an area with itself.
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
          EXPECT_FALSE(overlap(areas[i].second, areas[j].second))
              << areas[i].first << " / " << areas[j].first;
        }
      }
    }
  }
}

TEST_F(SectionScreenTest, LessonClipsStayTheSameWhileTheNotesOpenAndCloseAndTheTappedOneComesToTheFront) {
  openSection(Language::Portuguese, Track::ZoomTab);
  // Taken before the first tap, since a tap on a lesson clip changes the order of the children.
  const std::vector<const DisplayObject*> before = menuInstances();
  Clip* panel = menu->childAs<Clip>("notes_panel");
  ASSERT_NE(panel, nullptr);
  tap(*panel, "btn_notas_jalar");
  // The section's base frame is 50, and opening the notes moves the root to base + 1.
  EXPECT_EQ(root->currentFrame(), 51);
  EXPECT_EQ(ads::contentBannerState(), ads::BannerState::Hidden);
  EXPECT_EQ(menu->children().back().get(), panel);
  // The same pointer shows that the root kept its menu when it changed frame; a new menu would
  // have lost the state of its clips.
  EXPECT_EQ(root->childAs<SectionMenu>("section_menu"), menu);

  Clip* pages = panel->childAs<Clip>("note_sheets");
  ASSERT_NE(pages, nullptr);
  tap(*pages, "btn_prev");
  EXPECT_EQ(root->currentFrame(), 50);
  EXPECT_EQ(panel->currentFrame(), 1);
  // Compared as sets because the tapped panel has moved to the end: the same objects must be
  // there, but not in the old order.
  const std::set<const DisplayObject*> kept(before.begin(), before.end());
  const std::vector<const DisplayObject*> after = menuInstances();
  EXPECT_EQ(std::set<const DisplayObject*>(after.begin(), after.end()), kept);
}

TEST_F(SectionScreenTest, AnOpenedExerciseLiesAboveEveryOtherLessonClip) {
  openSection(Language::English, Track::Zoom);
  Clip* launcher = menu->childAs<Clip>("launcher_1_con");
  ASSERT_NE(launcher, nullptr);
  tap(*launcher, "btn_notas_jalar");
  // Base 15 plus 1, the same step to the focus frame as when the notes open.
  EXPECT_EQ(root->currentFrame(), 16);
  EXPECT_EQ(menu->children().back().get(), launcher);
  ASSERT_FALSE(launcher->children().empty());
  // The exercise is the launcher's last child, so it lies over the launcher's other parts, just as
  // the launcher lies over the other lesson clips.
  EXPECT_EQ(launcher->children().back()->asClip()->className(), "mc_ej_esp_con1");
  // What lies in the middle of the stage now is the exercise screen, not the clips below it.
  DisplayObject* hit = root->hitTest({640, 560});
  ASSERT_NE(hit, nullptr);
  bool insideExercise = false;
  // The hit may be a part deep inside the exercise, so the search climbs from parent to parent
  // until it meets the exercise clip or runs out of parents.
  for (DisplayObject* o = hit; o != nullptr; o = o->parent()) {
    insideExercise = insideExercise || o == launcher->children().back().get();
  }
  EXPECT_TRUE(insideExercise) << hit->name();
}

}  // namespace
}  // namespace gn::content
