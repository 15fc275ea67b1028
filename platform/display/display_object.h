#pragma once
// The base of everything on the stage: buttons, text fields and clips.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/canvas.h"
#include "display/geometry.h"
#include "display/handler.h"
#include "display/spoken.h"

namespace gn {

class Clip;
class DisplayObject;
class Stage;

/// Custom drawing of one object, in its own coordinates.
using Artwork = std::function<void(Canvas&, const DisplayObject&)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  virtual ~DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  /// Instance name (empty when the object has none).
  [[nodiscard]] const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  /// The clip that holds this object, or null. Not owning.
  [[nodiscard]] Clip* parent() const { return parent_; }
  /// The stage whose tree or overlays hold this object (through its parents), or null while
  /// it stands on none. What the object does on the stage it asks of this one, not of a
  /// stage of the process.
  [[nodiscard]] Stage* stage() const;
  /// Whether this is `other` or stands inside it.
  [[nodiscard]] bool isWithin(const DisplayObject& other) const;

  /// True once the object has been taken off its parent: from then on it does nothing more.
  [[nodiscard]] bool removed() const { return removed_; }

  [[nodiscard]] Point position() const { return position_; }
  void setPosition(Point p) {
    if (p == position_) return;
    position_ = p;
    treeChanged();
  }
  /// Position of this object's origin on the stage.
  [[nodiscard]] Point stagePosition() const;

  /// The area, in the object's own coordinates, that takes taps: the first of its hit
  /// areas, or an empty rectangle when it takes none of its own.
  [[nodiscard]] Rect hitArea() const { return hitAreas_.empty() ? Rect{} : hitAreas_.front(); }
  /// One area that takes taps (an empty one: none).
  void setHitArea(Rect r);
  /// Every area that takes taps, in the object's own coordinates: one object can answer in
  /// several places (one note played on two strings).
  [[nodiscard]] const std::vector<Rect>& hitAreas() const { return hitAreas_; }
  /// Replaces the areas that take taps; empty rectangles are dropped.
  void setHitAreas(std::vector<Rect> areas);
  /// Whether a point in the object's own coordinates lies in one of its hit areas.
  [[nodiscard]] bool hits(Point local) const;

  /// A count that moves, here and in every clip that holds the object, with each change the
  /// engine follows in the object or anything it holds: what shows, where it stands, its own
  /// picture, the children a clip holds and the frame it shows. Unique in the process, so an
  /// object made where another stood never matches what was noted of that one.
  [[nodiscard]] long treeRevision() const { return treeStamp_; }

  [[nodiscard]] bool visible() const { return visible_; }
  void setVisible(bool v);
  /// A count that goes up whenever an object of the process is shown or hidden, so that what
  /// is worked out from what shows can be kept until it moves.
  [[nodiscard]] static long visibilityRevision();

  /// A backdrop takes taps only to keep them from what lies below (a full-screen page):
  /// the keyboard focus and the hover highlight pass it by.
  [[nodiscard]] bool isBackdrop() const { return backdrop_; }
  void setBackdrop(bool backdrop);
  /// A count that goes up whenever an object of the process becomes a backdrop or stops being
  /// one, or a backdrop's hit areas change: with the tree's and the visibility counts, it tells
  /// when a page that covers the stage may have opened or closed.
  [[nodiscard]] static long backdropRevision();

  /// A screen's close or back control: the Esc key taps it.
  [[nodiscard]] bool isBackControl() const { return backControl_; }
  void setBackControl(bool back) { backControl_ = back; }

  /// `fromAreasOnly`: the artwork draws from the object's hit areas and the stage's shape only
  /// (and what it holds itself, which does not change), so its picture is known to stay while
  /// they do (see `ownPictureRevision`).
  void setArtwork(Artwork art, bool fromAreasOnly = false) {
    art_ = std::move(art);
    artFromAreasOnly_ = fromAreasOnly;
    ownPictureChanged();
  }

  /// How a screen reader names the control at hit area `area`: what `setSpokenName` gave,
  /// else the default of the kind (a button's label), else an empty name.
  [[nodiscard]] SpokenControl spoken(std::size_t area = 0) const;
  void setSpokenName(SpokenName spoken) { spoken_ = std::move(spoken); }
  /// The title of the screen this object shows (empty: it names none).
  [[nodiscard]] std::string screenTitle() const { return title_ ? title_() : std::string(); }
  void setScreenTitle(ScreenTitle title) { title_ = std::move(title); }

  /// Registers a tap handler. Returns false and changes nothing when the key is already
  /// registered on this object.
  bool onTap(HandlerKey key, TapHandler handler);
  /// Removes the handler with this key, if any.
  void offTap(const HandlerKey& key);
  [[nodiscard]] bool hasTapHandler(const HandlerKey& key) const;
  [[nodiscard]] std::size_t tapHandlerCount() const { return handlers_.size(); }

  /// The innermost visible object under `local` (this object's coordinates), or null.
  [[nodiscard]] virtual DisplayObject* hitTest(Point local);

  /// Paints the object and, for clips, its children. Invisible objects paint nothing.
  void draw(Canvas& canvas);

  /// Scrolls the object's content by `dy` stage pixels (positive: further down). False when
  /// the object does not scroll, or is already at that end.
  bool scrollBy(float dy) { return !removed_ && onScroll(dy); }

  /// The clip as a `Clip`, or null for other objects.
  [[nodiscard]] virtual Clip* asClip() { return nullptr; }

  /// Whether the object's picture changes from one display frame to the next by itself (it
  /// draws from the frame count: a fading mark). A still stage lets the front end sleep;
  /// anything that animates so must say so here while it does.
  [[nodiscard]] virtual bool animates() const { return false; }

  /// Whether the object, while it shows, is laid out for the wide stage only (a screen that
  /// has no layout for a phone's stage yet): the stage is the wide one while it does. The
  /// answer is the object's for its whole life (a kind of screen): the stage asks again only
  /// when the tree or what shows in it changes.
  [[nodiscard]] virtual bool needsWideStage() const { return false; }

 protected:
  /// The object's own picture, drawn before its children. By default: its artwork, if any.
  virtual void onDraw(Canvas& canvas);
  /// Whether the object can tell when its own picture (what `onDraw` draws) changes, and if so
  /// a count that moves with every change of what `onDraw` reads beyond what the engine
  /// follows itself (the object's hit areas and artwork, a plain button's label and look, the
  /// stage's shape, where the object stands): a canvas that kept the last frame's drawing then
  /// takes the own picture from it while the count stays, rather than drawing it again. -1,
  /// the default: it cannot tell, and is drawn every frame. A kind that answers must do so
  /// for itself only (a kind made from it draws what it likes).
  [[nodiscard]] virtual long ownPictureRevision() const { return -1; }
  /// What the engine follows of the own picture has changed (see `ownPictureRevision`).
  void ownPictureChanged();
  /// Whether the own picture changes only with what the engine follows itself (so with
  /// `treeRevision`): a picture that also reads what only `ownPictureRevision` can tell
  /// answers false, the default. A kind that answers true must do so for itself only.
  [[nodiscard]] virtual bool ownPictureFollowedWholly() const { return false; }
  /// Something the engine follows has changed in this object or what it holds: moves
  /// `treeRevision` here and up the chain of clips that hold it.
  void treeChanged();
  [[nodiscard]] bool hasArtwork() const { return static_cast<bool>(art_); }
  /// Whether the artwork (if any) draws from what the engine follows only (see `setArtwork`).
  [[nodiscard]] bool artworkFollowsAreas() const { return !art_ || artFromAreasOnly_; }
  /// Called after the object's own picture; clips draw their children here.
  virtual void drawChildren(Canvas&) {}
  /// Engine hook: the object has been taken off its parent. It still stands where it stood
  /// until the hook returns: `stage()` answers the stage it leaves (null if none).
  virtual void onRemoved() {}
  /// Engine hook: the object has come to stand on `stage`, as its root or an overlay or
  /// inside a clip that stands there. A clip is built, and runs its first frame, before it
  /// is put anywhere: what it needs of its stage it asks for here.
  virtual void onAddedToStage(Stage& /*stage*/) {}
  /// Engine hook: the object no longer stands on `stage` (taken off its parent, or its top
  /// taken off the stage). Not called while the stage itself is destroyed.
  virtual void onRemovedFromStage(Stage& /*stage*/) {}
  /// Engine hook: the stage's shape has changed under it (a phone turned, a window resized):
  /// what the object placed from the old shape's layout it places again from the new one's,
  /// keeping its state. Called once a change, parents before children, before the stage next
  /// draws, hit-tests or lists its controls (`Stage::followStageShape`).
  virtual void onStageShapeChanged() {}
  /// Hook for content taller than its place: scroll it, answer whether it moved.
  virtual bool onScroll(float /*dy*/) { return false; }
  /// The spoken form when none was given.
  [[nodiscard]] virtual SpokenControl spokenByDefault() const { return {}; }

 private:
  friend class Clip;
  friend class Stage;
  struct Registered {
    HandlerKey key;
    std::shared_ptr<TapHandler> handler;
  };
  /// Runs the handlers registered at the moment of the call, each only while it is still
  /// registered and the object has not been removed.
  void dispatchTap();
  void markRemoved();
  /// Draws the own picture, or takes it from what the canvas kept of the last frame.
  void drawOwn(Canvas& canvas);
  /// Runs `onAddedToStage` for this object and everything it holds.
  void enterStage(Stage& stage);
  /// Runs `onRemovedFromStage` for this object and everything it holds.
  void leaveStage(Stage& stage);

  std::string name_;
  Clip* parent_ = nullptr;
  Stage* stageOfTop_ = nullptr;  ///< set on the stage's root and overlays only
  bool removed_ = false;
  bool visible_ = true;
  bool coveredStage_ = false;       ///< drawn last, an opaque fill of the whole stage was in it
  bool childCoveredStage_ = false;  ///< drawn last, the same was in its children
  bool backdrop_ = false;
  bool backControl_ = false;
  Point position_{};
  std::vector<Rect> hitAreas_;
  Artwork art_;
  bool artFromAreasOnly_ = false;
  /// Moves with every change of the own picture the engine follows; unique in the process, so
  /// that an object made where another stood never matches what was kept of that one.
  long pictureStamp_;
  long treeStamp_;  ///< see `treeRevision`
  SpokenName spoken_;
  ScreenTitle title_;
  std::vector<Registered> handlers_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

/// Shared ownership of `object` kept by the platform's own code. A module that is unloaded
/// while weak pointers to one of its objects remain (the focus takes note of the controls on
/// the screen) must make that object this way rather than with std::make_shared, whose
/// bookkeeping would be the module's code, gone when the last weak pointer lets go.
DisplayObjectPtr adoptShared(std::unique_ptr<DisplayObject> object);

template <class T, class... Args>
std::shared_ptr<T> makeSharedOutsideModule(Args&&... args) {
  return std::static_pointer_cast<T>(adoptShared(std::make_unique<T>(std::forward<Args>(args)...)));
}

}  // namespace gn
