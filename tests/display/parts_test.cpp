// Parts placed on frame spans, children added by code, and the stacking order.

#include <gtest/gtest.h>

#include "display/clip_registry.h"
#include "display/stage.h"
#include "display/text_field.h"
#include "test_clips.h"

namespace gn {
namespace {

// Checks how a clip creates and drops its parts as frames change, and how children added by code
// live beside them. A spec gives each part a span of frames; going to a frame builds the parts
// whose span starts to apply and removes those whose span has ended, before that frame's action
// runs. One six-frame spec serves most of the part tests, through a clip that notes at each frame
// action whether one of its parts exists. The child tests cover stacking and removal, which is
// final, and the last test covers clip classes registered by name.
PartSpec button(std::string name, int first, int last) {
  PartSpec p;
  p.kind = PartKind::Button;
  p.name = std::move(name);
  p.firstFrame = first;
  p.lastFrame = last;
  p.place = {0, 0, 10, 10};
  return p;
}

// Two parts share the name "page" on neighbouring frames, 2 and 3, which lets a test tell one
// long-lived part from two separate ones. The spec is a static, so references to it stay valid
// after the call.
const ClipSpec& spannedSpec() {
  static const ClipSpec spec{
      "Spanned",
      6,
      {button("whole", 1, 6), button("middle", 2, 4), button("page", 2, 2), button("page", 3, 3)},
      {}};
  return spec;
}

// Records on each frame entered whether "middle" exists at the moment the frame action runs. The
// loop has to cover the same six frames as the spec.
class PartWatcher : public Clip {
 public:
  PartWatcher() : Clip(spannedSpec()) {
    for (int f = 1; f <= 6; ++f) {
      frameAction(f, [this] { seenAtAction.push_back(child("middle") != nullptr); });
    }
  }
  // One entry for each frame entered, starting with frame 1, which is entered on creation.
  std::vector<bool> seenAtAction;
};

TEST(Parts, ExistOnlyWhileAFrameOfTheirSpanIsShown) {
  Stage stage;
  auto clip = Clip::create<PartWatcher>();
  EXPECT_NE(clip->child("whole"), nullptr);
  EXPECT_EQ(clip->child("middle"), nullptr);
  // Frame 3 is inside the span 2 to 4 of "middle" and frame 5 is just past it, while "whole"
  // covers both.
  clip->gotoAndStop(3);
  EXPECT_NE(clip->child("middle"), nullptr);
  clip->gotoAndStop(5);
  EXPECT_EQ(clip->child("middle"), nullptr);
  EXPECT_NE(clip->child("whole"), nullptr);
}

TEST(Parts, AreCreatedBeforeTheFrameActionRuns) {
  Stage stage;
  auto clip = Clip::create<PartWatcher>();
  clip->gotoAndStop(2);
  clip->gotoAndStop(5);
  // The entries are for frames 1, 2 and 5. The true for frame 2 shows that the part was already
  // there when the action ran.
  EXPECT_EQ(clip->seenAtAction, (std::vector<bool>{false, true, false}));
}

TEST(Parts, KeepIdentityAndHandlersAcrossTheirSpan) {
  Stage stage;
  auto clip = Clip::create<PartWatcher>();
  clip->gotoAndStop(2);
  DisplayObject* middle = clip->child("middle");
  int taps = 0;
  middle->onTap({nullptr, "count"}, [&] { ++taps; });
  // Jumps from 2 to 4, both within the part's span, so it must be the same object and not a
  // rebuilt one that has lost its handler.
  clip->gotoAndStop(4);
  EXPECT_EQ(clip->child("middle"), middle);
  // Taps the object directly, so the clip does not have to be the stage's root.
  stage.tap(*middle);
  EXPECT_EQ(taps, 1);
}

TEST(Parts, SameNameOnSeparateSpansIsTwoParts) {
  Stage stage;
  auto clip = Clip::create<PartWatcher>();
  clip->gotoAndStop(2);
  // A weak pointer, so the test itself does not keep the part alive; if it expires, the clip has
  // let go of it.
  std::weak_ptr<DisplayObject> first = clip->child("page")->shared_from_this();
  first.lock()->onTap({nullptr, "page2"}, [] {});
  clip->gotoAndStop(3);
  EXPECT_TRUE(first.expired());
  ASSERT_NE(clip->child("page"), nullptr);
  // The handler was put on the frame 2 part. None here means the frame 3 part started fresh and
  // inherited nothing through the shared name.
  EXPECT_EQ(clip->child("page")->tapHandlerCount(), 0U);
}

TEST(Parts, RemovedPartIsMarkedRemoved) {
  Stage stage;
  auto clip = Clip::create<PartWatcher>();
  clip->gotoAndStop(2);
  // A strong pointer this time: the part has to outlive its removal so that it can still be asked
  // about it.
  DisplayObjectPtr middle = clip->child("middle")->shared_from_this();
  clip->gotoAndStop(5);
  EXPECT_TRUE(middle->removed());
  // A removed part refuses new handlers and says so with false.
  EXPECT_FALSE(middle->onTap({nullptr, "late"}, [] {}));
}

TEST(Parts, TextFieldAndChildClipKinds) {
  static const ClipSpec spec{
      "Kinds",
      1,
      {{.kind = PartKind::TextField, .name = "score_txt", .place = {5, 5, 100, 30}, .label = "0"},
       {.kind = PartKind::Clip, .name = "knob", .place = {50, 60, 20, 20}}},
      {}};
  Stage stage;
  auto clip = Clip::createPlain(spec);
  auto* text = clip->childAs<TextField>("score_txt");
  ASSERT_NE(text, nullptr);
  // The label in the spec becomes the field's first text.
  EXPECT_EQ(text->text(), "0");
  auto* knob = clip->childAs<Clip>("knob");
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->position(), (Point{50, 60}));
  // The place is split: 50,60 becomes the position and the size becomes a local area starting at
  // 0,0.
  EXPECT_EQ(knob->hitArea(), (Rect{0, 0, 20, 20}));
}

TEST(Parts, PlacedInSeveralPlacesTakeTapsInEach) {
  static const ClipSpec spec{"TwoPlaces",
                             1,
                             {{.kind = PartKind::Button,
                               .name = "btn_B5",
                               .place = {100, 40, 60, 30},
                               .morePlaces = {{300, 90, 60, 30}}}},
                             {}};
  Stage stage;
  auto clip = Clip::createPlain(spec);
  stage.setRoot(clip);
  DisplayObject* button = clip->child("btn_B5");
  ASSERT_NE(button, nullptr);
  // Areas are relative to the first place, which sets the position: 300 - 100 = 200 and 90 - 40 =
  // 50.
  EXPECT_EQ(button->hitAreas(), (std::vector<Rect>{{0, 0, 60, 30}, {200, 50, 60, 30}}));
  EXPECT_EQ(stage.tapAt({310, 100}), button);
  EXPECT_EQ(stage.tapAt({110, 50}), button);
  // 200,60 falls between the places, which end at x 160 and start again at x 300.
  EXPECT_NE(stage.tapAt({200, 60}), button);
}

TEST(Parts, UnknownClipClassIsAClearError) {
  static const ClipSpec spec{
      "Broken", 1, {{.kind = PartKind::Clip, .name = "x", .className = "NoSuchClass"}}, {}};
  Stage stage;
  // The error comes out of the creation itself, since the part belongs to the first frame. The
  // registry's own create, by contrast, returns null for a name it does not know.
  EXPECT_THROW(Clip::createPlain(spec), std::runtime_error);
}

TEST(Parts, ChildClipBuiltByTheLayoutKeepsItsOwnClass) {
  // Static, so the make function below can use it without capturing it.
  static const ClipSpec inner{"SharedMenu", 2, {}, {}};
  static const ClipSpec spec{
      "Holder",
      1,
      {{.kind = PartKind::Clip, .name = "menu", .make = [] { return Clip::createPlain(inner); }}},
      {}};
  Stage stage;
  auto holder = Clip::createPlain(spec);
  auto* menu = holder->childAs<Clip>("menu");
  ASSERT_NE(menu, nullptr);
  // "menu" is only the part's name in its holder; the class name still comes from the clip's own
  // spec.
  EXPECT_EQ(menu->className(), "SharedMenu");
}

TEST(Children, AddedByCodeStayThroughFrameChanges) {
  Stage stage;
  auto clip = Clip::create<PartWatcher>();
  auto extra = Clip::create<testing::LoggingClip>(1);
  clip->addChild(extra);
  // Frame 3 creates "middle" and a "page" after the extra child was added, so they have to be
  // slotted in below it.
  clip->gotoAndStop(3);
  clip->gotoAndStop(6);
  EXPECT_EQ(extra->parent(), clip.get());
  EXPECT_FALSE(extra->removed());
  EXPECT_EQ(clip->children().back(), extra);  // code-added children stay above timeline parts
}

TEST(Children, ReAddingMovesToTopKeepingFrameAndPlayState) {
  Stage stage;
  auto menu = Clip::createPlain(testing::plainSpec("Menu", 1));
  stage.setRoot(menu);
  auto a = Clip::create<testing::LoggingClip>(9);
  auto b = Clip::create<testing::LoggingClip>(9);
  auto c = Clip::create<testing::LoggingClip>(9);
  for (const auto& x : {a, b, c}) menu->addChild(x);
  a->gotoAndPlay(4);
  b->gotoAndStop(7);
  // Adding a child that is already there moves it to the end of the list, which is the top of the
  // stack.
  menu->addChild(a);
  EXPECT_EQ(menu->children(), (std::vector<DisplayObjectPtr>{b, c, a}));
  EXPECT_EQ(a->currentFrame(), 4);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_EQ(a->log, (std::vector<int>{1, 4}));  // not restarted, no entry
  // Already on top, so adding it once more changes nothing.
  menu->addChild(a);
  EXPECT_EQ(menu->children(), (std::vector<DisplayObjectPtr>{b, c, a}));
  stage.tick();
  // Still playing, so the tick takes it from 4 to 5, while the stopped clip stays on 7.
  EXPECT_EQ(a->currentFrame(), 5);
  EXPECT_EQ(b->currentFrame(), 7);
}

TEST(Children, RemovedObjectCannotComeBack) {
  Stage stage;
  auto parent = Clip::createPlain(testing::plainSpec("P", 1));
  auto child = Clip::create<testing::LoggingClip>(1);
  parent->addChild(child);
  parent->removeChild(*child);
  // Removal is final: adding the child again is ignored without an error.
  parent->addChild(child);
  EXPECT_TRUE(parent->children().empty());
}

TEST(Children, RemovingAClipMarksItsWholeSubtree) {
  Stage stage;
  auto top = Clip::createPlain(testing::plainSpec("T", 1));
  auto mid = Clip::createPlain(testing::plainSpec("M", 1));
  auto leaf = Clip::create<testing::LoggingClip>(4);
  top->addChild(mid);
  mid->addChild(leaf);
  top->removeChild(*mid);
  EXPECT_TRUE(leaf->removed());
  // A removed clip no longer follows frame commands, even when it was an ancestor that was
  // removed.
  leaf->gotoAndStop(3);
  EXPECT_EQ(leaf->currentFrame(), 1);
}

TEST(Registry, CreatesClipsByLinkageNameAndForgetsThemWithTheirRegistration) {
  Stage stage;
  {
    // Owns the registrations made through it; they end with this block, when the set is destroyed.
    ClipClassSet set;
    set.add("FamilyA", [] { return Clip::create<testing::LoggingClip>(7); });
    // The frame counts differ, so the 7 below shows that the right factory ran.
    set.add("FamilyB", [] { return Clip::create<testing::LoggingClip>(9); });
    auto a = ClipRegistry::instance().create("FamilyA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->totalFrames(), 7);
    EXPECT_EQ(a->currentFrame(), 1);
    EXPECT_TRUE(ClipRegistry::instance().contains("FamilyB"));
  }
  EXPECT_FALSE(ClipRegistry::instance().contains("FamilyA"));
  EXPECT_EQ(ClipRegistry::instance().create("FamilyA"), nullptr);
}

}  // namespace
}  // namespace gn
