// The stage: overlays, platform events, idle work and the order of a display frame.

#include "display/stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/button.h"
#include "display/frame_clock.h"
#include "display/stage_shape.h"
#include "display/text_size_canvas.h"
#include "test_clips.h"

namespace gn {
namespace {

/// A three-frame clip that notes its name in `order` each time it enters a frame.
std::shared_ptr<testing::LoggingClip> clipNoting(std::vector<std::string>& order, const std::string& name) {
  auto c = Clip::create<testing::LoggingClip>(3);
  c->onEnter = [&order, name](int) { order.push_back(name); };
  return c;
}

// Checks the order in which the stage does things: who gets a tap, when posted events and idle
// work run, and how one tick moves through the clip tree. Most tests append to a log from
// callbacks and compare the whole log, so a wrong order fails as surely as a missing call. The
// last test drives the frame clock with made-up times in seconds, so it needs no waiting.
TEST(Stage, OverlaysTakeTapsBeforeTheTree) {
  Stage stage;
  auto root = Clip::createPlain(testing::plainSpec("Root", 1));
  stage.setRoot(root);
  auto under = std::make_shared<Button>("under", Rect{0, 0, 100, 100});
  root->addChild(under);
  auto modal = Clip::createPlain(testing::plainSpec("Modal", 1));
  modal->setHitArea({0, 0, kStageWidth, kStageHeight});
  stage.addOverlay(modal);
  EXPECT_EQ(stage.tapAt({10, 10}), modal.get());
  stage.removeOverlay(*modal);
  EXPECT_EQ(stage.tapAt({10, 10}), under.get());
}

// An object knows the stage it stands on through the tree or an overlay, and no other: not
// a stage of the process that does not hold it, not one it was taken off or that is gone.
TEST(Stage, AnObjectKnowsTheStageThatHoldsIt) {
  auto root = Clip::createPlain(testing::plainSpec("Root", 1));
  auto inside = std::make_shared<Button>("inside", Rect{0, 0, 10, 10});
  root->addChild(inside);
  auto panel = Clip::createPlain(testing::plainSpec("Panel", 1));
  auto onPanel = std::make_shared<Button>("onPanel", Rect{0, 0, 10, 10});
  panel->addChild(onPanel);
  auto loose = std::make_shared<Button>("loose", Rect{0, 0, 10, 10});
  {
    Stage other;
    Stage stage;
    stage.setRoot(root);
    stage.addOverlay(panel);
    EXPECT_EQ(inside->stage(), &stage);
    EXPECT_EQ(root->stage(), &stage);
    EXPECT_EQ(onPanel->stage(), &stage);
    EXPECT_EQ(loose->stage(), nullptr);
    other.setRoot(Clip::createPlain(testing::plainSpec("OtherRoot", 1)));
    EXPECT_EQ(inside->stage(), &stage);
    stage.removeOverlay(*panel);
    EXPECT_EQ(onPanel->stage(), nullptr);
    stage.addOverlay(panel);
  }
  EXPECT_EQ(inside->stage(), nullptr);
  EXPECT_EQ(onPanel->stage(), nullptr);
  Stage next;
  next.setRoot(root);
  next.setRoot(Clip::createPlain(testing::plainSpec("NewRoot", 1)));
  EXPECT_EQ(inside->stage(), nullptr);
}

/// A clip that notes, in `log`, each time it comes to stand on a stage and leaves one.
class StageWatcher : public Clip {
 public:
  StageWatcher(std::vector<std::string>& log, std::string name)
      : Clip(testing::plainSpec("StageWatcher")), log_(log), name_(std::move(name)) {}

 protected:
  void onAddedToStage(Stage& stage) override { log_.push_back(name_ + " on " + nameOf(stage)); }
  void onRemovedFromStage(Stage& stage) override { log_.push_back(name_ + " off " + nameOf(stage)); }

 private:
  static std::string nameOf(const Stage& stage) { return stage.frameCount() == 0 ? "new" : "ticked"; }
  std::vector<std::string>& log_;
  std::string name_;
};

// What a clip needs of its stage it asks for when it comes to stand on one, at any depth and
// by any way (root, overlay, child of a clip on it), and lets go when it leaves: it is built,
// and runs its first frame, before it stands anywhere.
TEST(Stage, AnObjectHearsWhenItComesToAStageAndWhenItLeaves) {
  std::vector<std::string> log;
  auto root = Clip::create<StageWatcher>(log, "root");
  auto nested = Clip::create<StageWatcher>(log, "nested");
  auto holder = Clip::createPlain(testing::plainSpec("Holder"));
  holder->addChild(nested);
  EXPECT_TRUE(log.empty());
  Stage stage;
  stage.setRoot(root);
  stage.setRoot(root);  // the root it already has: nothing arrives
  EXPECT_EQ(log, (std::vector<std::string>{"root on new"}));
  stage.tick();
  log.clear();
  root->addChild(holder);
  root->addChild(holder);  // moved to the top on the same stage: no arrival
  root->removeChild(*holder);
  auto overlay = Clip::create<StageWatcher>(log, "overlay");
  stage.addOverlay(overlay);
  stage.addOverlay(overlay);  // moved to the top
  stage.removeOverlay(*overlay);
  stage.setRoot(Clip::createPlain(testing::plainSpec("NextRoot")));
  EXPECT_EQ(log, (std::vector<std::string>{"nested on ticked", "nested off ticked", "overlay on ticked",
                                           "overlay off ticked", "root off ticked"}));
}

// Tells when the memory of what it allocated (a shared object with its control block) is
// given back: only once no weak pointer is left either.
template <class T>
struct WatchedAllocator {
  using value_type = T;
  bool* freed;
  explicit WatchedAllocator(bool* f) : freed(f) {}
  template <class U>
  WatchedAllocator(const WatchedAllocator<U>& other) : freed(other.freed) {}  // NOLINT
  T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }
  void deallocate(T* p, std::size_t n) {
    *freed = true;
    std::allocator<T>{}.deallocate(p, n);
  }
  friend bool operator==(const WatchedAllocator&, const WatchedAllocator&) = default;
};

// An overlay taken away may belong to a module about to be unloaded, whose code its objects'
// last weak pointer would run: neither the focus nor a press may keep hold of it or of
// anything inside it. One on another overlay stays.
TEST(Stage, AnOverlayTakenAwayKeepsNeitherTheFocusNorAPress) {
  for (const bool pressed : {false, true}) {
    SCOPED_TRACE(pressed ? "pressed" : "focused");
    Stage stage;
    stage.setRoot(Clip::createPlain(testing::plainSpec("Root", 1)));
    auto panel = Clip::createPlain(testing::plainSpec("Panel", 1));
    bool freed = false;
    auto inside =
        std::allocate_shared<Button>(WatchedAllocator<Button>(&freed), "inside", Rect{0, 0, 100, 100});
    panel->addChild(inside);
    auto other = std::make_shared<Button>("other", Rect{0, 0, 100, 100});
    other->setPosition({200, 0});
    stage.addOverlay(panel);
    stage.addOverlay(other);
    if (pressed) {
      stage.pointer().press({50, 50}, PointerButton::Primary);
    } else {
      stage.focus().set(inside.get());
    }
    stage.addOverlay(panel);  // moved to the top: still there
    if (!pressed) {
      EXPECT_EQ(stage.focus().current(), inside.get());
    }
    stage.removeOverlay(*panel);
    panel.reset();
    inside.reset();
    EXPECT_TRUE(freed);

    stage.focus().set(other.get());
    auto gone = Clip::createPlain(testing::plainSpec("Gone", 1));
    stage.addOverlay(gone);
    stage.removeOverlay(*gone);
    EXPECT_EQ(stage.focus().current(), other.get());
  }
}

TEST(Stage, EventsArriveAtTheStartOfALaterDisplayFrame) {
  Stage stage;
  std::vector<std::string> log;
  stage.post(0, [&] { log.push_back("a"); });
  stage.post(2, [&] { log.push_back("b"); });
  // Even a delay of 0 does not run inside post; it waits for the next tick.
  EXPECT_TRUE(log.empty());
  stage.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  stage.tick();
  stage.post(1, [&] { log.push_back("c"); });
  stage.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Stage, IdleWorkWaitsForTheDispatchToEnd) {
  Stage stage;
  auto root = Clip::createPlain(testing::plainSpec("Root", 1));
  stage.setRoot(root);
  auto button = std::make_shared<Button>("b", Rect{0, 0, 10, 10});
  root->addChild(button);
  std::vector<std::string> log;
  button->onTap({nullptr, "h"}, [&] {
    stage.whenIdle([&] { log.push_back("idle"); });
    log.push_back("handler");
  });
  root->onTap({nullptr, "r"}, [&] { log.push_back("root"); });
  stage.tapAt({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"handler", "root", "idle"}));
  // With no dispatch under way, idle work runs at once, inside the call.
  stage.whenIdle([&] { log.push_back("now"); });
  EXPECT_EQ(log.back(), "now");
}

TEST(Stage, DisplayFrameAdvancesParentsBeforeChildrenBottomToTop) {
  Stage stage;
  std::vector<std::string> order;
  const auto make = [&order](const std::string& name) { return clipNoting(order, name); };
  auto root = make("root");
  auto a = make("a");
  auto b = make("b");
  auto a1 = make("a1");
  root->addChild(a);
  root->addChild(b);
  a->addChild(a1);
  stage.setRoot(root);
  order.clear();
  stage.tick();
  EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "a1", "b"}));
}

TEST(Stage, ClipCreatedDuringADisplayFrameDoesNotAdvanceInIt) {
  Stage stage;
  auto root = Clip::create<testing::LoggingClip>(3);
  stage.setRoot(root);
  std::shared_ptr<testing::LoggingClip> late;
  root->onEnter = [&](int f) {
    if (f == 2) {
      // Runs inside the tick, before the root's children have had their turn, so the new clip
      // could easily be advanced along with them.
      late = Clip::create<testing::LoggingClip>(5);
      root->addChild(late);
    }
  };
  stage.tick();
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->currentFrame(), 1);
  stage.tick();
  EXPECT_EQ(late->currentFrame(), 2);
}

// The stage keeps its list of playing clips between frames: every change between two frames
// must show in the next one, in the tree's order.
TEST(Stage, DisplayFrameFollowsChangesOfPlayAndTreeBetweenFrames) {
  Stage stage;
  std::vector<std::string> order;
  const auto make = [&order](const std::string& name) { return clipNoting(order, name); };
  auto root = make("root");
  auto a = make("a");
  auto b = make("b");
  auto c = make("c");
  root->addChild(a);
  root->addChild(b);
  root->addChild(c);
  stage.setRoot(root);
  stage.tick();
  struct Step {
    std::function<void()> change;
    std::vector<std::string> advanced;
  };
  const std::vector<Step> steps{
      {[] {}, {"root", "a", "b", "c"}},
      {[&] { root->addChild(a); }, {"root", "b", "c", "a"}},  // moved to the top
      {[&] { b->stop(); }, {"root", "c", "a"}},
      {[&] { b->play(); }, {"root", "b", "c", "a"}},
      {[&] { c->gotoAndStop(1); }, {"root", "b", "a"}},
      {[&] { b->addChild(c), c->play(); }, {"root", "b", "c", "a"}},  // now inside b
      {[&] { root->removeChild(*b); }, {"root", "a"}},                // c went with it
      {[&] { root->addChild(make("d")); }, {"root", "a", "d"}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].change();
    order.clear();
    stage.tick();
    EXPECT_EQ(order, steps[i].advanced) << "step " << i;
  }
}

/// Counts what is drawn; paints nothing.
class CountingCanvas : public Canvas {
 public:
  Size measureText(std::string_view, const TextStyle&) override { return {}; }
  int rects = 0;

 protected:
  void doFillRect(Rect, Color) override { ++rects; }
  void doFillRoundedRect(Rect, float, Color) override {}
  void doLine(Point, Point, Color, float) override {}
  void doFillEllipse(Rect, Color) override {}
  void doStrokeEllipse(Rect, Color, float) override {}
  void doText(std::string_view, Point, const TextStyle&) override {}
};

// Drawing code changes no tree today; should one take its own object away while it draws,
// the object lives until the drawing is over (the sanitiser builds catch a use after free)
// and the children above it are still drawn.
TEST(Stage, AChildTakenAwayWhileDrawingLivesUntilTheDrawingIsOver) {
  Stage stage;
  auto root = Clip::create<testing::LoggingClip>(1);
  stage.setRoot(root);
  std::weak_ptr<DisplayObject> gone;
  {
    auto leaving = std::make_shared<DisplayObject>();
    leaving->setArtwork([&root](Canvas& canvas, const DisplayObject& self) {
      root->removeChild(const_cast<DisplayObject&>(self));
      canvas.fillRect({0, 0, 10, 10}, {1, 2, 3, 255});  // still alive here
    });
    root->addChild(leaving);
    gone = leaving;
  }
  bool topDrawn = false;
  for (int i = 0; i < 2; ++i) {
    auto above = std::make_shared<DisplayObject>();
    above->setArtwork([&topDrawn, i](Canvas&, const DisplayObject&) { topDrawn = topDrawn || i == 1; });
    root->addChild(above);
  }
  CountingCanvas canvas;
  stage.draw(canvas);
  EXPECT_EQ(canvas.rects, 1);  // drawn by the one taken away, after it was taken
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(root->children().size(), 2U);
  EXPECT_TRUE(topDrawn);
}

// What a page covering the whole stage paints over does not show, and its texts do not count
// as the smallest; a see-through fill, or one short of the whole stage, hides nothing.
TEST(TextSizeCanvas, CountsOnlyTheTextThatShows) {
  Stage stage;
  auto root = Clip::create<testing::LoggingClip>(1);
  stage.setRoot(root);
  auto section = std::make_shared<DisplayObject>();
  section->setArtwork([](Canvas& canvas, const DisplayObject&) {
    canvas.text("under", {0, 0}, {.size = 12});
  });
  auto page = std::make_shared<DisplayObject>();
  Rect fill = stageRect();
  Color paper{250, 250, 250, 255};
  page->setArtwork([&](Canvas& canvas, const DisplayObject&) {
    canvas.fillRect(fill, paper);
    canvas.text("page", {0, 0}, {.size = 30});
  });
  root->addChild(section);
  root->addChild(page);
  CountingCanvas fonts;
  const auto smallest = [&] {
    TextSizeCanvas canvas(fonts);
    stage.draw(canvas);
    return canvas.smallestText;
  };
  EXPECT_EQ(smallest(), "page");
  EXPECT_EQ(smallest(), "page") << "drawn again, the tree leaves out what the page hid";
  fill.h -= 1;
  EXPECT_EQ(smallest(), "under");
  fill.h += 1;
  paper.a = 200;
  EXPECT_EQ(smallest(), "under");
}

/// A drawing that changes by itself while `on`.
class Animated : public DisplayObject {
 public:
  bool on = false;
  [[nodiscard]] bool animates() const override { return on; }
};

TEST(Stage, SaysHowManyFramesWouldChangeNothing) {
  Stage stage;
  auto root = Clip::createPlain(testing::plainSpec("Root", 1));  // plays, but has one frame
  stage.setRoot(root);
  EXPECT_EQ(stage.idleFrames(), Stage::kIdleForever);

  auto timeline = Clip::create<testing::LoggingClip>(3);
  root->addChild(timeline);
  EXPECT_EQ(stage.idleFrames(), 0);  // a clip that plays through its frames
  timeline->stop();
  EXPECT_EQ(stage.idleFrames(), Stage::kIdleForever);
  auto overlay = Clip::create<testing::LoggingClip>(3);
  stage.addOverlay(overlay);
  EXPECT_EQ(stage.idleFrames(), 0);
  overlay->stop();

  auto animated = std::make_shared<Animated>();
  timeline->addChild(animated);
  animated->on = true;
  EXPECT_EQ(stage.idleFrames(), 0);
  animated->on = false;

  static bool busy = false;  // frame-start work stays for the run: idle once this test ends
  Stage::addFrameStartWork([](Stage&) {}, [] { return busy; });
  busy = true;
  EXPECT_EQ(stage.idleFrames(), 0);
  busy = false;
  EXPECT_EQ(stage.idleFrames(), Stage::kIdleForever);
}

// The same between display frames, once a frame has listed the clips that play: a clip that
// stops or is taken away after it counts no more.
TEST(Stage, SaysHowManyFramesWouldChangeNothingAfterAFrame) {
  Stage stage;
  auto root = Clip::createPlain(testing::plainSpec("Root", 1));
  stage.setRoot(root);
  auto timeline = Clip::create<testing::LoggingClip>(3);
  root->addChild(timeline);
  stage.tick();
  EXPECT_EQ(stage.idleFrames(), 0);
  timeline->stop();
  EXPECT_EQ(stage.idleFrames(), Stage::kIdleForever);
  timeline->play();
  stage.tick();
  EXPECT_EQ(stage.idleFrames(), 0);
  root->removeChild(*timeline);
  EXPECT_EQ(stage.idleFrames(), Stage::kIdleForever);
}

TEST(Stage, FramesSkippedWhileStillAreCountedAndEventsComeOnTheirFrame) {
  Stage stage;
  stage.setRoot(Clip::createPlain(testing::plainSpec("Root", 1)));
  long deliveredOn = -1;
  stage.post(5, [&] { deliveredOn = stage.frameCount(); });
  stage.post(9, [] {});
  EXPECT_EQ(stage.idleFrames(), 4);  // frames 1 to 4 change nothing; frame 5 delivers
  stage.skipIdleFrames(10);          // no further than that
  EXPECT_EQ(stage.frameCount(), 4);
  EXPECT_EQ(stage.idleFrames(), 0);
  stage.tick();
  EXPECT_EQ(deliveredOn, 5);
  EXPECT_EQ(stage.idleFrames(), 3);
  stage.skipIdleFrames(2);
  EXPECT_EQ(stage.frameCount(), 7);
}

/// A screen laid out for the wide stage only.
class WideOnlyPage : public DisplayObject {
 public:
  [[nodiscard]] bool needsWideStage() const override { return true; }
};

// The stage is the wide one exactly while such a screen shows, frame by frame: added, hidden,
// shown, under a hidden clip, as an overlay, taken away.
TEST(Stage, IsTheWideOneWhileAScreenThatNeedsItShows) {
  setStageShape(StageShape::Low);
  Stage stage;
  auto root = Clip::createPlain(testing::plainSpec("Root", 1));
  auto holder = Clip::createPlain(testing::plainSpec("Holder", 1));
  root->addChild(holder);
  stage.setRoot(root);
  auto page = std::make_shared<WideOnlyPage>();
  auto overlay = std::make_shared<WideOnlyPage>();
  const std::vector<std::pair<std::function<void()>, StageShape>> steps{
      {[] {}, StageShape::Low},
      {[&] { holder->addChild(page); }, StageShape::Wide},
      {[&] { page->setVisible(false); }, StageShape::Low},
      {[&] { page->setVisible(true); }, StageShape::Wide},
      {[&] { holder->setVisible(false); }, StageShape::Low},
      {[&] { holder->setVisible(true); }, StageShape::Wide},
      {[&] { holder->removeChild(*page); }, StageShape::Low},
      {[&] { stage.addOverlay(overlay); }, StageShape::Wide},
      {[&] { stage.removeOverlay(*overlay); }, StageShape::Low},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    steps[i].first();
    stage.tick();
    EXPECT_EQ(stageShape(), steps[i].second);
    stage.tick();  // and it stays so while nothing changes
    EXPECT_EQ(stageShape(), steps[i].second);
  }
  setStageShape(StageShape::Wide);
}

// Whether a full-screen page stands open follows every change that opens or closes one, though
// the stage keeps its answer between them: a page added, hidden and shown (itself or its
// holder), its backdrop's area shrunk and grown again, no longer a backdrop and one again,
// the stage's shape changed under it, taken away.
TEST(Stage, KnowsWhileAFullScreenPageStandsOpen) {
  setStageShape(StageShape::Wide);
  Stage stage;
  auto root = Clip::createPlain(testing::plainSpec("Root", 1));
  auto holder = Clip::createPlain(testing::plainSpec("Holder", 1));
  root->addChild(holder);
  stage.setRoot(root);
  auto page = std::make_shared<DisplayObject>();
  page->setBackdrop(true);
  page->setHitArea({0, 0, kStageWidth, kStageHeight});
  const Rect wide{0, 0, kStageWidth, kStageHeight};
  const std::vector<std::pair<std::function<void()>, bool>> steps{
      {[] {}, false},
      {[&] { holder->addChild(page); }, true},
      {[&] { page->setVisible(false); }, false},
      {[&] { page->setVisible(true); }, true},
      {[&] { holder->setVisible(false); }, false},
      {[&] { holder->setVisible(true); }, true},
      {[&] {
         page->setHitArea({0, 0, kStageWidth - 1, kStageHeight});
       },
       false},
      {[&] { page->setHitAreas({wide}); }, true},
      {[&] { page->setBackdrop(false); }, false},
      {[&] { page->setBackdrop(true); }, true},
      {[&] { setStageShape(StageShape::Tall); }, false},  // a taller stage than the page
      {[&] {
         page->setHitArea({0, 0, stageSize().w, stageSize().h});
       },
       true},
      {[&] { holder->removeChild(*page); }, false},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    steps[i].first();
    EXPECT_EQ(stage.fullScreenPageOpenIn(*root), steps[i].second);
    EXPECT_EQ(stage.fullScreenPageOpenIn(*root), steps[i].second);  // kept while nothing changes
    EXPECT_EQ(Stage::findFullScreenPage(*root), steps[i].second);
    EXPECT_EQ(stage.fullScreenPageOpenIn(*holder), steps[i].second);  // asked about another object
    EXPECT_EQ(stage.fullScreenPageOpenIn(*root), steps[i].second);
  }
  setStageShape(StageShape::Wide);
}

TEST(FrameClock, CountsTheFramesSleptThroughAndKeepsTheirTimes) {
  FrameClock clock(24);
  EXPECT_EQ(clock.framesDue(10.0), 1);
  EXPECT_EQ(clock.framesPassed(10.0 + 0.5 / 24), 0);
  const double later = 10.0 + 5.5 / 24;  // frames 2 to 6 have come due
  EXPECT_EQ(clock.framesPassed(later), 5);
  clock.skip(4);
  EXPECT_EQ(clock.framesDue(later), 1);  // the last of them runs
  EXPECT_DOUBLE_EQ(clock.nextDue(later), 10.0 + 6.0 / 24);
}

TEST(FrameClock, PacesFramesAtTheConfiguredRate) {
  FrameClock clock(24);
  // The first call has no earlier time to measure from and gives one frame.
  EXPECT_EQ(clock.framesDue(10.0), 1);
  EXPECT_EQ(clock.framesDue(10.01), 0);
  EXPECT_EQ(clock.framesDue(10.0 + 1.0 / 24 + 0.001), 1);
  // Almost a second at 24 per second would be about 23 frames, but at most 4 are handed out. The
  // rest is dropped, so the next call has nothing to catch up on.
  EXPECT_EQ(clock.framesDue(11.0), 4);  // a stall does not become a burst
  EXPECT_EQ(clock.framesDue(11.0 + 0.001), 0);
}

}  // namespace
}  // namespace gn
