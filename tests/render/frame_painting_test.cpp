// A display frame is kept as a list and painted at its end, leaving out what an opaque fill of
// the whole stage hides: the pixels must be exactly those of painting every call in order.

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
