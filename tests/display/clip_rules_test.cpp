// The timeline rules every clip keeps: frame numbering, entries, go-tos and playing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "display/button.h"
#include "display/clip_registry.h"
#include "display/stage.h"
#include "test_clips.h"

namespace gn {
namespace {

using testing::LoggingClip;

TEST(ClipRules, NewClipStartsOnFrameOneAndRunsItsAction) {
  Stage stage;
  auto clip = Clip::create<LoggingClip>(3);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(clip->log, (std::vector<int>{1}));
}

TEST(ClipRules, EveryEntryRunsTheActionButAGotoToTheShownFrameDoesNot) {
  Stage stage;
  auto clip = Clip::create<LoggingClip>(5);
  clip->gotoAndStop(3);
  clip->gotoAndStop(3);
  clip->gotoAndPlay(3);
  clip->gotoAndStop(1);
  clip->gotoAndStop(3);
  EXPECT_EQ(clip->log, (std::vector<int>{1, 3, 1, 3}));
}

TEST(ClipRules, GotoToTheShownFrameStillSetsPlayState) {
  Stage stage;
  auto clip = Clip::create<LoggingClip>(5);
  clip->gotoAndStop(2);
  clip->gotoAndPlay(2);
  EXPECT_TRUE(clip->isPlaying());
  clip->gotoAndStop(2);
  EXPECT_FALSE(clip->isPlaying());
}

TEST(ClipRules, NestedMovesHaveHappenedWhenTheCallerGoesOn) {
  Stage stage;
  auto clip = Clip::create<LoggingClip>(5);
  clip->onEnter = [&](int f) {
    if (f == 4) clip->gotoAndStop(2);  // a return frame that jumps back at once
  };
  clip->gotoAndStop(4);
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_EQ(clip->log, (std::vector<int>{1, 4, 2}));
}

TEST(ClipRules, PlayingClipAdvancesOneFramePerDisplayFrameAndWraps) {
  Stage stage;
  auto clip = Clip::create<LoggingClip>(3);
  stage.setRoot(clip);
  for (int i = 0; i < 4; ++i) stage.tick();
  EXPECT_EQ(clip->log, (std::vector<int>{1, 2, 3, 1, 2}));
  EXPECT_EQ(clip->currentFrame(), 2);
}

TEST(ClipRules, StoppedClipStaysAndPlayResumes) {
  Stage stage;
  auto clip = Clip::create<LoggingClip>(4);
  stage.setRoot(clip);
  clip->stop();
  stage.tick();
  EXPECT_EQ(clip->currentFrame(), 1);
  clip->play();
  stage.tick();
  EXPECT_EQ(clip->currentFrame(), 2);
}

TEST(ClipRules, ClipStartedDuringADisplayFrameAdvancesOnlyInLaterFrames) {
  Stage stage;
  auto root = Clip::create<LoggingClip>(10);
  stage.setRoot(root);
  root->stop();
  auto child = Clip::create<LoggingClip>(50);
  child->stop();
  root->addChild(child);
  // The root's frame 2 action starts the child, inside display frame 1.
  root->onEnter = [&](int f) {
    if (f == 2) child->gotoAndPlay(11);
  };
  root->gotoAndPlay(1);
  root->stop();
  root->play();
  stage.tick();  // root enters 2, starting the child at 11 within this display frame
  EXPECT_EQ(child->currentFrame(), 11);
  root->stop();
  for (int i = 0; i < 36; ++i) stage.tick();
  EXPECT_EQ(child->currentFrame(), 47);  // 36 display frames after the one it started in
}

TEST(ClipRules, GotoOutsideTheTimelineIsClamped) {
  Stage stage;
  auto clip = Clip::create<LoggingClip>(5);
  clip->gotoAndStop(99);
  EXPECT_EQ(clip->currentFrame(), 5);
  clip->gotoAndStop(0);
  EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(ClipRules, RemovedClipDoesNothingMore) {
  Stage stage;
  auto parent = Clip::create<LoggingClip>(2);
  auto child = Clip::create<LoggingClip>(5);
  parent->addChild(child);
  stage.setRoot(parent);
  parent->stop();
  parent->removeChild(*child);
  EXPECT_TRUE(child->removed());
  EXPECT_EQ(child->parent(), nullptr);
  child->gotoAndStop(3);
  child->gotoAndPlay(4);
  stage.tick();
  EXPECT_EQ(child->log, (std::vector<int>{1}));
  EXPECT_EQ(child->currentFrame(), 1);
}

TEST(ClipRules, ClipThatRemovesItselfFromItsOwnFrameAction) {
  Stage stage;
  auto parent = Clip::create<LoggingClip>(1);
  std::weak_ptr<LoggingClip> watch;
  {
    auto child = Clip::create<LoggingClip>(60);
    child->stop();
    child->onEnter = [raw = child.get()](int f) {
      if (f == 55) raw->removeFromParent();
    };
    parent->addChild(child);
    watch = child;
  }
  watch.lock()->gotoAndStop(55);  // the only owner drops it inside its own action
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(parent->children().empty());
}

bool noteSawItselfRemoved = false;

// A note clip placed on one frame of its screen: its frame 10 moves the screen on, which
// takes the note clip off while its own action runs.
class MoverNote : public Clip {
 public:
  static const ClipSpec& spec() {
    static const ClipSpec s{"MoverNote", 10, {}, {}};
    return s;
  }
  MoverNote() : Clip(spec()) {
    frameAction(1, [this] { stop(); });
    frameAction(10, [this] {
      parent()->gotoAndStop(3);
      noteSawItselfRemoved = removed();
      stop();
    });
  }
};
const ClipClass<MoverNote> moverNoteClass("MoverNote");

TEST(ClipRules, ClipThatMovesItsParentFromItsOwnFrameActionRemovingItself) {
  static const ClipSpec screenSpec{
      "Screen",
      3,
      {{.kind = PartKind::Clip, .name = "note", .firstFrame = 2, .lastFrame = 2, .className = "MoverNote"}},
      {}};
  Stage stage;
  auto screen = Clip::createPlain(screenSpec);
  stage.setRoot(screen);
  screen->gotoAndStop(2);
  std::weak_ptr<DisplayObject> note = screen->children().at(0);
  note.lock()->asClip()->gotoAndPlay(2);
  for (int i = 0; i < 7; ++i) stage.tick();
  EXPECT_EQ(screen->currentFrame(), 2);
  stage.tick();  // eighth display frame: the note enters 10 and moves the screen
  EXPECT_EQ(screen->currentFrame(), 3);
  EXPECT_TRUE(noteSawItselfRemoved);
  EXPECT_TRUE(screen->children().empty());
  EXPECT_TRUE(note.expired());
}

// A change the engine follows in an object moves its tree count and that of every clip that
// holds it, and leaves its neighbours' alone; setting what already holds moves nothing.
TEST(ClipRules, TreeCountMovesUpTheChainWithEveryFollowedChange) {
  auto root = Clip::create<LoggingClip>(1);
  auto holder = Clip::create<LoggingClip>(3);
  auto leaf = std::make_shared<Button>("Do", Rect{0, 0, 40, 40});
  auto neighbour = std::make_shared<Button>("Re", Rect{0, 0, 40, 40});
  holder->addChild(leaf);
  root->addChild(holder);
  root->addChild(neighbour);
  const std::pair<std::function<void()>, bool> changes[] = {
      {[&] { leaf->setLabel("Mi"); }, true},
      {[&] {
         leaf->setPosition({5, 5});
       },
       true},
      {[&] {
         leaf->setPosition({5, 5});
       },
       false},
      {[&] { leaf->setVisible(false); }, true},
      {[&] { leaf->setVisible(false); }, false},
      {[&] {
         leaf->setHitArea({0, 0, 50, 40});
       },
       true},
      {[&] {
         leaf->setHitArea({0, 0, 50, 40});
       },
       false},
      {[&] { leaf->setArtwork([](Canvas&, const DisplayObject&) {}, true); }, true},
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    const long leafWas = leaf->treeRevision(), holderWas = holder->treeRevision();
    const long rootWas = root->treeRevision(), neighbourWas = neighbour->treeRevision();
    changes[i].first();
    EXPECT_EQ(leaf->treeRevision() != leafWas, changes[i].second);
    EXPECT_EQ(holder->treeRevision() != holderWas, changes[i].second);
    EXPECT_EQ(root->treeRevision() != rootWas, changes[i].second);
    EXPECT_EQ(neighbour->treeRevision(), neighbourWas);
  }
  // A clip's own changes move its count and its holders', not what it holds.
  const std::function<void()> clipChanges[] = {
      [&] { holder->gotoAndStop(2); },
      [&] {
        holder->addChild(std::make_shared<Button>("Fa", Rect{0, 0, 10, 10}));
      },
      [&] { holder->removeChild(*leaf); },
  };
  for (std::size_t i = 0; i < std::size(clipChanges); ++i) {
    SCOPED_TRACE(i);
    const long holderWas = holder->treeRevision(), rootWas = root->treeRevision();
    const long neighbourWas = neighbour->treeRevision();
    clipChanges[i]();
    EXPECT_NE(holder->treeRevision(), holderWas);
    EXPECT_NE(root->treeRevision(), rootWas);
    EXPECT_EQ(neighbour->treeRevision(), neighbourWas);
  }
}

}  // namespace
}  // namespace gn
