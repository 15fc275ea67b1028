// Text through FreeType: every font draws, widths grow with the text, alignment places the
// line, the music signs are found in some face and stand in a line as tall and dark as its
// letters, bold lines keep their signs bold, a line measures the same at every scale, and
// glyphs are rasterised once.

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pixels.h"
#include "render/font_faces.h"
#include "render/headless_renderer.h"

namespace gn::render {
namespace {

using testing::inkColumns;
using testing::inkedPixels;

constexpr const char* kGClef = "\U0001D11E";
constexpr const char* kSharp = "\u266F";
constexpr const char* kFlat = "\u266D";

TEST(Text, EveryFontDrawsAndMeasuresLongerTextWider) {
  HeadlessRenderer renderer;
  for (Font font : {Font::Sans, Font::SansBold, Font::Serif}) {
    SCOPED_TRACE(static_cast<int>(font));
    const TextStyle style{.size = 32, .color = {10, 10, 10}, .font = font};
    renderer.clear();
    renderer.canvas().text("Mi La Re", {100, 100}, style);
    EXPECT_GT(inkedPixels(renderer, {100, 100, 300, 50}), 200);
    EXPECT_EQ(inkedPixels(renderer, {100, 160, 300, 50}), 0);

    const Size shorter = renderer.canvas().measureText("Mi", style);
    const Size longer = renderer.canvas().measureText("Mi La Re Sol", style);
    EXPECT_GT(shorter.w, 0);
    EXPECT_GT(longer.w, shorter.w * 3);
    EXPECT_GE(shorter.h, 32);
    EXPECT_EQ(longer.h, shorter.h);
  }
}

TEST(Text, BiggerSizesMeasureBigger) {
  HeadlessRenderer renderer;
  const Size small = renderer.canvas().measureText("Sol", {.size = 16});
  const Size big = renderer.canvas().measureText("Sol", {.size = 48});
  EXPECT_GT(big.w, small.w * 2);
  EXPECT_GT(big.h, small.h * 2);
}

TEST(Text, AlignmentPlacesTheLineAroundItsPoint) {
  HeadlessRenderer renderer;
  const float anchor = 640;
  const Rect band{0, 300, 1280, 60};
  struct Case {
    Align align;
    float expectedLeftOffset;  ///< where the line starts, in multiples of its width, from the anchor
  };
  for (const Case c : {Case{Align::Left, 0}, Case{Align::Center, -0.5f}, Case{Align::Right, -1}}) {
    SCOPED_TRACE(static_cast<int>(c.align));
    const TextStyle style{.size = 40, .color = {0, 0, 0}, .align = c.align};
    const float width = renderer.canvas().measureText("HHHH", style).w;
    renderer.clear();
    renderer.canvas().text("HHHH", {anchor, 305}, style);
    const auto ink = inkColumns(renderer, band);
    // The ink sits inside the measured box, give or take the glyphs' side bearings.
    EXPECT_NEAR(ink.left, anchor + c.expectedLeftOffset * width, 6);
    EXPECT_NEAR(ink.right, anchor + (c.expectedLeftOffset + 1) * width, 6);
  }
}

TEST(Text, SerifFontHoldsTheClefAndAccidentals) {
  // A missing glyph would still draw its empty box, so ask the face itself.
  const FT_Face serif = systemFontFaces()->face(Font::Serif);
  for (FT_ULong sign : {0x1D11EUL, 0x266FUL, 0x266DUL}) EXPECT_NE(FT_Get_Char_Index(serif, sign), 0u) << sign;

  HeadlessRenderer renderer;
  for (const char* sign : {kGClef, kSharp, kFlat}) {
    SCOPED_TRACE(sign);
    renderer.clear();
    renderer.canvas().text(sign, {200, 100}, {.size = 96, .color = {0, 0, 0}, .font = Font::Serif});
    EXPECT_GT(inkedPixels(renderer, {150, 50, 250, 250}), 150);
  }
}

TEST(Text, ACharacterTheFaceLacksComesFromAnother) {
  // DejaVu Sans has no G clef: a Sans line that holds one draws it from FreeSerif, as wide
  // as the clef itself, not as a missing-glyph box.
  ASSERT_EQ(FT_Get_Char_Index(systemFontFaces()->face(Font::Sans), 0x1D11E), 0u);
  HeadlessRenderer renderer;
  const TextStyle sans{.size = 96, .color = {0, 0, 0}, .font = Font::Sans};
  const TextStyle serif{.size = 96, .color = {0, 0, 0}, .font = Font::Serif};
  EXPECT_FLOAT_EQ(renderer.canvas().measureText(kGClef, sans).w,
                  renderer.canvas().measureText(kGClef, serif).w);
  renderer.clear();
  renderer.canvas().text(kGClef, {200, 100}, sans);
  const int fromSans = inkedPixels(renderer, {150, 0, 250, 400});
  renderer.clear();
  renderer.canvas().text(kGClef, {200, 100}, serif);
  EXPECT_GT(fromSans, 1000);
  EXPECT_NEAR(fromSans, inkedPixels(renderer, {150, 0, 250, 400}), fromSans / 10.0);
}

TEST(Text, SignsInABoldLineAreBold) {
  // In a bold label the sharp and flat carry as much ink as the bold letters round them:
  // clearly more than the same signs in a regular line.
  HeadlessRenderer renderer;
  for (const char* sign : {kSharp, kFlat}) {
    SCOPED_TRACE(sign);
    int ink[2] = {};
    for (Font font : {Font::Sans, Font::SansBold}) {
      renderer.clear();
      renderer.canvas().text(sign, {100, 100}, {.size = 40, .color = {0, 0, 0}, .font = font});
      ink[font == Font::SansBold] = inkedPixels(renderer, {80, 80, 100, 100});
    }
    EXPECT_GT(ink[1], ink[0] * 6 / 5) << "regular " << ink[0] << ", bold " << ink[1];
  }
}

// In running text a sharp or a flat is no smaller or paler than the letters round it: as
// tall as a "b", with as many fully inked pixels, in a regular and in a bold line.
TEST(Text, SignsInALineOfTextStandAsTallAndAsDarkAsItsLetters) {
  struct Ink {
    int top = 100000, bottom = -1, dark = 0;
  };
  HeadlessRenderer renderer;
  const auto inkOf = [&](const char* text, Font font) {
    renderer.clear();
    renderer.canvas().text(text, {100, 100}, {.size = 40, .color = {0, 0, 0}, .font = font});
    Ink ink;
    for (int y = 80; y < 180; ++y) {
      for (int x = 80; x < 180; ++x) {
        if (renderer.pixelAt(x, y).r >= 100) continue;  // only pixels the stroke covers well
        ++ink.dark;
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
    return ink;
  };
  for (Font font : {Font::Sans, Font::SansBold}) {
    SCOPED_TRACE(static_cast<int>(font));
    const Ink letter = inkOf("b", font);
    for (const char* sign : {kSharp, kFlat}) {
      SCOPED_TRACE(sign);
      const Ink ink = inkOf(sign, font);
      EXPECT_LE(ink.top, letter.top + 1);
      EXPECT_GE(ink.bottom, letter.bottom - 1);
      EXPECT_GE(ink.dark, letter.dark * 2 / 3) << "b " << letter.dark;
    }
  }
}

TEST(Text, ALineMeasuresTheSameAtEveryScaleAndPaintsScaled) {
  const TextStyle style{.size = 24, .color = {0, 0, 0}};
  HeadlessRenderer one(HeadlessRenderer::kDefaultBackground, 1);
  HeadlessRenderer twice(HeadlessRenderer::kDefaultBackground, 2);
  HeadlessRenderer between(HeadlessRenderer::kDefaultBackground, 1.37f);
  const Size measured = one.canvas().measureText("Fa Sol La", style);
  for (HeadlessRenderer* r : {&twice, &between}) {
    const Size other = r->canvas().measureText("Fa Sol La", style);
    EXPECT_FLOAT_EQ(other.w, measured.w);
    EXPECT_FLOAT_EQ(other.h, measured.h);
  }
  one.clear();
  one.canvas().text("Fa Sol La", {100, 100}, style);
  twice.clear();
  twice.canvas().text("Fa Sol La", {100, 100}, style);
  const auto inkOne = inkColumns(one, {0, 80, 640, 60});
  const auto inkTwice = inkColumns(twice, {0, 160, 1280, 120});
  EXPECT_NEAR(inkTwice.left, 2 * inkOne.left, 3);
  EXPECT_NEAR(inkTwice.right, 2 * inkOne.right, 3);
  const int areaOne = inkedPixels(one, {0, 80, 640, 60});
  EXPECT_NEAR(inkedPixels(twice, {0, 160, 1280, 120}), 4 * areaOne, areaOne);
}

TEST(Text, GlyphsAreRasterisedOnce) {
  HeadlessRenderer renderer;
  const auto drawn = [&] { return renderer.canvas().textPainter().glyphsRasterised(); };
  renderer.clear();
  renderer.canvas().text("Sol", {10, 10}, {});
  const std::size_t first = drawn();
  EXPECT_GE(first, 3u);
  // The same line again, and on another row: nothing new to rasterise.
  renderer.canvas().text("Sol", {10, 10}, {});
  renderer.canvas().text("Sol", {10, 60}, {});
  EXPECT_EQ(drawn(), first);
  // Another size or another face is another glyph.
  renderer.canvas().text("Sol", {10, 10}, {.size = 30});
  renderer.canvas().text("Sol", {10, 10}, {.font = Font::SansBold});
  EXPECT_GE(drawn(), first + 6);
  EXPECT_EQ(renderer.canvas().measureText("", {}).w, 0);
}

}  // namespace
}  // namespace gn::render
