#pragma once
// The stage painted into pixels, without any window: the console's screenshots, the
// rendering tests and every front end (which shows these pixels) use it. Needs no video
// driver. The paint scale gives the picture's size: scale × 1280×720 pixels.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/geometry.h"
#include "display/stage.h"
#include "render/draw_list.h"
#include "render/font_faces.h"
#include "render/pixel_buffer.h"
#include "render/software_canvas.h"
#include "render/text_painter.h"

namespace gn::render {

class HeadlessRenderer {
 public:
  /// With the fonts installed on this machine. Throws std::runtime_error when one is missing.
  explicit HeadlessRenderer(Color background = kDefaultBackground, float scale = 1);
  /// With fonts from elsewhere (the web's, shipped with the site).
  HeadlessRenderer(std::shared_ptr<FontFaces> fonts, Color background, float scale);
  /// With these fonts, painting nowhere until `setScale` or `paintInto` gives it pixels (a
  /// window that paints into its own surface has no use for a picture of its own).
  HeadlessRenderer(std::shared_ptr<FontFaces> fonts, Color background);

  static constexpr Color kDefaultBackground{255, 255, 255};

  /// The picture's size for a paint scale: the stage's, scaled and rounded to whole pixels.
  [[nodiscard]] static PixelRect sizeFor(float scale);
  /// Paints at `scale` from now on; the pixels take the new size (and must be painted anew).
  void setScale(float scale);
  /// Paints at `scale` into `memory`, which the caller owns and keeps until the next
  /// `setScale` or `paintInto`: `sizeFor(scale)` pixels, `stride` pixels a row. Must be
  /// painted anew.
  void paintInto(float scale, std::uint32_t* memory, int stride);
  [[nodiscard]] float scale() const { return canvas_.scale(); }

  /// Clears to the background colour and draws the stage, every object's own picture drawn
  /// anew (none taken from the last frame): what a repaint of the changes must match.
  void render(Stage& stage);
  /// Draws the stage, repainting only where its picture changed since the last `render` or
  /// `renderChanges` (everything after a new scale or a `clear`). Answers the rectangles
  /// repainted: none when the stage looks as it did. The pixels are the same as `render`'s.
  /// With `beforePainting`, the frame's glyphs are rasterised once it is recorded, then the
  /// frame is painted in bands of at most `kBandRows` rows from the top, `beforePainting`
  /// running before each with the band's rows (work those pixels wait for, done meanwhile
  /// elsewhere: a band is painted while the memory of the next is still being supplied).
  const std::vector<PixelRect>& renderChanges(
      Stage& stage, const std::function<void(const PixelRect&)>& beforePainting = {});
  static constexpr int kBandRows = 64;
  /// Writes what was drawn last as a PNG. False when the file cannot be written.
  [[nodiscard]] bool savePng(const std::string& path) const;

  /// Clears to the background colour (for drawing straight onto the canvas).
  void clear();
  /// The canvas, for drawing without a stage. Call `clear` first.
  [[nodiscard]] SoftwareCanvas& canvas() { return canvas_; }
  /// The pixels drawn last.
  [[nodiscard]] const PixelBuffer& pixels() const { return pixels_; }
  /// The colour of one pixel of the picture.
  [[nodiscard]] Color pixelAt(int x, int y) const { return pixels_.at(x, y); }

 private:
  void record(Stage& stage);
  /// After the pixels changed: the canvas takes the scale and must paint everything anew.
  void scaleChanged(float scale);

  Color background_;
  PixelBuffer pixels_;
  TextPainter text_;
  SoftwareCanvas canvas_;
  DrawList shown_;           ///< the frame the pixels show, when `showsFrame_`
  bool showsFrame_ = false;  ///< false while the pixels hold anything else
  std::vector<PixelRect> changed_;
};

}  // namespace gn::render
