#include "display/display_object.h"

#include <algorithm>

#include "display/clip.h"

namespace gn {
namespace {

long& visibilityChanges() {
  static long count = 0;
  return count;
}

long& pictureStamps() {
  static long count = 0;
  return count;
}

long& backdropChanges() {
  static long count = 0;
  return count;
}

}  // namespace

DisplayObject::DisplayObject() : pictureStamp_(++pictureStamps()), treeStamp_(pictureStamp_) {}

void DisplayObject::ownPictureChanged() {
  pictureStamp_ = ++pictureStamps();
  treeChanged();
}

void DisplayObject::treeChanged() {
  // The same count as the pictures', so a tree's stamp is never one an object had before.
  const long stamp = ++pictureStamps();
  for (DisplayObject* o = this; o != nullptr; o = o->parent_) o->treeStamp_ = stamp;
}

void DisplayObject::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  ++visibilityChanges();
  treeChanged();
}

long DisplayObject::visibilityRevision() { return visibilityChanges(); }

void DisplayObject::setBackdrop(bool backdrop) {
  if (backdrop == backdrop_) return;
  backdrop_ = backdrop;
  ++backdropChanges();
}

long DisplayObject::backdropRevision() { return backdropChanges(); }

Point DisplayObject::stagePosition() const {
  Point p = position_;
  // An object at (10, 5) in a clip at (100, 50), itself at the origin of a root at (0, 0), gives
  // (110, 55).
  for (const Clip* c = parent_; c != nullptr; c = c->parent()) p = p + c->position();
  return p;
}

bool DisplayObject::onTap(HandlerKey key, TapHandler handler) {
  if (removed_ || hasTapHandler(key)) return false;
  handlers_.push_back({key, std::make_shared<TapHandler>(std::move(handler))});
  return true;
}

void DisplayObject::offTap(const HandlerKey& key) {
  std::erase_if(handlers_, [&](const Registered& r) { return r.key == key; });
}

bool DisplayObject::hasTapHandler(const HandlerKey& key) const {
  return std::any_of(handlers_.begin(), handlers_.end(), [&](const Registered& r) { return r.key == key; });
}

void DisplayObject::setHitArea(Rect r) {
  // Content that follows the stage's shape sets its area again each frame: no allocation then.
  if (!(r.empty() ? hitAreas_.empty() : hitAreas_.size() == 1 && hitAreas_.front() == r)) {
    ownPictureChanged();
    if (backdrop_) ++backdropChanges();
  }
  if (r.empty()) {
    hitAreas_.clear();
  } else {
    hitAreas_.assign(1, r);
  }
}

void DisplayObject::setHitAreas(std::vector<Rect> areas) {
  std::erase_if(areas, [](const Rect& r) { return r.empty(); });
  if (areas != hitAreas_) {
    ownPictureChanged();
    if (backdrop_) ++backdropChanges();
  }
  hitAreas_ = std::move(areas);
}

bool DisplayObject::hits(Point local) const {
  return std::any_of(hitAreas_.begin(), hitAreas_.end(), [&](const Rect& r) { return r.contains(local); });
}

DisplayObjectPtr adoptShared(std::unique_ptr<DisplayObject> object) {
  return DisplayObjectPtr(object.release());
}

Stage* DisplayObject::stage() const {
  const DisplayObject* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  return top->stageOfTop_;
}

bool DisplayObject::isWithin(const DisplayObject& other) const {
  for (const DisplayObject* o = this; o != nullptr; o = o->parent()) {
    if (o == &other) return true;
  }
  return false;
}

DisplayObject* DisplayObject::hitTest(Point local) { return visible_ && hits(local) ? this : nullptr; }

SpokenControl DisplayObject::spoken(std::size_t area) const {
  return spoken_ ? spoken_(*this, area) : spokenByDefault();
}

void DisplayObject::draw(Canvas& canvas) {
  if (!visible_) {
    coveredStage_ = childCoveredStage_ = false;
    return;
  }
  OriginScope scope(canvas, position_);
  const std::size_t ownMark = canvas.recordMark();
  // When one of the children covered the whole stage last frame, what lies under it (the
  // object's own picture, the children before it) is left out, and drawn after all only if
  // no child covers the stage any more: so what is left out is always hidden.
  const bool ownHidden = childCoveredStage_;
  if (!ownHidden) drawOwn(canvas);
  const std::size_t childrenMark = canvas.recordMark();
  drawChildren(canvas);
  childCoveredStage_ = canvas.coversStageSince(childrenMark);
  if (ownHidden && !childCoveredStage_) {
    canvas.rewindTo(ownMark);
    drawOwn(canvas);
    drawChildren(canvas);
  }
  coveredStage_ = canvas.coversStageSince(ownMark);
}

void DisplayObject::drawOwn(Canvas& canvas) {
  const long revision = ownPictureRevision();
  if (revision < 0) {
    onDraw(canvas);
    return;
  }
  if (canvas.redrawKept(this, pictureStamp_, revision)) return;
  const std::size_t mark = canvas.recordMark();
  onDraw(canvas);
  canvas.noteKept(this, pictureStamp_, revision, mark);
}

void DisplayObject::onDraw(Canvas& canvas) {
  if (art_) art_(canvas, *this);
}

void DisplayObject::dispatchTap() {
  // Handlers may register, unregister or remove anything, this object included: run the
  // ones present now, each only while it is still registered and the object still stands.
  const std::vector<Registered> snapshot = handlers_;
  for (const Registered& r : snapshot) {
    if (removed_) return;
    // Compares the handler pointer, not the key: one taken off and registered again under the same
    // key during this dispatch counts as new and waits for the next tap.
    const bool stillThere = std::any_of(handlers_.begin(), handlers_.end(),
                                        [&](const Registered& h) { return h.handler == r.handler; });
    if (stillThere) (*r.handler)();
  }
}

void DisplayObject::markRemoved() {
  if (removed_) return;
  // Set before the children and the hook run, so a repeated call from either returns at once.
  removed_ = true;
  handlers_.clear();
  if (Clip* clip = asClip()) {
    for (const DisplayObjectPtr& child : clip->children()) child->markRemoved();
  }
  onRemoved();
}

void DisplayObject::enterStage(Stage& stage) {
  if (Clip* clip = asClip()) clip->settleOnStage(stage);
  onAddedToStage(stage);
  if (Clip* clip = asClip()) {
    const std::vector<DisplayObjectPtr> children = clip->children();  // the hook may add or take some
    for (const DisplayObjectPtr& child : children) {
      if (child->parent_ == clip) child->enterStage(stage);
    }
  }
}

void DisplayObject::leaveStage(Stage& stage) {
  onRemovedFromStage(stage);
  if (Clip* clip = asClip()) {
    const std::vector<DisplayObjectPtr> children = clip->children();
    for (const DisplayObjectPtr& child : children) {
      if (child->parent_ == clip) child->leaveStage(stage);
    }
  }
}

}  // namespace gn
