// The notes panel and its pages: open to the section's focus frame, leaf through three
// pages, close from page 1 through the return with interstitial, reopen on page 1 with one
// open handler; each of the ten panel classes uses its own section's frames; each page says
// what Esc does there (where there is a keyboard) and how the octaves of its names are numbered.

#include "sections/notes_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/clip_registry.h"
#include "display/keyboard.h"
#include "display/text_size_canvas.h"
#include "render/headless_renderer.h"
#include "sections/note_sheet_drawing.h"
#include "stand_in_root.h"

// Fontconfig keeps its configuration for the life of the process.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace gn::content {
namespace {

using testing::StandInWorld;

class NotesPanelTest : public ::testing::Test {
 protected:
  // Builds a new world for each call, so a pointer taken from an earlier panel or its pages must
  // not be used afterwards.
  void open(Language language, Track track) {
    world.reset();  // one stage at a time
    world = std::make_unique<StandInWorld>(language, track);
    panel = world->add(ClipRegistry::instance().create(notesPanelOf(language, track).panelClass));
    ASSERT_NE(panel, nullptr);
  }
  // Looked up anew on each call because the pages exist only while the panel is open; null means
  // closed.
  Clip* pages() const { return panel->childAs<Clip>(NotesPanel::kPagesPartName); }
  void tap(Clip& owner, const char* part) {
    DisplayObject* target = owner.child(part);
    ASSERT_NE(target, nullptr) << part << " on frame " << owner.currentFrame();
    world->stage.tap(*target);
  }
  void tapPage(const char* part) {
    ASSERT_NE(pages(), nullptr);
    tap(*pages(), part);
  }

  std::unique_ptr<StandInWorld> world;
  // Not owned here: the world's root holds the panel, so it lives only until the next `open`.
  Clip* panel = nullptr;
};

TEST_F(NotesPanelTest, ClosedPanelStopsOnFrameOneWithItsButtonAndNoPages) {
  open(Language::Spanish, Track::Zoom);
  EXPECT_EQ(panel->currentFrame(), 1);
  EXPECT_FALSE(panel->isPlaying());
  EXPECT_NE(panel->child("btn_notas_jalar"), nullptr);
  EXPECT_EQ(pages(), nullptr);
}

TEST_F(NotesPanelTest, OpeningFocusesTheSectionFirstAndShowsPageOne) {
  open(Language::Spanish, Track::Zoom);
  int panelFrameWhenRootMoved = 0;
  world->root->onEnter = [&](int frame) {
    if (frame == 6) panelFrameWhenRootMoved = panel->currentFrame();
  };
  tap(*panel, "btn_notas_jalar");
  EXPECT_EQ(panelFrameWhenRootMoved, 1);
  EXPECT_EQ(world->root->currentFrame(), 6);
  EXPECT_EQ(panel->currentFrame(), NotesPanel::kOpenFrame);
  ASSERT_NE(pages(), nullptr);
  EXPECT_EQ(pages()->className(), "CLIPSNOTASESP_6");
  EXPECT_EQ(pages()->currentFrame(), 1);
  EXPECT_FALSE(pages()->isPlaying());
}

TEST_F(NotesPanelTest, FromPageThreeBackTwiceThenCloseReturnsThroughTheInterstitialFrame) {
  open(Language::Spanish, Track::Zoom);
  tap(*panel, "btn_notas_jalar");
  tapPage("btn_next_1");
  EXPECT_EQ(pages()->currentFrame(), 2);
  tapPage("btn_next_2");
  EXPECT_EQ(pages()->currentFrame(), 3);
  // Page 3 has no next button and no close: only the way back.
  EXPECT_EQ(pages()->child("btn_next_2"), nullptr);
  EXPECT_EQ(pages()->child("btn_prev"), nullptr);
  tapPage("btn_prev_2");
  EXPECT_EQ(pages()->currentFrame(), 2);
  EXPECT_EQ(pages()->child("btn_prev"), nullptr);
  tapPage("btn_prev_1");
  EXPECT_EQ(pages()->currentFrame(), 1);
  EXPECT_EQ(world->root->entered, (std::vector<int>{6}));

  tapPage("btn_prev");
  EXPECT_EQ(world->root->entered, (std::vector<int>{6, 7, 5}));
  EXPECT_EQ(world->root->currentFrame(), 5);
  EXPECT_EQ(panel->currentFrame(), 1);
  EXPECT_EQ(pages(), nullptr);
}

TEST_F(NotesPanelTest, AfterEveryCloseOneTapReopensOnPageOneWithOneOpenHandler) {
  open(Language::Italian, Track::Zoom);
  for (int round = 0; round < 3; ++round) {
    tap(*panel, "btn_notas_jalar");
    ASSERT_NE(pages(), nullptr);
    EXPECT_EQ(pages()->currentFrame(), 1) << "round " << round;
    tapPage("btn_next_1");
    tapPage("btn_prev_1");
    tapPage("btn_prev");
    ASSERT_EQ(panel->currentFrame(), 1);
    EXPECT_EQ(panel->child("btn_notas_jalar")->tapHandlerCount(), 1U);
  }
  EXPECT_EQ(world->root->entered, (std::vector<int>{26, 27, 25, 26, 27, 25, 26, 27, 25}));
}

TEST_F(NotesPanelTest, EachSectionsPanelUsesOnlyItsOwnSectionFrames) {
  for (const NotesPanelClass& row : kNotesPanelClasses) {
    SCOPED_TRACE(std::string(row.panelClass));
    open(row.language, row.track);
    // The expected frames are worked out from the section's base, so a panel class wired to
    // another section's frames fails. With base 10 they are 11, 12 and 10.
    const int base = sectionBase(row.language, row.track);
    tap(*panel, "btn_notas_jalar");
    ASSERT_NE(pages(), nullptr);
    EXPECT_EQ(pages()->className(), row.pagesClass);
    tapPage("btn_prev");
    EXPECT_EQ(world->root->entered, (std::vector<int>{base + 1, base + 2, base}));
  }
}

TEST_F(NotesPanelTest, ZoomTabPanelOfSpainOpensToElevenAndClosesToTwelve) {
  open(Language::Spanish, Track::ZoomTab);
  EXPECT_EQ(panel->className(), "CLIPNOTAS1ESPcopy_85");
  tap(*panel, "btn_notas_jalar");
  EXPECT_EQ(pages()->className(), "CLIPSNOTASESPcopy_86");
  tapPage("btn_prev");
  EXPECT_EQ(world->root->entered, (std::vector<int>{11, 12, 10}));
}

// Needs no stage or root: the clips are created straight from the registry.
TEST(NotesPanelTable, EveryClassIsRegisteredUnderItsOwnName) {
  for (const NotesPanelClass& row : kNotesPanelClasses) {
    const ClipPtr panel = ClipRegistry::instance().create(row.panelClass);
    const ClipPtr pages = ClipRegistry::instance().create(row.pagesClass);
    ASSERT_NE(panel, nullptr) << row.panelClass;
    ASSERT_NE(pages, nullptr) << row.pagesClass;
    EXPECT_EQ(panel->className(), row.panelClass);
    EXPECT_EQ(pages->className(), row.pagesClass);
    // A matching class name alone would not show that the registry built the right C++ type, so
    // the casts check that too.
    EXPECT_NE(dynamic_cast<NotesPanel*>(panel.get()), nullptr);
    EXPECT_NE(dynamic_cast<NoteSheetPages*>(pages.get()), nullptr);
  }
}

// Each page says what Esc does there (back a page; on the first, close the sheets, as its
// buttons do) and, under the staves, how the octaves of its names are numbered.
TEST(NoteSheetPages, SayWhatEscDoesOnEachPageAndHowOctavesAreNumbered) {
  render::HeadlessRenderer renderer;
  const auto pixels = [&](Rect area) {
    std::vector<Color> out;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y) {
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x)
        out.push_back(renderer.pixelAt(x, y));
    }
    return out;
  };
  const Rect escapeHint{1000, 44, 252, 26};
  const Rect octaveLine{300, 694, 680, 6};  // under the line naming the shared note
  for (const Language language : kLanguages) {
    SCOPED_TRACE(std::string(info(language).linkageCode));
    std::vector<std::vector<Color>> hints;
    for (int page = 1; page <= 3; ++page) {
      renderer.clear();
      drawNoteSheetPage(renderer.canvas(), page, language, Track::Zoom);
      hints.push_back(pixels(escapeHint));
      const std::vector<Color> line = pixels(octaveLine);
      EXPECT_TRUE(std::any_of(line.begin(), line.end(), [&](Color c) { return c != line.front(); })) << page;
    }
    EXPECT_NE(hints[0], hints[1]) << "page 1 closes, page 2 goes back";
    EXPECT_EQ(hints[1], hints[2]);
  }
}

/// Draws nothing: keeps every text drawn.
class TextsCanvas : public TextSizeCanvas {
 public:
  using TextSizeCanvas::TextSizeCanvas;
  std::vector<std::string> texts;

 protected:
  void doText(std::string_view utf8, Point, const TextStyle&) override { texts.emplace_back(utf8); }
};

// A touch screen has no Esc key to tell of; a key pressed shows there is a keyboard after all.
TEST_F(NotesPanelTest, SayWhatEscDoesOnlyWhereThereIsAKeyboard) {
  open(Language::English, Track::Zoom);
  tap(*panel, "btn_notas_jalar");
  render::HeadlessRenderer fonts;
  const auto drawn = [&] {
    TextsCanvas canvas(fonts.canvas());
    world->stage.draw(canvas);
    return canvas.texts;
  };
  const auto shows = [](const std::vector<std::string>& texts, std::string_view text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(shows(drawn(), "Esc: close"));
  world->stage.setKeyboardAtHand(false);
  const std::vector<std::string> touch = drawn();
  EXPECT_FALSE(shows(touch, "Esc: close"));
  EXPECT_TRUE(shows(touch, "1 / 3")) << "the rest of the page is drawn";
  pressKey(world->stage, "A");
  EXPECT_TRUE(shows(drawn(), "Esc: close"));
}

}  // namespace
}  // namespace gn::content
