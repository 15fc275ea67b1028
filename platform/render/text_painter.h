#pragma once
// Lines of text with FreeType: laid out in stage units (so a line measures the same at any
// paint scale), rasterised per glyph at the pixel size the scale asks for, and blended into
// the pixel buffer. A character the style's face lacks comes from the next face that has it;
// in a bold style a glyph borrowed from a regular face, or one the bold face only copies
// from the regular face, is emboldened to match its line. The music signs ♯ ♭ ♮, which the
// text faces draw small and thin, stand in a line of text as tall as its "b" and as heavy
// as its letters.
//
// Glyphs are positioned to a quarter pixel and hinted vertically only, which keeps
// stems crisp on the baseline grid without bending the spacing the layout chose.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "display/canvas.h"
#include "render/font_faces.h"
#include "render/pixel_buffer.h"

namespace gn::render {

class TextPainter {
 public:
  explicit TextPainter(std::shared_ptr<FontFaces> faces);

  /// Width of the line and height of its font, in stage units.
  [[nodiscard]] Size measure(std::string_view utf8, const TextStyle& style);
  /// The pixels the line covers when painted as `paint` would, in buffer pixels.
  [[nodiscard]] PixelRect extent(std::string_view utf8, Point at, const TextStyle& style, float scale);
  /// Paints the line with its top at `at` (stage units, aligned by the style) into `target`
  /// at `scale` pixels per stage unit, nowhere outside `clip`.
  void paint(PixelBuffer& target, PixelRect clip, std::string_view utf8, Point at, const TextStyle& style,
             float scale);

  /// Rasterises the glyphs `paint` would draw for the line, painting nothing: the first
  /// frame's text is made ready while its pixels are not yet there to paint.
  void prepare(std::string_view utf8, Point at, const TextStyle& style, float scale);

  /// The characters of the line that `face` draws when the line is set in `style`: those of
  /// the style's own face, and those it lacks that the next face in its order has. What a
  /// font cut for the web must keep is what the desktop's whole font is asked for here.
  [[nodiscard]] std::u32string charactersFrom(Font face, std::string_view utf8, const TextStyle& style) const;

  /// Glyph images rasterised so far (a glyph drawn again from the cache does not count).
  [[nodiscard]] std::size_t glyphsRasterised() const { return rasterised_; }

 private:
  struct PlacedGlyph {
    std::uint8_t face;      ///< index into the faces
    std::uint8_t embolden;  ///< in halves of a bold line's thickening: 0 none, 2 a bold line's
    std::uint32_t glyph;
    float x;         ///< pen position from the line's left end, stage units
    float size = 1;  ///< of the line's font size (a music sign is set larger)
    float drop = 0;  ///< moved down by this much from the baseline, stage units
  };
  struct Line {
    std::string text;  ///< the line's key: its text, size and font
    float size = 0;
    Font font = Font::Sans;
    float width = 0;
    float ascent = 0, height = 0;  ///< top to baseline, top to bottom
    std::vector<PlacedGlyph> glyphs;
  };
  struct GlyphImage {
    int left = 0, top = 0;  ///< from the pen's whole pixel and the baseline, up positive
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
  };
  struct FaceMetrics {
    float ascent, height;  ///< per stage unit of font size
    float letterTop;       ///< how high a "b" stands over the baseline, per unit of font size
  };

  const Line& layout(std::string_view utf8, const TextStyle& style);
  /// True when the bold face draws `cp` just as the regular face does (so it needs emboldening).
  bool boldGlyphIsRegular(char32_t cp);
  const GlyphImage& glyphImage(const PlacedGlyph& glyph, int pixelSize64, int phase);
  /// The line's left end and baseline in pixels, once aligned.
  [[nodiscard]] Point origin(const Line& line, Point at, const TextStyle& style, float scale) const;

  std::shared_ptr<FontFaces> faces_;
  std::array<FaceMetrics, 3> metrics_{};
  /// Laid-out lines by a hash of their text, size and font (each line holds its key, so that
  /// two lines of one hash are told apart).
  std::unordered_map<std::uint64_t, Line> lines_;
  /// The line last laid out or found for each of a few hashes' low bits, looked at before
  /// `lines_`: a frame measures the same lines again, and one look here reaches memory fewer
  /// times than a look in the map (its bucket, the node before, the node).
  struct RecentLine {
    std::uint64_t key = 0;
    const Line* line = nullptr;
  };
  std::array<RecentLine, 512> recentLines_{};
  std::unordered_map<std::uint64_t, GlyphImage> glyphs_;
  std::unordered_map<char32_t, bool> regularInBold_;
  std::size_t rasterised_ = 0;
};

}  // namespace gn::render
