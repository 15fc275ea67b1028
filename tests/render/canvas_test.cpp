// Shapes on the software canvas: each fills where it should and nowhere else, blended by
// alpha, at the stage's own size and scaled.

#include "display/canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pixels.h"
#include "render/headless_renderer.h"

namespace gn::render {
namespace {

using testing::near;

constexpr Color kWhite = HeadlessRenderer::kDefaultBackground;
constexpr Color kInk{200, 30, 40};

// One shape with sample points in stage coordinates. Points just inside and just outside its edges
// pin down its extent without comparing a whole image.
struct ShapeCase {
  std::string name;
  std::function<void(Canvas&)> draw;
  std::vector<Point> inked;  ///< pixels that must have the ink colour
  std::vector<Point> clear;  ///< pixels that must keep the background
};

class CanvasShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CanvasShapes, FillWhereTheyStandAndNowhereElse) {
  // At 1:1, and painted at a fractional scale: the same stage points, scaled, hold the ink.
  for (float scale : {1.0f, 1.5f}) {
    SCOPED_TRACE(scale);
    HeadlessRenderer renderer(kWhite, scale);
    renderer.clear();
    GetParam().draw(renderer.canvas());
    // Samples the middle of a stage pixel, so that scaling cannot push it over an edge. At scale
    // 1.5, x = 149 gives 149.5 * 1.5 = 224.25, pixel 224, still inside a right edge at 225; x = 99
    // gives pixel 149, just outside a left edge at 150.
    const auto at = [&](Point p) {
      return renderer.pixelAt(static_cast<int>((p.x + 0.5f) * scale), static_cast<int>((p.y + 0.5f) * scale));
    };
    for (Point p : GetParam().inked) {
      const Color c = at(p);
      EXPECT_TRUE(near(c, kInk)) << "at " << p.x << "," << p.y << ": " << int(c.r) << " " << int(c.g) << " "
                                 << int(c.b);
    }
    for (Point p : GetParam().clear) {
      const Color c = at(p);
      EXPECT_TRUE(near(c, kWhite)) << "at " << p.x << "," << p.y << ": " << int(c.r) << " " << int(c.g) << " "
                                   << int(c.b);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CanvasShapes,
    ::testing::Values(ShapeCase{"FilledRect",
                                [](Canvas& c) {
                                  // The far edges are exclusive: x runs from 100 to 149 and y from
                                  // 100 to 139, so 150 and 140 keep the background.
                                  c.fillRect({100, 100, 50, 40}, kInk);
                                },
                                {{100, 100}, {149, 139}, {125, 120}},
                                {{99, 100}, {150, 120}, {125, 140}}},
                      ShapeCase{"FilledEllipse",
                                [](Canvas& c) {
                                  // The rectangle is the bounding box: centre (200, 150), radii
                                  // 100 and 50. Its corners must stay clear although they lie
                                  // inside the box.
                                  c.fillEllipse({100, 100, 200, 100}, kInk);
                                },
                                {{200, 150}, {104, 150}, {295, 150}, {200, 103}, {200, 196}},
                                {{102, 102}, {297, 102}, {102, 197}, {297, 197}, {200, 98}, {303, 150}}},
                      ShapeCase{"StrokedEllipseIsARing",
                                [](Canvas& c) {
                                  // The stroke is centred on the outline. With radius 100 and
                                  // width 6 it covers distances 97 to 103 from (200, 200), so
                                  // points at 90 and 110 are clear.
                                  c.strokeEllipse({100, 100, 200, 200}, kInk, 6);
                                },
                                {{200, 100}, {100, 200}, {300, 200}, {200, 300}},
                                {{200, 200}, {200, 110}, {110, 200}, {200, 90}, {105, 105}}},
                      ShapeCase{"RoundedRectCutsItsCorners",
                                [](Canvas& c) {
                                  // The first corner's arc is centred on (130, 130) with radius
                                  // 30. Point (110, 110) is about 28 away and filled; (101, 101)
                                  // is about 41 away and cut off.
                                  c.fillRoundedRect({100, 100, 200, 100}, 30, kInk);
                                },
                                {{200, 150}, {101, 150}, {200, 101}, {298, 150}, {110, 110}},
                                {{101, 101}, {298, 101}, {101, 198}, {298, 198}, {97, 150}}},
                      ShapeCase{"ThickLine",
                                [](Canvas& c) {
                                  // The width is measured across the line, 4 to either side. At x
                                  // = 201 the middle is y = 150.5, so (201, 148) lies about 2.2
                                  // off and is inked, while (200, 130) lies about 18 off. The
                                  // points 10 beyond the ends show that the line does not run on.
                                  c.line({100, 100}, {300, 200}, kInk, 8);
                                },
                                {{100, 100}, {200, 150}, {300, 200}, {201, 148}},
                                {{200, 130}, {200, 170}, {90, 100}, {310, 200}}},
                      ShapeCase{"StrokedRect",
                                [](Canvas& c) {
                                  // Half of the width falls on either side of the edge, so the
                                  // left side covers x from 98 to 102 and the inside stays hollow.
                                  c.strokeRect({100, 100, 100, 80}, kInk, 4);
                                },
                                {{100, 140}, {200, 140}, {150, 100}, {150, 180}},
                                {{150, 140}, {110, 110}, {94, 140}}},
                      ShapeCase{"DrawsAtTheCanvasOrigin",
                                [](Canvas& c) {
                                  // The origin moves the ellipse's box to (400, 300), which puts
                                  // its centre at (420, 320). Point (20, 20) would be inked if the
                                  // move were ignored.
                                  OriginScope moved(c, {400, 300});
                                  c.fillEllipse({0, 0, 40, 40}, kInk);
                                },
                                {{420, 320}},
                                {{20, 20}}}),
    [](const ::testing::TestParamInfo<ShapeCase>& shape) { return shape.param.name; });

TEST(Canvas, BlendsByAlpha) {
  HeadlessRenderer renderer(kWhite);
  renderer.clear();
  renderer.canvas().fillRect({10, 10, 20, 20}, {0, 0, 255, 128});
  renderer.canvas().fillEllipse({100, 100, 40, 40}, {0, 0, 255, 128});
  renderer.canvas().fillRect({200, 10, 20, 20}, {255, 255, 255, 0});
  // Half blue over white: blue stays full, red and green drop to about half.
  const Color expected{127, 127, 255};
  // Alpha 128 of 255 leaves 127/255 of the white, hence 127 in red and green. The tolerance of 4
  // allows for rounding in the blend.
  EXPECT_TRUE(near(renderer.pixelAt(20, 20), expected, 4));
  EXPECT_TRUE(near(renderer.pixelAt(120, 120), expected, 4));
  EXPECT_TRUE(near(renderer.pixelAt(210, 20), kWhite));
}

TEST(Canvas, TextDrawnBeforeAShapeLiesUnderIt) {
  HeadlessRenderer renderer;
  renderer.clear();
  renderer.canvas().text("MMMM", {100, 100}, {.size = 40, .color = {0, 0, 0}});
  renderer.canvas().fillRect({90, 90, 200, 80}, kInk);
  // The count shows that the rectangle is filled completely, but black letters would count as
  // inked too. The row sampled below therefore checks the colour itself, at a height where the
  // text was drawn.
  EXPECT_EQ(testing::inkedPixels(renderer, {90, 90, 200, 80}), 200 * 80);
  for (int x = 90; x < 290; x += 7) EXPECT_TRUE(near(renderer.pixelAt(x, 120), kInk));
}

TEST(Canvas, PaintsNothingOutsideItsClip) {
  HeadlessRenderer renderer(kWhite);
  renderer.clear();
  renderer.canvas().setClip({100, 100, 50, 50});
  renderer.canvas().fillRect({0, 0, 400, 400}, kInk);
  renderer.canvas().fillEllipse({0, 0, 400, 400}, kInk);
  renderer.canvas().text("MMMM", {60, 90}, {.size = 60, .color = {0, 0, 0}});
  // All three drawings reach beyond the clip, so exactly 2500 changed pixels means that none
  // leaked out and none inside was missed. The two corners then confirm that the clip runs from
  // 100 to 149.
  EXPECT_EQ(testing::inkedPixels(renderer, {0, 0, 400, 400}), 50 * 50);
  EXPECT_FALSE(near(renderer.pixelAt(100, 100), kWhite));
  EXPECT_FALSE(near(renderer.pixelAt(149, 149), kWhite));
}

TEST(Canvas, AStrokeOfOneStagePixelIsScaledPixelsWide) {
  // A hairline painted at scale 2 must cover two whole pixel columns, not one blurred one.
  HeadlessRenderer renderer(kWhite, 2);
  renderer.clear();
  // Centred on 100.5 with width 1, the line spans x from 100 to 101, which scale 2 turns into 200
  // to 202: columns 200 and 201, with both neighbours untouched. Row 60 lies well between the
  // ends, at 20 and 120.
  renderer.canvas().line({100.5f, 10}, {100.5f, 60}, {0, 0, 0}, 1);
  EXPECT_TRUE(near(renderer.pixelAt(200, 60), {0, 0, 0}));
  EXPECT_TRUE(near(renderer.pixelAt(201, 60), {0, 0, 0}));
  EXPECT_TRUE(near(renderer.pixelAt(199, 60), kWhite));
  EXPECT_TRUE(near(renderer.pixelAt(202, 60), kWhite));
}

}  // namespace
}  // namespace gn::render
