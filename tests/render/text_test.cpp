// Text through SDL2_ttf: every font draws, widths grow with the text, alignment places the
// line, the serif font really holds the music signs, and lines are rasterised once.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "pixels.h"
#include "render/font_cache.h"
#include "render/headless_renderer.h"
#include "render/text_cache.h"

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
    renderer.finish();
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
    renderer.finish();
    const auto ink = inkColumns(renderer, band);
    // The ink sits inside the measured box, give or take the glyphs' side bearings.
    EXPECT_NEAR(ink.left, anchor + c.expectedLeftOffset * width, 6);
    EXPECT_NEAR(ink.right, anchor + (c.expectedLeftOffset + 1) * width, 6);
  }
}

TEST(Text, SerifFontHoldsTheClefAndAccidentals) {
  FontCache fonts;
  TTF_Font* serif = fonts.font(Font::Serif, 48);
  // A missing glyph would still draw its empty box, so ask the font itself.
  EXPECT_TRUE(TTF_GlyphIsProvided32(serif, 0x1D11E));
  EXPECT_TRUE(TTF_GlyphIsProvided32(serif, 0x266F));
  EXPECT_TRUE(TTF_GlyphIsProvided32(serif, 0x266D));

  HeadlessRenderer renderer;
  for (const char* sign : {kGClef, kSharp, kFlat}) {
    SCOPED_TRACE(sign);
    renderer.clear();
    renderer.canvas().text(sign, {200, 100}, {.size = 96, .color = {0, 0, 0}, .font = Font::Serif});
    renderer.finish();
    EXPECT_GT(inkedPixels(renderer, {150, 50, 250, 250}), 150);
  }
}

TEST(Text, CachedLinesAreRasterisedOnceAndTheCacheStaysBounded) {
  HeadlessRenderer renderer;
  FontCache fonts;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    TextCache cache(sdl, fonts, 3);
    const TextStyle style{.size = 20};
    cache.get("Do", style);
    cache.get("Do", style);
    EXPECT_EQ(cache.rasterised(), 1u);
    cache.get("Do", {.size = 20, .color = {255, 0, 0}});  // another colour is another line
    cache.get("Do", {.size = 21});
    EXPECT_EQ(cache.rasterised(), 3u);
    cache.get("Do", style);  // drawn again: now the most recent
    cache.get("Re", style);  // a fourth line pushes out the least recently drawn, "Do" in red
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.rasterised(), 4u);
    cache.get("Do", style);
    EXPECT_EQ(cache.rasterised(), 4u);
    cache.get("Do", {.size = 20, .color = {255, 0, 0}});
    EXPECT_EQ(cache.rasterised(), 5u);
    EXPECT_EQ(cache.get("", style).texture, nullptr);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);

  // Through the canvas: a static screen drawn twice renders its text once.
  for (int frame = 0; frame < 2; ++frame) {
    renderer.clear();
    renderer.canvas().text("Fa", {10, 10}, {});
    renderer.canvas().text("Sol", {10, 50}, {});
    renderer.finish();
  }
  EXPECT_EQ(renderer.canvas().textCache().rasterised(), 2u);
}

}  // namespace
}  // namespace gn::render
