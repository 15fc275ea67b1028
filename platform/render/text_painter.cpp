#include "render/text_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "render/freetype_library.h"
#include "render/span_painter.h"

namespace gn::render {
namespace {

constexpr std::size_t kMaxLines = 4096;
constexpr std::size_t kMaxGlyphs = 16384;
constexpr int kPhases = 4;  ///< horizontal glyph positions per pixel
/// How much a borrowed glyph in a bold line is thickened, per unit of font size: about the
/// difference between DejaVu Sans Bold's stems and the regular ones.
constexpr float kEmbolden = 1.0f / 18;
/// How far below the baseline a sharp or a natural reaches in a line of text, per unit of size.
constexpr float kSignDescent = 0.2F;

/// The faces a style looks in, in order, for a character.
constexpr std::array<std::array<Font, 3>, 3> kFallbacks{{
    {Font::Sans, Font::Serif, Font::SansBold},
    {Font::SansBold, Font::Sans, Font::Serif},
    {Font::Serif, Font::Sans, Font::SansBold},
}};

/// The next code point of `utf8` from `at` (moved past it); U+FFFD for a malformed byte.
char32_t nextCodePoint(std::string_view utf8, std::size_t& at) {
  // Plain char may be signed, and a byte such as 0xC3 would then be negative and pass for ASCII
  // below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  // The caller must ensure that `at` is inside the text. At least this byte is consumed, so a loop
  // over malformed text still ends.
  const unsigned char first = byte(at++);
  if (first < 0x80) return first;
  int extra = 0;
  char32_t cp = 0;
  if ((first & 0xE0) == 0xC0) {
    extra = 1;
    cp = first & 0x1F;
  } else if ((first & 0xF0) == 0xE0) {
    extra = 2;
    cp = first & 0x0F;
  } else if ((first & 0xF8) == 0xF0) {
    extra = 3;
    cp = first & 0x07;
  } else {
    // A continuation byte with no lead byte, or a byte from 0xF8 up, ends here.
    return 0xFFFD;
  }
  for (int i = 0; i < extra; ++i) {
    // The offending byte is not consumed, so it starts the next character: 0xC3 followed by 'A'
    // gives U+FFFD and then 'A'.
    if (at >= utf8.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
    // Each continuation byte adds six bits: for C3 A9, cp starts as 3 and becomes (3 << 6) | 0x29
    // = 0xE9.
    cp = (cp << 6) | (byte(at++) & 0x3F);
  }
  return cp;
}

/// The face that draws `cp` in a line of `style`, and its glyph there (0, the style's own
/// face's missing glyph, when no face has it).
std::pair<Font, FT_UInt> glyphFor(const FontFaces& faces, char32_t cp, Font style) {
  const auto& order = kFallbacks[static_cast<std::size_t>(style)];
  for (Font candidate : order) {
    if (const FT_UInt glyph = freetypeLibrary().charIndex(faces.face(candidate), cp); glyph != 0)
      return {candidate, glyph};
  }
  return {order[0], 0};
}

/// The sharp, flat and natural signs.
bool isMusicSign(char32_t cp) { return cp >= 0x266D && cp <= 0x266F; }

/// A line's cache key: its text, size and font hashed eight bytes at a time, with no string
/// built for the look-up.
std::uint64_t lineHash(std::string_view utf8, const TextStyle& style) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  std::uint32_t sizeBits = 0;
  std::memcpy(&sizeBits, &style.size, sizeof sizeBits);
  std::uint64_t h = (std::uint64_t{sizeBits} << 8 | static_cast<std::uint64_t>(style.font)) ^ utf8.size();
  const auto mix = [&h](std::uint64_t word) {
    h = (h ^ word) * kMultiplier;
    h ^= h >> 29;
  };
  mix(0);
  std::size_t at = 0;
  for (; at + 8 <= utf8.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, utf8.data() + at, 8);
    mix(word);
  }
  if (at < utf8.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, utf8.data() + at, utf8.size() - at);
    mix(word);
  }
  return h;
}

/// The font size in 1/64 pixels at this scale (FreeType's 26.6 units).
int pixelSize64(const TextStyle& style, float scale) {
  // Size 12.5 at scale 1.5 is 18.75 pixels, or 1200 units. The floor of 64 keeps tiny text at one
  // pixel, so FreeType is not asked for size zero.
  return std::max(64, static_cast<int>(std::lround(style.size * scale * 64)));
}

}  // namespace

TextPainter::TextPainter(std::shared_ptr<FontFaces> faces) : faces_(std::move(faces)) {
  for (Font font : {Font::Sans, Font::SansBold, Font::Serif}) {
    const FT_Face face = faces_->face(font);
    const auto em = static_cast<float>(face->units_per_EM);
    float letterTop = static_cast<float>(face->ascender) / em;
    if (freetypeLibrary().loadGlyph(face, freetypeLibrary().charIndex(face, 'b'),
                                    FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0 &&
        face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_BBox box{};
      freetypeLibrary().outlineBox(&face->glyph->outline, &box);
      letterTop = static_cast<float>(box.yMax) / em;
    }
    metrics_[static_cast<std::size_t>(font)] = {static_cast<float>(face->ascender) / em,
                                                static_cast<float>(face->ascender - face->descender) / em,
                                                letterTop};
  }
}

const TextPainter::Line& TextPainter::layout(std::string_view utf8, const TextStyle& style) {
  const std::uint64_t key = lineHash(utf8, style);
  const auto isThisLine = [&](const Line& line) {
    return line.size == style.size && line.font == style.font && line.text == utf8;
  };
  RecentLine& recent = recentLines_[key % recentLines_.size()];
  if (recent.line != nullptr && recent.key == key && isThisLine(*recent.line)) return *recent.line;
  auto found = lines_.find(key);
  if (found != lines_.end() && isThisLine(found->second)) {
    recent = {key, &found->second};
    return found->second;
  }
  if (found == lines_.end() && lines_.size() >= kMaxLines) {
    lines_.clear();
    recentLines_.fill({});
    found = lines_.end();
  }

  Line line{.text = std::string(utf8), .size = style.size, .font = style.font};
  // The line's box is its font's, grown to hold a glyph that reaches beyond it (the G clef
  // does), so that `at` is always the top of everything drawn.
  const FaceMetrics& font = metrics_[static_cast<std::size_t>(style.font)];
  line.ascent = font.ascent * style.size;
  float descent = (font.height - font.ascent) * style.size;
  const bool bold = style.font == Font::SansBold;
  float pen = 0;
  int previousFace = -1;
  FT_UInt previousGlyph = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t cp = nextCodePoint(utf8, at);
    const auto [from, glyph] = glyphFor(*faces_, cp, style.font);
    const FT_Face face = faces_->face(from);
    const auto faceIndex = static_cast<int>(from);
    FT_BBox box{};
    const bool outlined =
        freetypeLibrary().loadGlyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0 &&
        face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0;
    if (outlined) freetypeLibrary().outlineBox(&face->glyph->outline, &box);
    PlacedGlyph placed{static_cast<std::uint8_t>(faceIndex), 0, glyph, pen};
    if (bold && (from != Font::SansBold || boldGlyphIsRegular(cp))) placed.embolden = 2;
    // In a line of text a sign reaches from the baseline to the top of a "b", as heavy as
    // the letters beside it; on a staff (the serif style) it keeps its own size.
    const bool sign = isMusicSign(cp) && style.font != Font::Serif && outlined && box.yMax > box.yMin;
    if (sign) {
      // A sharp and a natural reach below the baseline as far as a "p" does.
      const float below = cp == 0x266D ? 0.0F : kSignDescent;
      const float inkHeight =
          static_cast<float>(box.yMax - box.yMin) / static_cast<float>(face->units_per_EM);
      placed.size = (font.letterTop + below) / inkHeight;
      placed.drop =
          (static_cast<float>(box.yMin) / static_cast<float>(face->units_per_EM) * placed.size + below) *
          style.size;
      // A flat's one stem and small bowl need more weight than a sharp's four strokes.
      const bool flat = cp == 0x266D;
      placed.embolden = static_cast<std::uint8_t>((flat ? 2 : 1) * (bold ? 2 : 1));
    }
    const float perUnit = style.size * placed.size / static_cast<float>(face->units_per_EM);
    if (faceIndex == previousFace && !sign && FT_HAS_KERNING(face)) {
      FT_Vector kern{};
      if (freetypeLibrary().kerning(face, previousGlyph, glyph, FT_KERNING_UNSCALED, &kern) == 0)
        pen += static_cast<float>(kern.x) * perUnit;
      placed.x = pen;
    }
    line.glyphs.push_back(placed);
    FT_Fixed advance = 0;
    freetypeLibrary().advance(face, glyph, FT_LOAD_NO_SCALE, &advance);
    pen += static_cast<float>(advance) * perUnit + style.size * placed.size * kEmbolden * placed.embolden / 2;
    if (outlined) {
      line.ascent = std::max(line.ascent, static_cast<float>(box.yMax) * perUnit - placed.drop);
      descent = std::max(descent, static_cast<float>(-box.yMin) * perUnit + placed.drop);
    }
    previousFace = faceIndex;
    previousGlyph = glyph;
  }
  line.width = pen;
  line.height = line.ascent + descent;
  // Another line of the same hash gives way to this one.
  Line& kept = found != lines_.end() ? (found->second = std::move(line))
                                     : lines_.emplace(key, std::move(line)).first->second;
  recent = {key, &kept};
  return kept;
}

std::u32string TextPainter::charactersFrom(Font face, std::string_view utf8, const TextStyle& style) const {
  std::u32string drawn;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t cp = nextCodePoint(utf8, at);
    if (glyphFor(*faces_, cp, style.font).first == face) drawn.push_back(cp);
  }
  return drawn;
}

bool TextPainter::boldGlyphIsRegular(char32_t cp) {
  if (auto it = regularInBold_.find(cp); it != regularInBold_.end()) return it->second;
  // The bold face carries some signs (the music ones among them) drawn as in the regular
  // face: the same advance and the same outline box in font units, where every truly bold
  // glyph is wider.
  struct Shape {
    FT_Pos advance = -1;
    FT_BBox box{};
  };
  const auto shape = [cp](FT_Face face) {
    Shape s;
    const FT_UInt glyph = freetypeLibrary().charIndex(face, cp);
    if (glyph != 0 && freetypeLibrary().loadGlyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0 &&
        face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      s.advance = face->glyph->advance.x;
      freetypeLibrary().outlineBox(&face->glyph->outline, &s.box);
    }
    return s;
  };
  const Shape regular = shape(faces_->face(Font::Sans)), bold = shape(faces_->face(Font::SansBold));
  const bool same = regular.advance >= 0 && regular.box.xMax > regular.box.xMin &&
                    regular.advance == bold.advance && regular.box.xMin == bold.box.xMin &&
                    regular.box.xMax == bold.box.xMax && regular.box.yMin == bold.box.yMin &&
                    regular.box.yMax == bold.box.yMax;
  regularInBold_.emplace(cp, same);
  return same;
}

const TextPainter::GlyphImage& TextPainter::glyphImage(const PlacedGlyph& glyph, int size64, int phase) {
  size64 = std::max(64, static_cast<int>(std::lround(static_cast<float>(size64) * glyph.size)));
  const std::uint64_t key = (static_cast<std::uint64_t>(size64) << 32) |
                            (static_cast<std::uint64_t>(glyph.glyph & 0xFFFFFF) << 8) |
                            (static_cast<std::uint64_t>(phase) << 4) |
                            (static_cast<std::uint64_t>(glyph.embolden & 3) << 2) | glyph.face;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  if (glyphs_.size() >= kMaxGlyphs) glyphs_.clear();

  GlyphImage image;
  const FT_Face face = faces_->face(static_cast<Font>(glyph.face));
  if (freetypeLibrary().setCharSize(face, 0, size64, 72, 72) == 0 &&
      freetypeLibrary().loadGlyph(face, glyph.glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0 &&
      face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_GlyphSlot slot = face->glyph;
    if (glyph.embolden != 0)
      freetypeLibrary().outlineEmbolden(
          &slot->outline, std::lround(static_cast<float>(size64) * kEmbolden * glyph.embolden / 2));
    freetypeLibrary().outlineTranslate(&slot->outline, phase * 64 / kPhases, 0);
    if (freetypeLibrary().renderGlyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bitmap = slot->bitmap;
      image.left = slot->bitmap_left;
      image.top = slot->bitmap_top;
      image.width = static_cast<int>(bitmap.width);
      image.height = static_cast<int>(bitmap.rows);
      image.coverage.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
      for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.coverage.data() + static_cast<std::ptrdiff_t>(y) * image.width,
                    bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch,
                    static_cast<std::size_t>(image.width));
      }
    }
  }
  ++rasterised_;
  return glyphs_.emplace(key, std::move(image)).first->second;
}

Size TextPainter::measure(std::string_view utf8, const TextStyle& style) {
  // Empty text still has its font's height, so a blank line keeps its place.
  if (utf8.empty()) return {0, metrics_[static_cast<std::size_t>(style.font)].height * style.size};
  const Line& line = layout(utf8, style);
  return {line.width, line.height};
}

Point TextPainter::origin(const Line& line, Point at, const TextStyle& style, float scale) const {
  float left = at.x;
  if (style.align == Align::Center) left -= line.width / 2;
  if (style.align == Align::Right) left -= line.width;
  // The baseline on a whole pixel row, so that vertically hinted stems land crisp.
  const float baseline = at.y + line.ascent;
  return {left * scale, std::round(baseline * scale)};
}

namespace {

/// Where one glyph's pen stands in whole pixels, and its quarter-pixel phase.
std::pair<int, int> penPixel(float x) {
  // floor rather than a cast keeps the fraction positive left of zero: -0.3 gives whole -1 and
  // phase 3, which is -0.25.
  auto whole = static_cast<int>(std::floor(x));
  auto phase = static_cast<int>(std::lround((x - static_cast<float>(whole)) * kPhases));
  // A fraction that rounds up to a full pixel moves to the next one: 10.9 becomes pixel 11 with
  // phase 0.
  if (phase == kPhases) {
    ++whole;
    phase = 0;
  }
  return {whole, phase};
}

}  // namespace

PixelRect TextPainter::extent(std::string_view utf8, Point at, const TextStyle& style, float scale) {
  if (utf8.empty()) return {};
  const Line& line = layout(utf8, style);
  const Point o = origin(line, at, style, scale);
  const int size64 = pixelSize64(style, scale);
  PixelRect covered;
  for (const PlacedGlyph& g : line.glyphs) {
    const auto [pen, phase] = penPixel(o.x + g.x * scale);
    const GlyphImage& image = glyphImage(g, size64, phase);
    const int baseline = static_cast<int>(o.y + std::round(g.drop * scale));
    covered = covered.united({pen + image.left, baseline - image.top, image.width, image.height});
  }
  return covered;
}

void TextPainter::prepare(std::string_view utf8, Point at, const TextStyle& style, float scale) {
  if (utf8.empty() || style.color.a == 0) return;
  const Line& line = layout(utf8, style);
  const Point o = origin(line, at, style, scale);
  const int size64 = pixelSize64(style, scale);
  for (const PlacedGlyph& g : line.glyphs) (void)glyphImage(g, size64, penPixel(o.x + g.x * scale).second);
}

void TextPainter::paint(PixelBuffer& target, PixelRect clip, std::string_view utf8, Point at,
                        const TextStyle& style, float scale) {
  if (utf8.empty() || style.color.a == 0) return;
  clip = clip.intersected(target.bounds());
  if (clip.empty()) return;
  const Line& line = layout(utf8, style);
  const Point o = origin(line, at, style, scale);
  const int size64 = pixelSize64(style, scale);
  const unsigned colorAlpha = style.color.a + (style.color.a >> 7u);  // 0..256
  for (const PlacedGlyph& g : line.glyphs) {
    const auto [pen, phase] = penPixel(o.x + g.x * scale);
    const GlyphImage& image = glyphImage(g, size64, phase);
    const int baseline = static_cast<int>(o.y + std::round(g.drop * scale));
    const PixelRect box{pen + image.left, baseline - image.top, image.width, image.height};
    const PixelRect visible = box.intersected(clip);
    for (int y = visible.y; y < visible.bottom(); ++y) {
      std::uint32_t* row = target.row(y);
      const std::uint8_t* coverage =
          image.coverage.data() + static_cast<std::ptrdiff_t>(y - box.y) * image.width + (visible.x - box.x);
      for (int x = visible.x; x < visible.right(); ++x) {
        const unsigned c = *coverage++;
        if (c == 0) continue;
        row[x] = blendPixel(row[x], style.color, ((c + (c >> 7u)) * colorAlpha) >> 8u);
      }
    }
  }
}

}  // namespace gn::render
