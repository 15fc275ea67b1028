// Keyboard focus, key presses and the pointer: reading order, arrows over a grid, Enter and
// Esc through the tap dispatch, covered and backdrop parts passed by, taps on release only.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "display/button.h"
#include "display/controls.h"
#include "display/keyboard.h"
#include "display/stage.h"
#include "test_clips.h"

namespace gn {
namespace {

// A 3 × 2 grid of buttons named "r<row>c<col>", added out of reading order, and a close
// button at the top right that Esc taps.
struct Board {
  Stage stage;
  ClipPtr root = Clip::createPlain(testing::plainSpec("Root", 1));
  std::vector<std::string> heard;

  Board() {
    stage.setRoot(root);
    // Column c and row r give a button 80 px square at 100 + 100c, 200 + 100r, so r1c2 spans 300
    // to 380 both ways. The pointer tests rely on these places. Both loops run backwards so that a
    // focus walk in the order of adding would fail.
    for (int row = 1; row >= 0; --row) {
      for (int col = 2; col >= 0; --col)
        add("r" + std::to_string(row) + "c" + std::to_string(col),
            {100.0F + 100 * col, 200.0F + 100 * row, 80, 80});
    }
    add("close", {1180, 20, 80, 80}).setBackControl(true);
  }
  // The root owns the new button, and the reference returned holds good as long as the button
  // stays in the tree.
  Button& add(const std::string& name, Rect at) {
    auto b = std::make_shared<Button>(name, Rect{0, 0, at.w, at.h});
    b->setName(name);
    b->setPosition({at.x, at.y});
    // The handler keeps this Board's address, so a Board must stay where it was made. The name is
    // copied, because the caller's string may be a temporary that is gone before a tap comes.
    b->onTap({nullptr, "heard"}, [this, name] { heard.push_back(name); });
    root->addChild(b);
    return *b;
  }
  std::string focused() {
    DisplayObject* f = stage.focus().current();
    return f != nullptr ? f->name() : "-";
  }
  // Presses the chords in turn and notes the name in focus after each, so the result has one entry
  // per key, with a repeat where the focus stayed put. The modifiers are declared inside the loop,
  // so each chord starts with none set.
  std::vector<std::string> walk(const std::vector<std::string>& keys) {
    std::vector<std::string> seen;
    for (const std::string& chord : keys) {
      std::string_view name;
      KeyModifiers mods;
      EXPECT_TRUE(parseKeyChord(chord, name, mods)) << chord;
      pressKey(stage, name, mods);
      seen.push_back(focused());
    }
    return seen;
  }
};

TEST(Focus, TabWalksReadingOrderAndWrapsShiftTabWalksBack) {
  Board b;
  EXPECT_EQ(b.focused(), "-");
  // Eight presses over seven buttons: the first enters at close, the highest on the stage at y 20,
  // and the eighth comes round to it again.
  EXPECT_EQ(b.walk({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"}),
            (std::vector<std::string>{"close", "r0c0", "r0c1", "r0c2", "r1c0", "r1c1", "r1c2", "close"}));
  EXPECT_EQ(b.walk({"Shift+Tab", "Shift+Tab"}), (std::vector<std::string>{"r1c2", "r1c1"}));
  b.stage.focus().clear();
  // With nothing in focus, walking back enters at the last button in reading order. The chord is
  // in small letters to show that case does not matter.
  EXPECT_EQ(b.walk({"shift+tab"}), (std::vector<std::string>{"r1c2"}));
  EXPECT_TRUE(b.heard.empty()) << "moving the focus taps nothing";
}

TEST(Focus, ArrowsWalkTheGridAndStopAtItsEdges) {
  Board b;
  b.stage.focus().set(b.root->child("r0c0"));
  // The third Right, the second Down and the last Left meet an edge, and the focus stays. The
  // third Right does not leap to close either, although that button lies farther right, above the
  // row.
  EXPECT_EQ(
      b.walk({"Right", "Right", "Right", "Down", "Down", "Left", "Up", "Left", "Left"}),
      (std::vector<std::string>{"r0c1", "r0c2", "r0c2", "r1c2", "r1c2", "r1c1", "r0c1", "r0c0", "r0c0"}));
}

TEST(Focus, EnterAndSpaceTapTheFocusedPartThroughTheTapDispatch) {
  Board b;
  bool rootHeard = false;
  b.root->onTap({nullptr, "root"}, [&] { rootHeard = true; });
  // Two presses, because close comes first in reading order and r0c0 second.
  b.walk({"Tab", "Tab"});
  EXPECT_EQ(pressKey(b.stage, "Return"), KeyOutcome::Handled);
  EXPECT_EQ(pressKey(b.stage, "Space"), KeyOutcome::Handled);
  EXPECT_EQ(b.heard, (std::vector<std::string>{"r0c0", "r0c0"}));
  EXPECT_TRUE(rootHeard) << "the tap bubbles out as a tap does";
  b.stage.focus().clear();
  EXPECT_EQ(pressKey(b.stage, "Return"), KeyOutcome::Ignored);
  EXPECT_EQ(b.heard.size(), 2U);
}

TEST(Focus, EscapeTapsTheTopmostReachableBackControl) {
  Board b;
  EXPECT_EQ(pressKey(b.stage, "Escape"), KeyOutcome::Handled);
  EXPECT_EQ(b.heard, (std::vector<std::string>{"close"}));
  // A page over everything, with its own back control: Esc taps that one, not the covered one.
  auto page = Clip::createPlain(testing::plainSpec("Page", 1));
  // The page's area is the whole stage, which puts the buttons beneath it out of reach, the close
  // button among them.
  page->setHitArea({0, 0, kStageWidth, kStageHeight});
  page->setBackdrop(true);
  auto back = std::make_shared<Button>("back", Rect{0, 0, 100, 64});
  back->setBackControl(true);
  back->setPosition({20, 600});
  back->onTap({nullptr, "back"}, [&] { b.heard.push_back("back"); });
  page->addChild(back);
  b.root->addChild(page);
  pressKey(b.stage, "Escape");
  EXPECT_EQ(b.heard.back(), "back");
  back->setBackControl(false);
  EXPECT_EQ(pressKey(b.stage, "Escape"), KeyOutcome::Ignored) << "the covered close button is out of reach";
}

TEST(Focus, PassesByCoveredHiddenAndBackdropPartsAndLetsGoOfThemWhenTheyGo) {
  Board b;
  b.stage.focus().set(b.root->child("r1c1"));
  b.root->child("r1c1")->setVisible(false);
  EXPECT_EQ(b.focused(), "-") << "a hidden part loses the focus";
  auto page = Clip::createPlain(testing::plainSpec("Page", 1));
  // The area runs from y 150 to 350. Row 0, at 200 to 280, lies wholly under it. Row 1, at 300 to
  // 380, keeps its lowest 30 px free and stays reachable although its middle, at 340, is covered.
  // r1c1 is missing from the list below because it was hidden above.
  page->setHitArea({0, 150, kStageWidth, 200});  // covers row 0 only
  page->setBackdrop(true);
  b.root->addChild(page);
  std::vector<Control> controls = reachableControls(b.stage);
  sortInReadingOrder(controls);
  std::vector<std::string> names;
  for (const Control& c : controls) names.push_back(c.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"close", "r1c0", "r1c2"}));
  b.stage.focus().set(b.root->child("r1c0"));
  b.root->removeChild(*b.root->child("r1c0"));
  EXPECT_EQ(b.focused(), "-");
  EXPECT_EQ(pressKey(b.stage, "Return"), KeyOutcome::Ignored);
}

TEST(Focus, APartThatTakesTapsInTwoPlacesIsFocusedAndTappedInEach) {
  Board b;
  Button& twice = b.add("twice", {600, 500, 80, 80});
  // The button stands at 600 500, so the second area, 300 px along, is at 900 500 on the stage.
  // The two places are separate stops for the focus, numbered 0 and 1.
  twice.setHitAreas({{0, 0, 80, 80}, {300, 0, 80, 80}});
  std::vector<Point> landed;
  // The point is read inside the handler, while the tap is under way, since it is what tells the
  // two places apart.
  twice.onTap({nullptr, "where"}, [&] { landed.push_back(*b.stage.tapPoint()); });
  b.stage.focus().set(b.root->child("r1c2"));
  EXPECT_EQ(b.walk({"Tab", "Tab"}), (std::vector<std::string>{"twice", "twice"}));
  pressKey(b.stage, "Return");
  b.stage.focus().set(&twice, 0);
  pressKey(b.stage, "Return");
  ASSERT_EQ(landed.size(), 2U);
  EXPECT_TRUE(Rect({900, 500, 80, 80}).contains(landed[0])) << "the second place, focused second";
  EXPECT_TRUE(Rect({600, 500, 80, 80}).contains(landed[1]));
  b.stage.focus().set(&twice, 0);
  // Both places bear the same name, so the walk alone cannot show a move; the area number checked
  // next does.
  EXPECT_EQ(b.walk({"Right"}), (std::vector<std::string>{"twice"}));
  EXPECT_EQ(b.stage.focus().currentControl()->area, 1U) << "the arrow walks to the other place";
}

TEST(Keys, FrontEndKeysAndChords) {
  Board b;
  // Full screen and quitting are not carried out by pressKey: they come back as outcomes for the
  // caller to act on. The letters work in either case, and without Ctrl the Q is ignored.
  EXPECT_EQ(pressKey(b.stage, "F11"), KeyOutcome::ToggleFullScreen);
  EXPECT_EQ(pressKey(b.stage, "Q", {.ctrl = true}), KeyOutcome::Quit);
  EXPECT_EQ(pressKey(b.stage, "w", {.ctrl = true}), KeyOutcome::Quit);
  EXPECT_EQ(pressKey(b.stage, "Q"), KeyOutcome::Ignored);
  EXPECT_EQ(pressKey(b.stage, "A"), KeyOutcome::Ignored);
  std::string_view name;
  KeyModifiers mods;
  EXPECT_TRUE(parseKeyChord("Ctrl+Shift+Tab", name, mods));
  EXPECT_EQ(name, "Tab");
  EXPECT_TRUE(mods.ctrl && mods.shift);
  // A plus divides a chord only after a modifier. Keypad is none, so the plus here stays part of
  // the key's name, whereas in Shift++ the first plus divides and the second is the key.
  EXPECT_TRUE(parseKeyChord("Keypad +", name, mods));
  EXPECT_EQ(name, "Keypad +");
  EXPECT_FALSE(parseKeyChord("Alt+Tab", name, mods));
  EXPECT_FALSE(parseKeyChord("", name, mods));
  // A modifier with nothing after it is no key; the plus key after one is.
  EXPECT_FALSE(parseKeyChord("Shift+", name, mods));
  EXPECT_FALSE(parseKeyChord("Ctrl+Shift+", name, mods));
  EXPECT_TRUE(parseKeyChord("Shift++", name, mods));
  EXPECT_EQ(name, "+");
}

TEST(Keys, KeyNamesAreTheAppsTheFrontEndsAndPrintableCharacters) {
  for (const char* name :
       {"Tab",  "tab",      "Return", "Enter",   "Keypad Enter", "Space", "Escape", "Backspace",
        "Left", "PageDown", "End",    "F1",      "F11",          "F12",   "A",      "q",
        "7",    "/",        "+",      "Keypad +"}) {
    EXPECT_TRUE(isKeyName(name)) << name;
  }
  // A blank is no key name although Space is one, F13 lies past the function keys accepted above,
  // and C3 A9 is a printable letter but not an ASCII one.
  for (const char* name :
       {"NoSuchKey", "", " ", "F13", "Shift", "Tab2", "Keypad ", "Keypad NoSuchKey", "\xc3\xa9", "Alt+Tab"}) {
    EXPECT_FALSE(isKeyName(name)) << name;
  }
}

TEST(Pointer, TapsOnReleaseOverThePressedPartOnly) {
  Board b;
  Pointer& p = b.stage.pointer();
  p.press({140, 240}, PointerButton::Primary);
  EXPECT_TRUE(b.heard.empty()) << "nothing on press";
  // The release returns the part it tapped, or null for no tap. The point has moved by 10 px each
  // way since the press but is still within r0c0, which spans 100 to 180 across and 200 to 280
  // down.
  EXPECT_EQ(p.release({150, 250}, PointerButton::Primary), b.root->child("r0c0"));
  EXPECT_EQ(b.heard, (std::vector<std::string>{"r0c0"}));

  p.press({140, 240}, PointerButton::Primary);  // press, drag onto a neighbour, release
  // 240 240 is the middle of r0c1. Neither button is tapped: the press was not on this one and the
  // release is not on the other.
  p.moveTo({240, 240});
  EXPECT_EQ(p.release({240, 240}, PointerButton::Primary), nullptr);
  p.press({140, 240}, PointerButton::Primary);  // press, drag off everything, release
  EXPECT_EQ(p.release({20, 700}, PointerButton::Primary), nullptr);
  p.press({140, 240}, PointerButton::Primary);  // the part goes while held
  // The pressed button leaves the tree before the release, so the same point no longer has it and
  // its handler must not run.
  b.root->removeChild(*b.root->child("r0c0"));
  EXPECT_EQ(p.release({140, 240}, PointerButton::Primary), nullptr);
  EXPECT_EQ(b.heard.size(), 1U);
}

// A page taller than the screen: it takes the drag, its buttons still take taps.
class TallPage : public Clip {
 public:
  TallPage() : Clip(testing::plainSpec("TallPage", 1)) {}
  float scrolled = 0;

 protected:
  // Moves within 0 to 300 and answers false when the position does not change, which tells the
  // caller that the scroll was not used. From 30, a dy of 1000 stops at 300 and is true; a further
  // 10 is then false.
  bool onScroll(float dy) override {
    const float to = std::clamp(scrolled + dy, 0.0F, 300.0F);
    if (to == scrolled) return false;
    scrolled = to;
    return true;
  }
};

TEST(Pointer, ADragScrollsWhatScrollsAndThenTapsNothing) {
  Board b;
  // Over what does not scroll, a small wobble within the button still taps.
  b.stage.pointer().press({110, 210}, PointerButton::Primary);
  // These 60 px would be a drag on the page below, where 20 px already scroll. Nothing scrolls
  // here and both ends lie in r0c0, so it remains a tap.
  b.stage.pointer().moveTo({110, 270});
  b.stage.pointer().release({110, 270}, PointerButton::Primary);
  EXPECT_EQ(b.heard, (std::vector<std::string>{"r0c0"}));

  auto page = Clip::create<TallPage>();
  b.root->addChild(page);
  auto button = std::make_shared<Button>("on the page", Rect{0, 0, 200, 100});
  button->setPosition({500, 500});
  button->onTap({nullptr, "page button"}, [&] { b.heard.push_back("page button"); });
  page->addChild(button);
  Pointer& p = b.stage.pointer();
  p.press({600, 550}, PointerButton::Primary);
  p.moveTo({600, 545});  // under the drag threshold: nothing yet
  EXPECT_EQ(page->scrolled, 0.0F);
  p.moveTo({600, 530});
  p.moveTo({600, 520});
  // The scroll is measured from the press: 550 - 520 = 30. The first 5 px, which moved nothing by
  // themselves, are counted once the drag begins.
  EXPECT_EQ(page->scrolled, 30.0F) << "the page follows the pointer up";
  // TallPage records its scroll without moving its parts, so the button is still under the pointer
  // at y 540. It is the drag that rules the tap out, not a miss.
  EXPECT_EQ(p.release({600, 540}, PointerButton::Primary), nullptr) << "a drag is no tap";
  EXPECT_EQ(b.heard.size(), 1U);
  EXPECT_TRUE(b.stage.scrollAt({600, 550}, 1000));
  EXPECT_EQ(page->scrolled, 300.0F);
  EXPECT_FALSE(b.stage.scrollAt({600, 550}, 10)) << "at its end it scrolls no further";
  EXPECT_FALSE(b.stage.scrollAt({1220, 60}, 10)) << "the close button is not on the page";
}

TEST(Pointer, RightAndMiddleButtonsDoNothing) {
  Board b;
  for (PointerButton button : {PointerButton::Secondary, PointerButton::Middle}) {
    b.stage.pointer().press({140, 240}, button);
    EXPECT_EQ(b.stage.pointer().release({140, 240}, button), nullptr);
  }
  b.stage.pointer().press({140, 240}, PointerButton::Secondary);  // a right press between does not cancel
  b.stage.pointer().press({140, 240}, PointerButton::Primary);
  // Letting go of the other button neither taps nor ends the primary press, which the next primary
  // release completes.
  b.stage.pointer().release({140, 240}, PointerButton::Secondary);
  EXPECT_TRUE(b.heard.empty());
  b.stage.pointer().release({140, 240}, PointerButton::Primary);
  EXPECT_EQ(b.heard, (std::vector<std::string>{"r0c0"}));
}

/// Draws nowhere.
class BlankCanvas : public Canvas {
 public:
  // Text counts as zero wide and one font size tall, so a frame can be laid out and drawn without
  // a font.
  Size measureText(std::string_view, const TextStyle& style) override { return {0, style.size}; }

 protected:
  void doFillRect(Rect, Color) override {}
  void doFillRoundedRect(Rect, float, Color) override {}
  void doLine(Point, Point, Color, float) override {}
  void doFillEllipse(Rect, Color) override {}
  void doStrokeEllipse(Rect, Color, float) override {}
  void doText(std::string_view, Point, const TextStyle&) override {}
};

TEST(Pointer, HoversOnlyReachableControls) {
  Board b;
  BlankCanvas canvas;
  // A frame drawn after each move says, as the highlight shows it, whether it is over one.
  const auto drawnOverControl = [&] {
    b.stage.draw(canvas);
    return b.stage.pointer().highlightDrawn();
  };
  b.stage.pointer().moveTo({340, 340});
  // Stops the test here on null, because the next line dereferences the result.
  ASSERT_NE(b.stage.pointer().hovered(), nullptr);
  EXPECT_EQ(b.stage.pointer().hovered()->name(), "r1c2");
  EXPECT_TRUE(drawnOverControl());
  b.stage.pointer().moveTo({20, 700});
  EXPECT_EQ(b.stage.pointer().hovered(), nullptr);
  EXPECT_FALSE(drawnOverControl());
  // Goes back over r1c2 first, so that leave has a hover to end; from 20 700 there would be none.
  b.stage.pointer().moveTo({340, 340});
  EXPECT_TRUE(drawnOverControl());
  b.stage.pointer().leave();
  EXPECT_EQ(b.stage.pointer().hovered(), nullptr);
  EXPECT_FALSE(drawnOverControl());
}

}  // namespace
}  // namespace gn
