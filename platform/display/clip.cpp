#include "display/clip.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "display/clip_registry.h"
#include "display/stage.h"
#include "display/stage_shape.h"
#include "display/text_field.h"

namespace gn {
namespace {

long& liveClips() {
  static long count = 0;
  return count;
}

long& playingRevisionCount() {
  static long count = 0;
  return count;
}

void playingMayHaveChanged() { ++playingRevisionCount(); }

// A child taken off while a clip draws its children (no drawing code does so today) stays
// alive until the outermost draw of children is over, so that no object is destroyed while
// its own drawing or its parent's runs.
int drawingDepth = 0;
std::vector<DisplayObjectPtr>& keptUntilDrawn() {
  static std::vector<DisplayObjectPtr> kept;
  return kept;
}

// The members of the runs of children being drawn (see Clip::drawChildren), kept from frame to
// frame: no allocation a frame. A run drawn inside another's member adds after it.
std::vector<Canvas::RunMember>& runMembers() {
  static std::vector<Canvas::RunMember> members;
  return members;
}

}  // namespace

long Clip::playingRevision() { return playingRevisionCount(); }

Clip::Clip(const ClipSpec& spec) : spec_(&spec) {
  ++liveClips();
  actions_.resize(static_cast<std::size_t>(std::max(spec.totalFrames, 1)) + 1);
  playStartedAt_ = displayFrameNow();
}

Clip::~Clip() {
  --liveClips();
  playingMayHaveChanged();
  for (const DisplayObjectPtr& child : children_) child->parent_ = nullptr;
}

long Clip::liveCount() { return liveClips(); }

long Clip::displayFrameNow() const {
  const Stage* on = stage();
  return on != nullptr ? on->frameCount() : kStartedOffStage;
}

void Clip::settleOnStage(const Stage& stage) {
  if (playStartedAt_ != kStartedOffStage) return;
  playStartedAt_ = stage.frameCount();
  playingMayHaveChanged();
}

ClipPtr Clip::createPlain(const ClipSpec& spec) { return create<Clip>(spec); }

void Clip::start() {
  // Frame 0 means not started yet. This runs after construction because enterFrame needs
  // shared_from_this, which works only once a shared pointer owns the clip.
  if (frame_ == 0) enterFrame(1);
}

void Clip::frameAction(int frame, std::function<void()> action) {
  if (frame < 1 || frame > totalFrames()) {
    throw std::out_of_range("frame action on frame " + std::to_string(frame) + " of '" + className() +
                            "', which has frames 1 to " + std::to_string(totalFrames()));
  }
  // A second action for the same frame replaces the first.
  actions_[static_cast<std::size_t>(frame)] = std::move(action);
}

void Clip::gotoAndStop(int frame) {
  if (removed()) return;
  stop();
  enterFrame(frame);
}

void Clip::gotoAndPlay(int frame) {
  if (removed()) return;
  playing_ = true;
  playStartedAt_ = displayFrameNow();
  playingMayHaveChanged();
  enterFrame(frame);
}

void Clip::play() {
  if (removed() || playing_) return;
  playing_ = true;
  playStartedAt_ = displayFrameNow();
  playingMayHaveChanged();
}

void Clip::stop() {
  if (!playing_) return;
  playing_ = false;
  playingMayHaveChanged();
}

void Clip::advance() {
  if (removed() || !playing_) return;
  // On the last of 3 frames this asks for frame 1. A playing clip with a single frame asks for the
  // frame it is on, which enterFrame ignores, so its action does not repeat.
  enterFrame(frame_ >= totalFrames() ? 1 : frame_ + 1);
}

void Clip::enterFrame(int frame) {
  frame = std::clamp(frame, 1, std::max(totalFrames(), 1));
  if (removed() || frame == frame_) return;
  // The action may remove this clip (or its parent): keep it alive until the call returns.
  const DisplayObjectPtr keepAlive = shared_from_this();
  std::optional<Stage::DispatchScope> scope;
  if (Stage* on = stage()) scope.emplace(*on);

  dropFrameBindings();
  frame_ = frame;
  treeChanged();
  syncParts();
  if (removed() || frame_ != frame) return;
  onFrameEntered(frame);
  const std::function<void()>& action = actions_[static_cast<std::size_t>(frame)];
  if (action) action();
}

void Clip::syncParts() {
  const std::vector<PartSpec>& parts = spec_->parts;
  if (parts.empty()) return;
  for (std::size_t i = children_.size(); i-- > 0;) {
    const int p = placementOf_[i];
    if (p >= 0 && !parts[static_cast<std::size_t>(p)].standsOn(frame_)) detach(i);
  }
  for (std::size_t p = 0; p < parts.size(); ++p) {
    if (!parts[p].standsOn(frame_)) continue;
    if (std::find(placementOf_.begin(), placementOf_.end(), static_cast<int>(p)) != placementOf_.end()) {
      continue;
    }
    DisplayObjectPtr part = makePart(parts[p], p);
    // Timeline parts keep their declaration order, below the children added by code.
    std::size_t at = 0;
    while (at < children_.size() && placementOf_[at] >= 0 && placementOf_[at] < static_cast<int>(p)) ++at;
    part->parent_ = this;
    playingMayHaveChanged();
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), part);
    placementOf_.insert(placementOf_.begin() + static_cast<std::ptrdiff_t>(at), static_cast<int>(p));
    treeChanged();
    if (Stage* on = stage()) part->enterStage(*on);
    if (removed() || frame_ == 0) return;
  }
}

namespace {

/// Puts a part on its areas, given as the clip sees them: the first is its place (its
/// position and, for a part that takes taps, its own hit area), the others further areas
/// that also take its taps.
void putOnAreas(DisplayObject& part, PartKind kind, const std::vector<Rect>& areas) {
  if (areas.empty()) return;
  const Rect place = areas.front();
  part.setPosition({place.x, place.y});
  if (kind == PartKind::TextField) return;
  if (areas.size() == 1) {
    // An empty place sets only the position, so a hit area the part already has is kept.
    if (!place.empty()) part.setHitArea({0, 0, place.w, place.h});
    return;
  }
  std::vector<Rect> own;
  // Areas become relative to the first one's corner. Places at 100, 50 and 200, 60 put the part at
  // 100, 50 with own areas at 0, 0 and 100, 10.
  for (const Rect& area : areas) own.push_back({area.x - place.x, area.y - place.y, area.w, area.h});
  part.setHitAreas(std::move(own));
}

}  // namespace

void Clip::followPlaces() {
  // Both counts only go up, so their sum changes whenever either does.
  const long revision = stageShapeRevision() + (spec_->placesFollow ? spec_->placesFollow() : 0);
  if (revision == placesRevision_) return;
  placesRevision_ = revision;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    const int p = placementOf_[i];
    if (p < 0) continue;
    const PartSpec& spec = spec_->parts[static_cast<std::size_t>(p)];
    if (spec.placesNow) putOnAreas(*children_[i], spec.kind, spec.placesNow());
  }
}

DisplayObjectPtr Clip::makePart(const PartSpec& spec, std::size_t /*index*/) {
  const Rect area{0, 0, spec.place.w, spec.place.h};
  DisplayObjectPtr part;
  switch (spec.kind) {
    case PartKind::Button: {
      auto button = std::make_shared<Button>(spec.label, area);
      button->look() = spec.look;
      part = button;
      break;
    }
    case PartKind::TextField:
      part = std::make_shared<TextField>(spec.label, area, spec.textStyle);
      break;
    case PartKind::Clip: {
      static const ClipSpec plain{"", 1, {}, {}};
      ClipPtr clip = spec.make                ? spec.make()
                     : spec.className.empty() ? createPlain(plain)
                                              : ClipRegistry::instance().create(spec.className);
      if (!clip) {
        throw std::runtime_error("part '" + spec.name + "' of '" + className() + "' needs clip class '" +
                                 spec.className + "', which is not registered; register it with ClipClass");
      }
      if (!area.empty()) clip->setHitArea(area);
      part = clip;
      break;
    }
  }
  part->setName(spec.name);
  if (spec.placesNow) {
    putOnAreas(*part, spec.kind, spec.placesNow());
  } else {
    std::vector<Rect> areas{spec.place};
    areas.insert(areas.end(), spec.morePlaces.begin(), spec.morePlaces.end());
    putOnAreas(*part, spec.kind, areas);
  }
  if (spec.art) part->setArtwork(spec.art, spec.artFromAreasOnly);
  part->setBackControl(spec.backControl);
  part->setBackdrop(spec.backdrop);
  if (spec.spoken) part->setSpokenName(spec.spoken);
  return part;
}

void Clip::addChild(const DisplayObjectPtr& child) {
  if (!child || child->removed() || child.get() == this) return;
  playingMayHaveChanged();
  const Stage* stoodOn = child->stage();
  treeChanged();
  if (child->parent_ == this) {
    auto it = std::find(children_.begin(), children_.end(), child);
    const auto i = static_cast<std::size_t>(it - children_.begin());
    const int placement = placementOf_[i];
    children_.erase(it);
    placementOf_.erase(placementOf_.begin() + static_cast<std::ptrdiff_t>(i));
    children_.push_back(child);
    placementOf_.push_back(placement);
    return;
  }
  if (Clip* old = child->parent_) {
    auto it = std::find(old->children_.begin(), old->children_.end(), child);
    const auto i = it - old->children_.begin();
    old->children_.erase(it);
    old->placementOf_.erase(old->placementOf_.begin() + i);
    old->treeChanged();
  }
  child->parent_ = this;
  children_.push_back(child);
  placementOf_.push_back(-1);
  Stage* on = stage();
  if (on != nullptr && on != stoodOn) child->enterStage(*on);
}

void Clip::removeChild(DisplayObject& child) {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == &child) {
      detach(i);
      return;
    }
  }
}

void Clip::removeFromParent() {
  if (parent() != nullptr) parent()->removeChild(*this);
}

void Clip::detach(std::size_t index) {
  const DisplayObjectPtr child = children_[index];
  playingMayHaveChanged();
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  placementOf_.erase(placementOf_.begin() + static_cast<std::ptrdiff_t>(index));
  treeChanged();
  // The hooks run while it still stands where it stood: they may ask for its stage.
  child->markRemoved();
  if (Stage* left = child->stage()) child->leaveStage(*left);
  child->parent_ = nullptr;
  if (drawingDepth > 0) keptUntilDrawn().push_back(child);
}

DisplayObject* Clip::child(std::string_view name) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if ((*it)->name() == name) return it->get();
  }
  return nullptr;
}

Clip* Clip::root() {
  Clip* clip = this;
  while (!clip->moduleRoot_ && clip->parent() != nullptr) clip = clip->parent();
  return clip;
}

bool Clip::onTapWhileFrame(DisplayObject& target, HandlerKey key, TapHandler handler) {
  // A refused registration is not recorded, so leaving the frame cannot unregister a handler that
  // already held the key.
  if (!target.onTap(key, std::move(handler))) return false;
  frameBindings_.push_back({target.weak_from_this(), key});
  return true;
}

void Clip::dropFrameBindings() {
  std::vector<FrameBinding> bindings;
  // The list is emptied before the handlers are taken off, so the loop works on its own copy.
  // Targets that no longer exist are skipped.
  bindings.swap(frameBindings_);
  for (const FrameBinding& binding : bindings) {
    if (auto target = binding.target.lock()) target->offTap(binding.key);
  }
}

DisplayObject* Clip::hitTest(Point local) {
  if (!visible()) return nullptr;
  followPlaces();
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (DisplayObject* hit = (*it)->hitTest(local - (*it)->position())) return hit;
  }
  return hits(local) ? this : nullptr;
}

void Clip::onDraw(Canvas& canvas) {
  if (spec_->art) spec_->art(canvas, *this);
  DisplayObject::onDraw(canvas);
}

void Clip::drawChildren(Canvas& canvas) {
  followPlaces();
  // The children before the last one that covered the whole stage last frame lie under it
  // and are left out (DisplayObject::draw draws them after all if no child covers any more).
  std::size_t first = 0;
  if (childCoveredStage_) {
    first = children_.size();
    while (first > 0 && !children_[first - 1]->coveredStage_) --first;
    first = first > 0 ? first - 1 : 0;
  }
  // Drawn straight from the list, with no copy a frame: the size is read again after each
  // child, and one taken off meanwhile is kept alive until the drawing is over (see detach).
  ++drawingDepth;
  std::vector<Canvas::RunMember>& members = runMembers();
  for (std::size_t i = first; i < children_.size();) {
    if (!drawsAlongInRun(*children_[i])) {
      children_[i]->draw(canvas);
      ++i;
      continue;
    }
    // Children that change only as the engine sees are taken a run at a time from the last
    // frame's drawing while every one of them stands as it did.
    if (const std::size_t taken = redrawKeptRun(canvas, i)) {
      i += taken;
      continue;
    }
    const std::size_t runFirst = i, membersAt = members.size(), mark = canvas.recordMark();
    for (; i < children_.size() && drawsAlongInRun(*children_[i]); ++i) {
      DisplayObject& child = *children_[i];
      child.draw(canvas);
      members.push_back({&child, child.treeStamp_});
    }
    canvas.noteKeptRun(this, runFirst, members.data() + membersAt, members.size() - membersAt, mark);
    members.resize(membersAt);
  }
  if (--drawingDepth == 0) keptUntilDrawn().clear();
}

bool Clip::drawsAlongInRun(DisplayObject& child) {
  return !child.visible_ || (child.asClip() == nullptr && child.ownPictureFollowedWholly());
}

std::size_t Clip::redrawKeptRun(Canvas& canvas, std::size_t first) {
  std::size_t count = 0;
  const Canvas::RunMember* was = canvas.keptRun(this, first, count);
  if (was == nullptr || count > children_.size() - first) return 0;
  for (std::size_t k = 0; k < count; ++k) {
    const DisplayObject& child = *children_[first + k];
    if (was[k].object != &child || was[k].revision != child.treeStamp_) return 0;
  }
  canvas.redrawKeptRun();
  return count;
}

}  // namespace gn
