// The headless renderer draws a stage, at any paint scale, and writes it as a PNG that reads
// back whole.

#include "render/headless_renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "display/button.h"
#include "display/clip.h"
#include "display/clip_spec.h"
#include "display/stage.h"
#include "pixels.h"
#include "png_file.h"

namespace gn::render {
namespace {

using testing::near;

// Static, so the returned reference stays valid for the whole run, longer than the clips built
// from it.
const ClipSpec& rootSpec() {
  static const ClipSpec spec{"RenderTestRoot", 1, {}, {}};
  return spec;
}

/// A stage holding one button, `size` large at `at`.
struct ButtonStage {
  // The root clip and this struct share the button, so a test can change or move it after it is on
  // the stage and see the effect at the next render.
  ButtonStage(const char* label, Rect size, Point at) : button(std::make_shared<Button>(label, size)) {
    auto root = Clip::createPlain(rootSpec());
    stage.setRoot(root);
    button->setPosition(at);
    root->addChild(button);
  }
  Stage stage;
  std::shared_ptr<Button> button;
};

TEST(HeadlessRenderer, DrawsTheStageOnItsBackground) {
  ButtonStage shown("Mi", {0, 0, 200, 80}, {300, 200});
  Stage& stage = shown.stage;
  Button* button = shown.button.get();
  button->look().fill = {40, 160, 60};

  HeadlessRenderer renderer({10, 20, 30});
  renderer.render(stage);
  EXPECT_TRUE(near(renderer.pixelAt(5, 5), {10, 20, 30}));
  // The point is 10 right of and 15 below the button's corner at (300, 200): inside the border,
  // yet near enough to the corner to miss the centred label.
  EXPECT_TRUE(near(renderer.pixelAt(310, 215), {40, 160, 60}));
  // x 300 is the button's first column and y 240 is half of its 80 height, so this reads the left
  // border well away from the corners.
  EXPECT_TRUE(near(renderer.pixelAt(300, 240), button->look().border));

  // The second render goes over the first picture, so the old button pixels must give way to the
  // background.
  button->setVisible(false);
  renderer.render(stage);
  EXPECT_TRUE(near(renderer.pixelAt(310, 215), {10, 20, 30}));
}

TEST(HeadlessRenderer, SavesAPngThatReadsBackPixelForPixel) {
  for (float scale : {1.0f, 1.5f}) {
    SCOPED_TRACE(scale);
    HeadlessRenderer renderer(HeadlessRenderer::kDefaultBackground, scale);
    renderer.clear();
    renderer.canvas().fillRect({0, 0, 100, 100}, {255, 0, 0});
    renderer.canvas().fillEllipse({300, 200, 400, 300}, {30, 90, 200, 160});
    renderer.canvas().text("Sol ♯", {700, 500}, {.size = 50});
    // The process id keeps test processes that run side by side from sharing a file; both scales
    // can use one name because each pass removes its file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(getpid()) + ".png"))
            .string();
    ASSERT_TRUE(renderer.savePng(path));
    const std::optional<PixelBuffer> loaded = testing::readPng(path);
    // Removed before the checks on the result, so that a failing one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width(), static_cast<int>(1280 * scale));
    EXPECT_EQ(loaded->height(), static_cast<int>(720 * scale));
    // Exact equality holds here because the fill is opaque and PNG loses nothing; the last pixel
    // lies outside all three shapes and keeps the white background.
    EXPECT_EQ(loaded->at(0, 0), (Color{255, 0, 0}));
    EXPECT_EQ(loaded->at(loaded->width() - 1, loaded->height() - 1), (Color{255, 255, 255}));
    int differing = 0;
    for (int y = 0; y < loaded->height(); ++y) {
      for (int x = 0; x < loaded->width(); ++x) differing += loaded->at(x, y) != renderer.pixelAt(x, y);
    }
    EXPECT_EQ(differing, 0);
  }
  HeadlessRenderer renderer;
  EXPECT_FALSE(renderer.savePng("/nonexistent-dir/shot.png"));
}

TEST(HeadlessRenderer, TheScaleSetsThePictureSize) {
  HeadlessRenderer renderer;
  // One renderer goes through all four scales, so each setScale must resize the picture, up or
  // down. 1.1 has no exact float value and must still give 1408 by 792.
  for (const auto& [scale, w, h] : {std::tuple{1.0f, 1280, 720}, std::tuple{1.5f, 1920, 1080},
                                    std::tuple{0.5f, 640, 360}, std::tuple{1.1f, 1408, 792}}) {
    renderer.setScale(scale);
    EXPECT_EQ(renderer.pixels().width(), w);
    EXPECT_EQ(renderer.pixels().height(), h);
  }
}

TEST(HeadlessRenderer, PaintsIntoAnothersMemoryAsIntoItsOwn) {
  // A window's surface: rows wider than the stage, with words past each row that are not
  // the stage's.
  ButtonStage shown("Fa ♯", {0, 0, 300, 120}, {200, 150});
  Stage& stage = shown.stage;
  Button* button = shown.button.get();

  constexpr float kScale = 0.5f;
  const PixelRect size = HeadlessRenderer::sizeFor(kScale);
  // Counted in pixels, not bytes: at 0.5 the stage is 640 by 360, so each row takes 647 words and
  // the last 7 belong to someone else.
  const int stride = size.w + 7;
  constexpr std::uint32_t kNotStage = 0x12345678u;
  std::vector<std::uint32_t> surface(static_cast<std::size_t>(stride) * size.h, kNotStage);
  HeadlessRenderer own(HeadlessRenderer::kDefaultBackground, kScale);
  HeadlessRenderer inPlace(systemFontFaces(), HeadlessRenderer::kDefaultBackground);
  // The renderer paints through this pointer from here on, so the vector must not grow or be
  // destroyed while painting goes on.
  inPlace.paintInto(kScale, surface.data(), stride);

  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step);
    if (step == 1) button->setPosition({500, 300});  // a partial repaint
    // Both renderers follow the same stage. Taking the changes here must not use them up for the
    // other renderer, which the next line expects to find some as well.
    own.renderChanges(stage);
    EXPECT_FALSE(inPlace.renderChanges(stage).empty());
    EXPECT_TRUE(inPlace.pixels() == own.pixels());
  }
  int outside = 0;
  for (int y = 0; y < size.h; ++y) {
    for (int x = size.w; x < stride; ++x)
      outside += surface[static_cast<std::size_t>(y) * stride + x] != kNotStage;
  }
  EXPECT_EQ(outside, 0);
  // A copy keeps the picture when the memory it was painted into is gone.
  const PixelBuffer copy = inPlace.pixels();
  std::fill(surface.begin(), surface.end(), 0u);
  EXPECT_TRUE(copy == own.pixels());
  // The renderer still reads the zeroed surface, so it no longer matches; this shows that the copy
  // above holds pixels of its own.
  EXPECT_FALSE(inPlace.pixels() == own.pixels());
}

TEST(HeadlessRenderer, RasterisesTheFramesGlyphsThenPaintsItBandByBandAfterTheWorkEachBandWaitsFor) {
  // The window's first frame: its text is made ready while the surface's pages are supplied,
  // then each band of rows is painted once its pages are there, with no glyph rasterised
  // again and the same pixels as a frame painted whole.
  ButtonStage shown("Sol La Si", {0, 0, 300, 120}, {200, 150});
  HeadlessRenderer plain(HeadlessRenderer::kDefaultBackground, 0.75f);
  HeadlessRenderer prepared(HeadlessRenderer::kDefaultBackground, 0.75f);
  const auto rasterised = [&] { return prepared.canvas().textPainter().glyphsRasterised(); };
  plain.renderChanges(shown.stage);
  std::size_t before = 0;
  std::vector<PixelRect> bands;
  const PixelBuffer blank = prepared.pixels();
  prepared.renderChanges(shown.stage, [&](const PixelRect& band) {
    if (bands.empty()) {
      before = rasterised();
      EXPECT_TRUE(prepared.pixels() == blank);  // nothing painted yet
    }
    // Nothing at or below the band is painted before its turn.
    for (int y = band.y; y < prepared.pixels().height(); ++y) {
      for (int x = 0; x < prepared.pixels().width(); ++x) {
        if (prepared.pixels().at(x, y) != blank.at(x, y)) {
          ADD_FAILURE() << "row " << y << " painted before the band from row " << band.y;
          return;
        }
      }
    }
    bands.push_back(band);
  });
  EXPECT_GT(before, 0u);
  EXPECT_EQ(rasterised(), before);
  EXPECT_TRUE(prepared.pixels() == plain.pixels());
  // The bands cover the picture from the top, whole rows, none taller than a band.
  ASSERT_GT(bands.size(), 1u);
  int next = 0;
  for (const PixelRect& band : bands) {
    EXPECT_EQ(band.y, next);
    EXPECT_EQ(band.x, 0);
    EXPECT_EQ(band.w, prepared.pixels().width());
    EXPECT_LE(band.h, HeadlessRenderer::kBandRows);
    next = band.bottom();
  }
  EXPECT_EQ(next, prepared.pixels().height());
}

}  // namespace
}  // namespace gn::render
