#include "display/stage.h"

#include <algorithm>

#include "display/stage_shape.h"

namespace gn {
namespace {

struct FrameStartWork {
  std::function<void(Stage&)> work;
  std::function<bool()> busy;
};

std::vector<FrameStartWork>& frameStartWork() {
  static std::vector<FrameStartWork> work;
  return work;
}

/// Whether `object` or anything it holds changes from one display frame to the next: a clip
/// that plays through more than one frame, or an object that animates by itself.
bool moves(DisplayObject& object) {
  if (object.animates()) return true;
  Clip* clip = object.asClip();
  if (clip == nullptr) return false;
  if (clip->isPlaying() && clip->totalFrames() > 1) return true;
  return std::any_of(clip->children().begin(), clip->children().end(),
                     [](const DisplayObjectPtr& child) { return moves(*child); });
}

// The clips that play and whose advance can do anything, parents before children, children
// bottom to top: the order in which a display frame advances them.
void collectPlaying(Clip& clip, std::vector<Clip*>& out) {
  if (clip.isPlaying() && clip.canAdvance()) out.push_back(&clip);
  for (const DisplayObjectPtr& child : clip.children()) {
    if (Clip* c = child->asClip()) collectPlaying(*c, out);
  }
}

}  // namespace

Stage::Stage() {
  setWideStageNeeded(false);  // nothing shows on a new stage yet
}

Stage::~Stage() {
  runIdleWork();
  // What outlives the stage (held elsewhere) no longer stands on it.
  if (root_) root_->stageOfTop_ = nullptr;
  for (const DisplayObjectPtr& overlay : overlays_) overlay->stageOfTop_ = nullptr;
}

void Stage::setRoot(ClipPtr root) {
  const bool arrives = root && root->stage() != this;
  if (root_ && root_ != root) root_->leaveStage(*this);
  if (root_) root_->stageOfTop_ = nullptr;
  root_ = std::move(root);
  playingRevision_ = -1;
  wideCheckedAt_ = -1;
  if (!root_) return;
  root_->stageOfTop_ = this;
  if (arrives) root_->enterStage(*this);
}

void Stage::addOverlay(const DisplayObjectPtr& overlay) {
  std::erase_if(overlays_, [&](const DisplayObjectPtr& o) { return o == overlay; });  // moved to the top
  overlays_.push_back(overlay);
  const bool arrives = overlay->stage() != this;
  overlay->stageOfTop_ = this;
  wideCheckedAt_ = -1;
  if (arrives) overlay->enterStage(*this);
}

void Stage::removeOverlay(const DisplayObject& overlay) {
  // Nothing keeps hold of what is taken away: it may belong to a module about to leave.
  focus_.forget(overlay);
  pointer_.forget(overlay);
  const std::vector<DisplayObjectPtr> leaving = overlays_;
  for (const DisplayObjectPtr& o : leaving) {
    if (o.get() != &overlay) continue;
    o->leaveStage(*this);
    o->stageOfTop_ = nullptr;
  }
  std::erase_if(overlays_, [&](const DisplayObjectPtr& o) { return o.get() == &overlay; });
  wideCheckedAt_ = -1;
}

void Stage::addFrameStartWork(std::function<void(Stage&)> work, std::function<bool()> busy) {
  frameStartWork().push_back({std::move(work), std::move(busy)});
}

long Stage::idleFrames() const {
  for (const FrameStartWork& w : frameStartWork()) {
    if (!w.busy || w.busy()) return 0;
  }
  // A clip of the tree that plays through its frames (the list of playing clips, while it is
  // current, names them without a walk of the tree); else anything in the tree that moves.
  if (root_ && playingRevision_ == Clip::playingRevision() &&
      std::any_of(playingClips_.begin(), playingClips_.end(),
                  [](const Clip* clip) { return clip->totalFrames() > 1; }))
    return 0;
  if (root_ && moves(*root_)) return 0;
  if (std::any_of(overlays_.begin(), overlays_.end(), [](const DisplayObjectPtr& o) { return moves(*o); }))
    return 0;
  long idle = kIdleForever;
  for (const Pending& event : events_) idle = std::min(idle, std::max(event.due - frame_ - 1, 0L));
  return idle;
}

void Stage::skipIdleFrames(long frames) { frame_ += std::clamp(frames, 0L, idleFrames()); }

void Stage::tick() {
  DispatchScope scope(*this);
  followStageShape();
  ++frame_;
  for (const auto& w : frameStartWork()) w.work(*this);
  std::vector<std::function<void()>> due;
  for (auto it = events_.begin(); it != events_.end();) {
    if (it->due <= frame_) {
      due.push_back(std::move(it->event));
      it = events_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& event : due) event();

  if (!root_) return;
  // The tree is walked only when a clip started or stopped playing or the tree changed
  // since the last walk. Only clips that play when the display frame begins advance in it
  // (one started during the frame first advances in the next); they are held while the
  // frame's actions run, which may take any of them away.
  if (playingRevision_ != Clip::playingRevision()) {
    playingClips_.clear();
    collectPlaying(*root_, playingClips_);
    playingRevision_ = Clip::playingRevision();
  }
  std::vector<ClipPtr> playing;
  playing.swap(playingScratch_);
  for (Clip* clip : playingClips_) {
    if (clip->playStartedAt() < frame_)
      playing.push_back(std::static_pointer_cast<Clip>(clip->shared_from_this()));
  }
  for (const ClipPtr& clip : playing) {
    if (!clip->removed() && clip->isPlaying() && clip->playStartedAt() < frame_) clip->advance();
  }
  playing.clear();
  playing.swap(playingScratch_);
  followScreensOnShow();
}

namespace {

bool showsWideOnly(const DisplayObject& object) {
  if (!object.visible() || object.removed()) return false;
  if (object.needsWideStage()) return true;
  if (Clip* clip = const_cast<DisplayObject&>(object).asClip()) {
    for (const DisplayObjectPtr& child : clip->children()) {
      if (showsWideOnly(*child)) return true;
    }
  }
  return false;
}

}  // namespace

void Stage::followScreensOnShow() {
  // What shows changes only with the tree (the playing count moves with every child added or
  // taken away) or with an object shown or hidden: the tree is walked again only then. Both
  // counts only go up, so their sum changes whenever either does.
  const long revision = Clip::playingRevision() + DisplayObject::visibilityRevision();
  if (revision != wideCheckedAt_) {
    wideNeeded_ = root_ && showsWideOnly(*root_);
    for (const DisplayObjectPtr& overlay : overlays_) wideNeeded_ = wideNeeded_ || showsWideOnly(*overlay);
    wideCheckedAt_ = revision;
  }
  setWideStageNeeded(wideNeeded_);
}

bool Stage::findFullScreenPage(const DisplayObject& object) {
  if (!object.visible() || object.removed()) return false;
  const Size stage = stageSize();
  if (object.isBackdrop() && object.hitArea().w >= stage.w && object.hitArea().h >= stage.h) return true;
  if (Clip* clip = const_cast<DisplayObject&>(object).asClip()) {
    for (const DisplayObjectPtr& child : clip->children()) {
      if (findFullScreenPage(*child)) return true;
    }
  }
  return false;
}

bool Stage::fullScreenPageOpenIn(const DisplayObject& object) {
  // Every count only goes up, so their sum moves whenever one of them does.
  const long revision = Clip::playingRevision() + DisplayObject::visibilityRevision() +
                        DisplayObject::backdropRevision() + stageShapeRevision();
  if (&object != pageAskedAbout_ || revision != pageCheckedAt_) {
    pageOpen_ = findFullScreenPage(object);
    pageAskedAbout_ = &object;
    pageCheckedAt_ = revision;
  }
  return pageOpen_;
}

void Stage::hearShapeChange(DisplayObject& object) {
  object.onStageShapeChanged();
  Clip* clip = object.asClip();
  if (clip == nullptr) return;
  clip->followPlaces();
  // A copy: an object placed again may take a part away or bring it to the top.
  const std::vector<DisplayObjectPtr> children = clip->children();
  for (const DisplayObjectPtr& child : children) {
    if (!child->removed()) hearShapeChange(*child);
  }
}

void Stage::followStageShape() {
  const long revision = stageShapeRevision();
  if (revision == shapeFollowedAt_) return;
  shapeFollowedAt_ = revision;
  // Held while they follow: one may bring another up or take it away.
  const ClipPtr root = root_;
  const std::vector<DisplayObjectPtr> overlays = overlays_;
  if (root) hearShapeChange(*root);
  for (const DisplayObjectPtr& overlay : overlays) hearShapeChange(*overlay);
}

DisplayObject* Stage::hitAt(Point p) {
  followStageShape();
  for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
    if (DisplayObject* hit = (*it)->hitTest(p - (*it)->position())) return hit;
  }
  return root_ ? root_->hitTest(p - root_->position()) : nullptr;
}

bool Stage::scrollAt(Point p, float dy) {
  DisplayObject* hit = hitAt(p);
  return hit != nullptr && scrollFrom(*hit, dy);
}

bool Stage::scrollFrom(DisplayObject& object, float dy) {
  // The innermost object that can still move takes the scroll; one already at its end passes it to
  // its parent.
  for (DisplayObject* o = &object; o != nullptr; o = o->parent()) {
    if (o->scrollBy(dy)) return true;
  }
  return false;
}

namespace {

// Around the outermost tap of a dispatch: once it and the work it left for idle time have
// run, the focus follows a change of screen.
class FocusFollowsScreen {
 public:
  explicit FocusFollowsScreen(Stage& stage, bool outermost) : stage_(stage) {
    if (outermost) before_ = stage.focus().beforeTap();
  }
  ~FocusFollowsScreen() {
    if (before_.watching()) stage_.focus().afterTap(before_);
  }
  FocusFollowsScreen(const FocusFollowsScreen&) = delete;
  FocusFollowsScreen& operator=(const FocusFollowsScreen&) = delete;

 private:
  Stage& stage_;
  Focus::Before before_;
};

}  // namespace

DisplayObject* Stage::tapAt(Point p) {
  const FocusFollowsScreen follow(*this, dispatchDepth_ == 0);
  DispatchScope scope(*this);
  DisplayObject* hit = hitAt(p);
  if (hit != nullptr) tap(*hit, p);
  return hit;
}

// A target without hit areas is tapped at its own origin, the centre of an empty rectangle being
// (0, 0).
void Stage::tap(DisplayObject& target) { tap(target, target.stagePosition() + target.hitArea().center()); }

void Stage::tap(DisplayObject& target, Point at) {
  const FocusFollowsScreen follow(*this, dispatchDepth_ == 0);
  DispatchScope scope(*this);
  // A handler may tap again (a test, a script): the outer tap's point comes back after it.
  const std::optional<Point> outer = tapPoint_;
  const DisplayObject* outerTarget = tapTarget_;
  tapPoint_ = at;
  tapTarget_ = &target;
  // The path from the hit part out to the root is fixed before any handler runs.
  std::vector<DisplayObjectPtr> path;
  for (DisplayObject* o = &target; o != nullptr; o = o->parent()) path.push_back(o->shared_from_this());
  for (const DisplayObjectPtr& o : path) {
    if (!o->removed()) o->dispatchTap();
  }
  tapPoint_ = outer;
  tapTarget_ = outerTarget;
  if (dispatchDepth_ == 1) followScreensOnShow();  // the tap may have opened or closed a screen
}

void Stage::post(int delayFrames, std::function<void()> event) {
  // A delay below 1 counts as 1: posted in frame 10 with delay 0, an event runs in frame 11, never
  // in the current one.
  events_.push_back({frame_ + std::max(delayFrames, 1), std::move(event)});
}

void Stage::whenIdle(std::function<void()> work) {
  if (dispatchDepth_ == 0) {
    work();
  } else {
    idle_.push_back(std::move(work));
  }
}

void Stage::runIdleWork() {
  while (!idle_.empty()) {
    std::vector<std::function<void()>> work;
    // Taking the batch out first keeps work that itself taps, and so empties the list again, from
    // running this batch twice.
    work.swap(idle_);
    for (auto& w : work) w();
  }
}

void Stage::draw(Canvas& canvas) {
  followStageShape();
  if (root_) root_->draw(canvas);
  // The overlays are held while they draw (one may take another away); the list is kept from
  // frame to frame, so a frame allocates nothing for it.
  std::vector<DisplayObjectPtr> overlays;
  overlays.swap(drawingOverlays_);
  overlays.assign(overlays_.begin(), overlays_.end());
  for (const DisplayObjectPtr& overlay : overlays) overlay->draw(canvas);
  overlays.clear();
  overlays.swap(drawingOverlays_);
  const Point saved = canvas.origin();
  canvas.setOrigin({});
  pointer_.draw(canvas);
  focus_.draw(canvas);
  canvas.setOrigin(saved);
}

Stage::DispatchScope::DispatchScope(Stage& stage) : stage_(stage) { ++stage_.dispatchDepth_; }

Stage::DispatchScope::~DispatchScope() {
  if (--stage_.dispatchDepth_ == 0) stage_.runIdleWork();
}

}  // namespace gn
