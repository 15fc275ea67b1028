#pragma once
// The drawing surface that display objects paint themselves on. The renderer implements
// the primitive operations; everything here takes coordinates local to the object being
// drawn, and the display tree moves the origin as it walks down.

#include <cstddef>
#include <string_view>

#include "display/geometry.h"

namespace gn {

enum class Font {
  Sans,      ///< DejaVu Sans, for every text of the interface
  SansBold,  ///< DejaVu Sans Bold, for titles
  Serif,     ///< FreeSerif, for the G clef and the sharp and flat signs
};

enum class Align { Left, Center, Right };

struct TextStyle {
  float size = 24;  ///< pixel height of the font
  Color color{20, 20, 20};
  Font font = Font::Sans;
  Align align = Align::Left;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  void fillRect(Rect r, Color c) { doFillRect(moved(r), c); }
  void strokeRect(Rect r, Color c, float width = 1);
  void fillRoundedRect(Rect r, float radius, Color c) { doFillRoundedRect(moved(r), radius, c); }
  void line(Point a, Point b, Color c, float width = 1) { doLine(a + origin_, b + origin_, c, width); }
  void fillEllipse(Rect r, Color c) { doFillEllipse(moved(r), c); }
  void strokeEllipse(Rect r, Color c, float width = 1) { doStrokeEllipse(moved(r), c, width); }

  /// Draws one line of UTF-8 text. `at` is the top of the text; x is its left edge,
  /// centre or right edge according to the style's alignment.
  void text(std::string_view utf8, Point at, const TextStyle& style) { doText(utf8, at + origin_, style); }
  /// Draws one line of text centred vertically in `box`, aligned horizontally by the style.
  void textInBox(std::string_view utf8, Rect box, const TextStyle& style);
  /// Width and height the text would take.
  [[nodiscard]] virtual Size measureText(std::string_view utf8, const TextStyle& style) = 0;

  [[nodiscard]] Point origin() const { return origin_; }
  void setOrigin(Point p) { origin_ = p; }

  // A canvas that records the frame before painting it lets the display tree leave out
  // what a page covering the whole stage hides (the section under a drill): an object that
  // covered the stage last frame is drawn first, what lies under it only if it no longer
  // does. A canvas that paints at once records nothing, and everything is drawn.

  /// Where the recording stands, for `coversStageSince` and `rewindTo`.
  [[nodiscard]] virtual std::size_t recordMark() const { return 0; }
  /// True when an opaque fill of the whole stage was recorded since `mark`.
  [[nodiscard]] virtual bool coversStageSince(std::size_t /*mark*/) const { return false; }
  /// Forgets what was recorded since `mark`.
  virtual void rewindTo(std::size_t /*mark*/) {}

  // A canvas that kept the last frame's list can take from it an object's own picture that
  // has not changed (see DisplayObject::ownPictureRevision), instead of having it drawn again.

  /// Records again what `object`'s own picture was last frame, if it was kept then with the same
  /// `stamp` and `revision`, at the same origin and for the same stage shape: true when it did,
  /// and the picture need not be drawn. A canvas that keeps nothing answers false.
  virtual bool redrawKept(const void* /*object*/, long /*stamp*/, long /*revision*/) { return false; }
  /// Notes that what was recorded since `mark` is `object`'s own picture at `stamp` and `revision`.
  virtual void noteKept(const void* /*object*/, long /*stamp*/, long /*revision*/, std::size_t /*mark*/) {}

  // It can also take a whole run of a clip's children, drawn one after another, whose
  // pictures change only with what the engine follows (see DisplayObject::treeRevision): the
  // clip then need not visit them one by one.

  /// One child of such a run, and its `treeRevision` when the run was drawn.
  struct RunMember {
    const void* object;
    long revision;
  };
  /// The members of the run of `owner`'s children that began at child `first` last frame, if
  /// it was kept then at the same origin and for the same stage shape; `count` tells how many.
  /// Null (and `count` 0) when there is none.
  virtual const RunMember* keptRun(const void* /*owner*/, std::size_t /*first*/, std::size_t& count) {
    count = 0;
    return nullptr;
  }
  /// Records again what the run `keptRun` found last drew, as it was: its members are the
  /// same and unchanged.
  virtual void redrawKeptRun() {}
  /// Notes that what was recorded since `mark` is the run of `owner`'s children from child
  /// `first`: `count` members.
  virtual void noteKeptRun(const void* /*owner*/, std::size_t /*first*/, const RunMember* /*members*/,
                           std::size_t /*count*/, std::size_t /*mark*/) {}

 protected:
  virtual void doFillRect(Rect r, Color c) = 0;
  virtual void doFillRoundedRect(Rect r, float radius, Color c) = 0;
  virtual void doLine(Point a, Point b, Color c, float width) = 0;
  virtual void doFillEllipse(Rect r, Color c) = 0;
  virtual void doStrokeEllipse(Rect r, Color c, float width) = 0;
  virtual void doText(std::string_view utf8, Point at, const TextStyle& style) = 0;

 private:
  [[nodiscard]] Rect moved(Rect r) const { return {r.x + origin_.x, r.y + origin_.y, r.w, r.h}; }
  Point origin_{};
};

/// Moves a canvas's origin for the lifetime of the scope.
class OriginScope {
 public:
  OriginScope(Canvas& canvas, Point offset) : canvas_(canvas), saved_(canvas.origin()) {
    canvas.setOrigin(saved_ + offset);
  }
  ~OriginScope() { canvas_.setOrigin(saved_); }
  OriginScope(const OriginScope&) = delete;
  OriginScope& operator=(const OriginScope&) = delete;

 private:
  Canvas& canvas_;
  Point saved_;
};

}  // namespace gn
