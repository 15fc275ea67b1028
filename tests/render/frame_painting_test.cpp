// A display frame is kept as a list and painted at its end, leaving out what an opaque fill of
// the whole stage hides: the pixels must be exactly those of painting every call in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/button.h"
#include "display/clip.h"
#include "display/clip_spec.h"
#include "display/stage.h"
#include "display/stage_shape.h"
#include "render/font_faces.h"
#include "render/headless_renderer.h"

namespace gn::render {
namespace {

constexpr Color kBackground{250, 250, 245};

// With shift 0 under a page and 7 over it, the rounded rectangle starts at x 40 and then at 47, so
// a shape wrongly kept or dropped shows up as differing pixels. The level line and the boxed text
// ignore the shift and land on the same spot both times.
void someOfEverything(Canvas& c, float shift) {
  c.fillRoundedRect({40 + shift, 60, 300, 120}, 18, {30, 110, 120});
  c.line({100 + shift, 300}, {100 + shift, 600}, {20, 20, 20}, 2.5f);  // straight down
  c.line({200, 300.25f}, {900, 300.25f}, {20, 20, 20}, 1.5f);          // straight across
  // Alpha 200 makes the result depend on what lies beneath and on how often the line is painted,
  // so a call that is repeated or out of order changes pixels.
  c.line({300, 400}, {700 + shift, 650}, {120, 40, 30, 200}, 3);       // slanting, translucent
  c.fillEllipse({500 + shift, 100, 80, 50}, {200, 30, 40, 128});
  c.strokeEllipse({650, 120 + shift, 60, 60}, {10, 10, 60}, 4);
  c.text("Sol ♯ Fa", {800, 500 + shift}, {.size = 40, .color = {10, 10, 10}});
  c.textInBox("Mi", {900, 80, 200, 60}, {.size = 30, .align = Align::Center});
}

struct Scene {
  // Becomes the last part of the test's name, so it must be unique in the suite and hold no spaces
  // or punctuation.
  std::string name;
  std::function<void(Canvas&)> draw;
};

class FramePainting : public ::testing::TestWithParam<Scene> {};

TEST_P(FramePainting, MatchesPaintingEveryCallInOrder) {
  // At 1.25 many edges fall between pixels: y 300.25 becomes 375.3125, so blended edge pixels are
  // compared as well as solid ones.
  for (float scale : {1.0f, 1.25f}) {
    SCOPED_TRACE(scale);
    HeadlessRenderer inOrder(kBackground, scale), asFrame(kBackground, scale);
    // Calls outside a frame paint straight onto the pixels, so the background has to be there
    // first; the other renderer gets it through endFrame.
    inOrder.clear();
    GetParam().draw(inOrder.canvas());

    asFrame.canvas().beginFrame();
    GetParam().draw(asFrame.canvas());
    asFrame.canvas().endFrame(kBackground);

    // Counting first gives one failure with a total instead of one for each of up to 921,600
    // pixels at scale 1.
    int differing = 0;
    for (int y = 0; y < inOrder.pixels().height(); ++y) {
      for (int x = 0; x < inOrder.pixels().width(); ++x)
        differing += inOrder.pixelAt(x, y) != asFrame.pixelAt(x, y);
    }
    EXPECT_EQ(differing, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, FramePainting,
    ::testing::Values(Scene{"NothingCoversTheStage", [](Canvas& c) { someOfEverything(c, 0); }},
                      Scene{"AFullPageHidesWhatLiesUnderIt",
                            [](Canvas& c) {
                              someOfEverything(c, 0);
                              c.fillRect({0, 0, kStageWidth, kStageHeight}, {244, 239, 228});
                              someOfEverything(c, 7);
                            }},
                      Scene{"ATranslucentPageHidesNothing",
                            [](Canvas& c) {
                              someOfEverything(c, 0);
                              // Alpha 100 lets the first set of shapes show through, so dropping
                              // them because the fill spans the stage would change pixels.
                              c.fillRect({0, 0, kStageWidth, kStageHeight}, {0, 0, 0, 100});
                              someOfEverything(c, 7);
                            }},
                      Scene{"APageOneRowShortHidesNothing",
                            [](Canvas& c) {
                              someOfEverything(c, 0);
                              // The fill starts at y 1, so the top row still shows the background;
                              // taking it for a full cover and leaving the background out would
                              // make that row differ.
                              c.fillRect({0, 1, kStageWidth, kStageHeight - 1}, {244, 239, 228});
                              someOfEverything(c, 7);
                            }},
                      Scene{"TheLastOfTwoPagesCounts",
                            [](Canvas& c) {
                              // Reaches 10 past the stage on each side, so it covers the stage
                              // without matching its rectangle. The blue page below then hides
                              // both this one and the shapes between them.
                              c.fillRect({-10, -10, kStageWidth + 20, kStageHeight + 20}, {200, 0, 0});
                              someOfEverything(c, 0);
                              c.fillRect({0, 0, kStageWidth, kStageHeight}, {0, 0, 200});
                              someOfEverything(c, 7);
                            }}),
    [](const ::testing::TestParamInfo<Scene>& scene) { return scene.param.name; });

const ClipSpec& plainSpec() {
  static const ClipSpec spec{"FramePaintingClip", 1, {}, {}};
  return spec;
}

/// A section under a page that may cover the whole stage: the root draws a ground of its own
/// and holds the section and a clip that holds the page (as a launcher holds its drill).
struct CoveredSection {
  CoveredSection() {
    auto root = Clip::createPlain(plainSpec());
    auto holder = Clip::createPlain(plainSpec());
    auto section = std::make_shared<DisplayObject>();
    page = std::make_shared<DisplayObject>();
    root->setArtwork([this](Canvas& c, const DisplayObject&) {
      ++hiddenDraws;
      c.fillRect({0, 0, kStageWidth, kStageHeight}, {90, 120, 60});
    });
    section->setArtwork([this](Canvas& c, const DisplayObject&) {
      ++hiddenDraws;
      someOfEverything(c, 0);
    });
    holder->setArtwork([this](Canvas& c, const DisplayObject&) {
      ++hiddenDraws;
      c.fillEllipse({100, 100, 300, 200}, {200, 40, 40});
    });
    page->setArtwork([this](Canvas& c, const DisplayObject&) {
      c.fillRect({0, 0, kStageWidth, kStageHeight - short_}, pageColour);
      c.text("Sol", {600, 300 + static_cast<float>(frame)}, {.size = 40});
    });
    root->addChild(section);
    holder->addChild(page);
    root->addChild(holder);
    stage.setRoot(root);
  }

  Stage stage;
  std::shared_ptr<DisplayObject> page;
  Color pageColour{244, 239, 228};
  float short_ = 0;
  int frame = 0;
  int hiddenDraws = 0;  ///< calls of the artwork a covering page hides
};

TEST(CoveringPage, WhatItHidesIsNotDrawnAndThePixelsStayTheSame) {
  // Frame by frame: the page covers, turns translucent, leaves a row bare, goes, comes back.
  struct Step {
    Color colour;
    float shortBy;
    bool shown;
    bool hides;  ///< the page covered the stage on this frame and the last
  };
  const Step steps[] = {{{244, 239, 228}, 0, true, false},  {{244, 239, 228}, 0, true, true},
                        {{244, 239, 228}, 0, true, true},   {{244, 239, 228, 120}, 0, true, false},
                        {{244, 239, 228}, 0, true, false},  {{244, 239, 228}, 0, true, true},
                        {{244, 239, 228}, 1, true, false},  {{244, 239, 228}, 0, true, false},
                        {{244, 239, 228}, 0, false, false}, {{244, 239, 228}, 0, true, false},
                        {{244, 239, 228}, 0, true, true}};
  CoveredSection drawn, painted;  // the same scene, drawn as a frame and painted call by call
  HeadlessRenderer frames(kBackground, 1.25f), inOrder(kBackground, 1.25f);
  for (const Step& step : steps) {
    for (CoveredSection* scene : {&drawn, &painted}) {
      scene->pageColour = step.colour;
      scene->short_ = step.shortBy;
      scene->page->setVisible(step.shown);
      ++scene->frame;
    }
    SCOPED_TRACE(drawn.frame);
    const int before = drawn.hiddenDraws;
    (void)frames.renderChanges(drawn.stage);
    EXPECT_EQ(drawn.hiddenDraws == before, step.hides);
    inOrder.clear();
    painted.stage.draw(inOrder.canvas());
    EXPECT_TRUE(frames.pixels() == inOrder.pixels());
  }
}

// Where painting starts follows every change of the list, though it is kept between them.
TEST(DrawListStart, FollowsTheLastCoverThroughEveryChange) {
  const Size stage{kStageWidth, kStageHeight};
  const DrawCommand cover{
      .op = DrawCommand::Op::FillRect, .box = {0, 0, kStageWidth, kStageHeight}, .color = {1, 2, 3}};
  const DrawCommand small{.op = DrawCommand::Op::FillRect, .box = {10, 10, 20, 20}, .color = {1, 2, 3}};
  DrawList list, other;
  other.add(small);
  other.add(cover);
  struct Step {
    std::function<void()> change;
    std::size_t first;
    bool covered;
  };
  const Step steps[] = {
      {[&] { list.add(small); }, 0, false},
      {[&] { list.add(cover); }, 1, true},
      {[&] { list.add(small); }, 1, true},
      {[&] { list.add(cover); }, 3, true},
      {[&] { list.truncate(3); }, 1, true},
      {[&] { list.truncate(1); }, 0, false},
      {[&] { list.swap(other); }, 1, true},
      {[&] { list.swap(other); }, 0, false},
      {[&] { list.addText("Mi", {}, {}); }, 0, false},
      {[&] { list.clear(); }, 0, false},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i].change();
    for (int ask = 0; ask < 2; ++ask) {
      bool covered = !steps[i].covered;
      EXPECT_EQ(list.firstVisible(stage, covered), steps[i].first);
      EXPECT_EQ(covered, steps[i].covered);
    }
  }
  list.add(cover);
  bool covered = false;
  EXPECT_EQ(list.firstVisible(stage, covered), 0U);
  EXPECT_TRUE(covered);
  covered = true;  // another target: the cover does not cover a larger one
  EXPECT_EQ(list.firstVisible({kStageWidth + 1, kStageHeight}, covered), 0U);
  EXPECT_FALSE(covered);
}

/// An own picture that tells what it is drawn from (`tells`) with a count of its own, and notes
/// each time it is drawn. It stands over a page that covers the stage.
class CountedPicture : public DisplayObject {
 public:
  long revision = 0;
  bool tells = true;
  Color colour{40, 90, 160};
  int draws = 0;
  [[nodiscard]] long ownPictureRevision() const override { return tells ? revision : -1; }

 protected:
  void onDraw(Canvas& c) override {
    ++draws;
    c.fillRect({0, 0, kStageWidth, kStageHeight}, {244, 239, 228});  // under what follows
    c.fillRoundedRect({100, 100, 200, 80}, 12, colour);
    c.text("Do", {120, 120}, {.size = 30});
  }
};

/// A kind of button with a picture of its own, which the engine cannot follow.
class DrawnButton : public Button {
 public:
  DrawnButton() : Button("", {0, 0, 120, 60}) {}
  int draws = 0;

 protected:
  void onDraw(Canvas& c) override {
    ++draws;
    c.fillEllipse(hitArea(), {160, 40, 40});
  }
};

// Frame by frame, an own picture that has not changed is taken from the last frame rather
// than drawn again, and is drawn again whenever what it is drawn from changes: its count, where
// it stands, the stage's shape, being shown again; one that cannot tell is drawn every frame,
// and so is a kind of button with its own picture. A plain button follows its label, look and
// area. Every frame's pixels are those of drawing everything anew.
TEST(KeptPicture, IsTakenFromTheLastFrameUntilWhatItIsDrawnFromChanges) {
  setStageShape(StageShape::Wide);
  Stage stage;
  auto root = Clip::createPlain(plainSpec());
  auto picture = std::make_shared<CountedPicture>();
  auto plain = std::make_shared<Button>("Mi", Rect{400, 300, 160, 60});
  auto drawn = std::make_shared<DrawnButton>();
  drawn->setPosition({700, 300});
  root->addChild(picture);
  root->addChild(plain);
  root->addChild(drawn);
  stage.setRoot(root);
  struct Step {
    std::function<void()> change;
    bool pictureDrawn;
  };
  const Step steps[] = {
      {[] {}, true},  // the first frame
      {[] {}, false},
      {[&] {
         picture->colour = {200, 120, 30};
         ++picture->revision;
       },
       true},
      {[] {}, false},
      {[&] {
         picture->setPosition({30, 20});
       },
       true},
      {[] {}, false},
      {[&] { plain->setLabel("Fa"); }, false},
      {[&] {
         plain->look().fill = {250, 200, 200};
       },
       false},
      {[&] {
         plain->setHitArea({400, 320, 200, 60});
       },
       false},
      {[&] { setStageShape(StageShape::Tall); }, true},
      {[&] { setStageShape(StageShape::Wide); }, true},
      {[] {}, false},
      {[&] { picture->tells = false; }, true},
      {[] {}, true},
      {[&] { picture->tells = true; }, true},
      {[] {}, false},
      {[&] { picture->setVisible(false); }, false},
      {[&] { picture->setVisible(true); }, true},
      {[] {}, false},
  };
  HeadlessRenderer frames(kBackground, 1.25f), anew(kBackground, 1.25f);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i].change();
    const int pictureDraws = picture->draws, buttonDraws = drawn->draws;
    (void)frames.renderChanges(stage);
    EXPECT_EQ(picture->draws > pictureDraws, steps[i].pictureDrawn);
    EXPECT_GT(drawn->draws, buttonDraws);
    anew.render(stage);
    EXPECT_TRUE(frames.pixels() == anew.pixels());
  }
  setStageShape(StageShape::Wide);
}

// A button's artwork said to draw from its areas only is drawn again only when they change (or
// the stage's shape); any other artwork, every frame.
TEST(KeptPicture, AnArtworkDrawnFromItsAreasOnlyIsKeptWhileTheyStay) {
  setStageShape(StageShape::Wide);
  Stage stage;
  auto root = Clip::createPlain(plainSpec());
  int keptDraws = 0, otherDraws = 0;
  const auto rings = [](int& draws) {
    return [&draws](Canvas& c, const DisplayObject& o) {
      ++draws;
      for (const Rect& r : o.hitAreas()) c.strokeEllipse(r, {30, 30, 90}, 2);
    };
  };
  auto kept = std::make_shared<Button>("", Rect{100, 100, 80, 80});
  kept->look().transparent = true;
  kept->setArtwork(rings(keptDraws), true);
  auto other = std::make_shared<Button>("", Rect{400, 100, 80, 80});
  other->setArtwork(rings(otherDraws));
  root->addChild(kept);
  root->addChild(other);
  stage.setRoot(root);
  const std::pair<std::function<void()>, bool> steps[] = {
      {[] {}, true},
      {[] {}, false},
      {[&] {
         kept->setHitAreas({{100, 100, 80, 80}, {200, 100, 60, 60}});
       },
       true},
      {[] {}, false},
      {[&] { setStageShape(StageShape::Low); }, true},
      {[] {}, false},
  };
  HeadlessRenderer frames(kBackground, 1.5f), anew(kBackground, 1.5f);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i].first();
    const int keptBefore = keptDraws, otherBefore = otherDraws;
    (void)frames.renderChanges(stage);
    EXPECT_EQ(keptDraws > keptBefore, steps[i].second);
    EXPECT_EQ(otherDraws, otherBefore + 1);
    anew.render(stage);
    EXPECT_TRUE(frames.pixels() == anew.pixels());
  }
  setStageShape(StageShape::Wide);
}

/// A canvas that counts the own pictures asked for one by one from the last frame.
class CountingKeptCanvas : public SoftwareCanvas {
 public:
  using SoftwareCanvas::SoftwareCanvas;
  int asked = 0;
  bool redrawKept(const void* object, long stamp, long revision) override {
    ++asked;
    return SoftwareCanvas::redrawKept(object, stamp, revision);
  }
};

/// A picture that tells its changes by a count of its own only.
class ToldDot : public DisplayObject {
 public:
  long revision = 0;
  Color colour{40, 90, 160};
  [[nodiscard]] long ownPictureRevision() const override { return revision; }

 protected:
  void onDraw(Canvas& c) override { c.fillEllipse({0, 0, 90, 60}, colour); }
};

/// A row of plain buttons, with a picture of another kind among them, in a clip of its own.
struct ButtonRow {
  ButtonRow() {
    auto root = Clip::createPlain(plainSpec());
    row = Clip::createPlain(plainSpec());
    row->setPosition({20, 40});
    for (int i = 0; i < 6; ++i) {
      buttons.push_back(std::make_shared<Button>(std::string(1, static_cast<char>('A' + i)),
                                                 Rect{static_cast<float>(i) * 130, 0, 120, 60}));
      row->addChild(buttons.back());
    }
    picture->setPosition({0, 200});
    row->addChild(picture);
    row->addChild(std::make_shared<Button>("Z", Rect{0, 400, 120, 60}));
    root->addChild(row);
    stage.setRoot(root);
  }
  Stage stage;
  ClipPtr row;
  std::vector<std::shared_ptr<Button>> buttons;
  std::shared_ptr<ToldDot> picture = std::make_shared<ToldDot>();
};

// Neighbouring children whose pictures the engine follows wholly are taken from the last
// frame a run at a time, and drawn again as soon as any of them changes or the run's make-up
// does; every frame's pixels are those of drawing everything anew.
TEST(KeptRun, IsTakenWholeWhileItsMembersStandAndEveryFrameMatchesARepaint) {
  setStageShape(StageShape::Wide);
  ButtonRow scene;
  auto& b = scene.buttons;
  auto added = std::make_shared<Button>("N", Rect{0, 100, 120, 60});
  const std::function<void()> changes[] = {
      [] {},
      [] {},
      [&] { b[2]->setLabel("Q"); },
      [&] {
        b[4]->look().fill = {250, 180, 180};
      },
      [&] {
        b[1]->setPosition({10, 10});
      },
      [&] { b[3]->setVisible(false); },
      [] {},
      [&] { b[3]->setVisible(true); },
      [&] {
        b[0]->setHitArea({0, 0, 100, 70});
      },
      [&] { scene.row->addChild(added); },
      [&] { scene.row->addChild(b[2]); },  // moved to the top
      [&] { scene.row->removeChild(*b[5]); },
      [&] {
        scene.row->setPosition({60, 30});
      },
      [&] { setStageShape(StageShape::Tall); },
      [&] { setStageShape(StageShape::Wide); },
      [&] {
        scene.picture->colour = {10, 160, 90};
        ++scene.picture->revision;
      },
      [] {},
  };
  HeadlessRenderer frames(kBackground, 1.25f), anew(kBackground, 1.25f);
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    changes[i]();
    (void)frames.renderChanges(scene.stage);
    anew.render(scene.stage);
    EXPECT_TRUE(frames.pixels() == anew.pixels());
  }
  setStageShape(StageShape::Wide);
}

TEST(KeptRun, AStillFrameAsksForNoButtonOneByOne) {
  setStageShape(StageShape::Wide);
  ButtonRow scene;
  PixelBuffer pixels(kStageWidth, kStageHeight);
  TextPainter text(systemFontFaces());
  CountingKeptCanvas canvas(pixels, text);
  DrawList shown;
  const auto frame = [&] {
    canvas.asked = 0;
    canvas.beginFrame();
    scene.stage.draw(canvas);
    canvas.endFrame(kBackground);
    canvas.keepRecorded(shown);
    return canvas.asked;
  };
  // The picture of another kind is asked for alone; the buttons before it again one by one
  // only in the frame after one of them changed, those after it never.
  EXPECT_EQ(frame(), 8);
  EXPECT_EQ(frame(), 1);
  scene.buttons[3]->setLabel("X");
  EXPECT_EQ(frame(), 7);
  EXPECT_EQ(frame(), 1);
}

TEST(MovingEdge, ABarThatGrowsOrShrinksRepaintsAStripAboutItsEndWithTheFullPixels) {
  // A countdown bar, square or rounded, opaque or not, its right or its bottom end moving in
  // steps (whole and fractional, down to narrower than its corners and back), with a line of
  // text standing across it.
  struct Case {
    float radius;
    float scale;
    bool bottom;
    Color colour;
  };
  const Case cases[] = {{0, 1, false, {230, 90, 60}},          {12, 1, false, {230, 90, 60}},
                        {12, 1.5f, false, {230, 90, 60}},      {12, 0.8f, true, {230, 90, 60}},
                        {6, 1.25f, false, {30, 60, 200, 150}}, {0, 1.25f, true, {30, 60, 200, 150}}};
  const float lengths[] = {600, 580, 559.5f, 530.25f, 300, 30, 20, 3, 40, 41, 600};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << ", scale " << c.scale << ", bottom "
                                    << c.bottom);
    Stage stage;
    auto root = Clip::createPlain(plainSpec());
    float length = lengths[0];
    root->setArtwork([&](Canvas& canvas, const DisplayObject&) {
      canvas.fillRoundedRect({100, 100, 640, 24}, c.radius, {220, 220, 228});
      const Rect bar = c.bottom ? Rect{100, 100, 24, length} : Rect{100, 100, length, 24};
      if (c.radius > 0) {
        canvas.fillRoundedRect(bar, c.radius, c.colour);
      } else {
        canvas.fillRect(bar, c.colour);
      }
      canvas.text("Fa ♯ Sol", {500, 96}, {.size = 30});
    });
    stage.setRoot(root);
    HeadlessRenderer partial(kBackground, c.scale), full(kBackground, c.scale);
    (void)partial.renderChanges(stage);
    float was = length;
    for (float now : lengths) {
      SCOPED_TRACE(now);
      length = now;
      const std::vector<PixelRect> changed = partial.renderChanges(stage);
      full.render(stage);
      EXPECT_TRUE(partial.pixels() == full.pixels());
      // Along the bar: no more than the step and a corner, and a pixel or two either side (the
      // whole bar while it is too short for its round ends, which then change shape).
      const bool roundEnds = std::min(now, was) >= 2 * c.radius;
      const float along = roundEnds ? std::abs(now - was) + c.radius : std::max(now, was);
      const float across = along * c.scale + 6;
      for (const PixelRect& r : changed) EXPECT_LE(static_cast<float>(c.bottom ? r.h : r.w), across);
      EXPECT_EQ(changed.empty(), now == was);
      was = now;
    }
  }
}

TEST(ScatteredChanges, AreRepaintedInAFewRectanglesNotTheOneThatHoldsThemAll) {
  // Ten marks far apart along a diagonal change colour at once: a handful of rectangles, each
  // holding marks near each other, and the pixels of a full repaint.
  Stage stage;
  auto root = Clip::createPlain(plainSpec());
  Color colour{200, 40, 40};
  root->setArtwork([&](Canvas& canvas, const DisplayObject&) {
    for (int i = 0; i < 10; ++i) {
      const auto at = static_cast<float>(i);
      canvas.fillEllipse({60 + 120 * at, 80 + 60 * at, 20, 20}, colour);
    }
  });
  stage.setRoot(root);
  HeadlessRenderer partial(kBackground, 1), full(kBackground, 1);
  (void)partial.renderChanges(stage);
  colour = {40, 40, 200};
  const std::vector<PixelRect> changed = partial.renderChanges(stage);
  full.render(stage);
  EXPECT_TRUE(partial.pixels() == full.pixels());
  EXPECT_LE(changed.size(), 6U);
  PixelRect all;
  long area = 0;
  for (const PixelRect& r : changed) {
    all = all.united(r);
    area += static_cast<long>(r.w) * r.h;
  }
  EXPECT_GE(all.w, 1100);  // every mark repainted
  EXPECT_LT(area * 10, static_cast<long>(all.w) * all.h);
}

TEST(OpaqueBoard, APartRepaintedOnItGivesThePixelsOfAFullRepaint) {
  // A mark moves over a board that hides what lies under it (a shape, a line of text), and
  // across the board's edge, whole or fractional at the paint scale.
  for (const float scale : {1.0f, 1.25f, 0.8f}) {
    for (const float edge : {400.0f, 400.4f}) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << ", edge " << edge);
      Stage stage;
      auto root = Clip::createPlain(plainSpec());
      float markX = 200;
      root->setArtwork([&](Canvas& canvas, const DisplayObject&) {
        canvas.fillEllipse({150, 150, 300, 200}, {30, 90, 200, 160});
        canvas.text("Sol ♯", {200, 200}, {.size = 40});
        canvas.fillRect({100, 100, edge - 100, 300}, {96, 62, 38});
        canvas.fillEllipse({markX, 200, 36, 36}, {250, 240, 215, 150});
      });
      stage.setRoot(root);
      HeadlessRenderer partial(kBackground, scale), full(kBackground, scale);
      (void)partial.renderChanges(stage);
      for (const float x : {220.0f, 300.0f, edge - 36, 395.5f, 420.0f, 100.0f, 250.0f}) {
        SCOPED_TRACE(x);
        markX = x;
        EXPECT_FALSE(partial.renderChanges(stage).empty());
        full.render(stage);
        EXPECT_TRUE(partial.pixels() == full.pixels());
      }
    }
  }
}

TEST(TextMeasure, IsTheSameBeforeAndAfterTheLineIsDrawn) {
  HeadlessRenderer renderer;
  for (const TextStyle& style : {TextStyle{.size = 22}, TextStyle{.size = 40, .font = Font::SansBold},
                                 TextStyle{.size = 96, .font = Font::Serif}}) {
    for (const char* line : {"Do Re Mi", "𝄞", "Fa♯ / Sol♭", "W"}) {
      // Taken before this line is first drawn in this style, so a measure that depended on what
      // drawing leaves behind would differ from the one taken after.
      const Size before = renderer.canvas().measureText(line, style);
      renderer.canvas().text(line, {10, 10}, style);
      const Size after = renderer.canvas().measureText(line, style);
      // Without this, two zero widths would pass as equal.
      EXPECT_GT(before.w, 0) << line;
      EXPECT_EQ(before.w, after.w) << line;
      EXPECT_EQ(before.h, after.h) << line;
    }
  }
}

}  // namespace
}  // namespace gn::render
