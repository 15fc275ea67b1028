#pragma once
// A display object with a timeline. The rules it keeps:
//  - frames are numbered from 1; a new clip starts on frame 1 and runs frame 1's action;
//  - a frame's action runs each time the frame is entered (by a go-to or by playing on);
//    a go-to to the frame already shown is not an entry;
//  - a go-to takes effect at once and runs the entered frame's action inside the call;
//  - a playing clip advances one frame per display frame and wraps from its last frame to 1;
//  - parts placed on frames exist while a frame of their span is shown, keep their identity
//    and handlers across the span, and are created before the frame's action runs;
//  - children added by code stay until code removes them; adding a child again moves it to
//    the top, keeping its frame and whether it plays;
//  - a clip removed from its parent does nothing more, and neither do its parts.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/clip_spec.h"
#include "display/display_object.h"

namespace gn {

class Clip : public DisplayObject {
 public:
  /// Builds a clip of class T and starts it on frame 1, running frame 1's action.
  template <class T, class... Args>
  static std::shared_ptr<T> create(Args&&... args) {
    auto clip = std::make_shared<T>(std::forward<Args>(args)...);
    clip->start();
    return clip;
  }
  /// The same, its shared ownership kept by the platform (see `makeSharedOutsideModule`): for
  /// a module's clip that stands outside the module's tree (an overlay of the stage).
  template <class T, class... Args>
  static std::shared_ptr<T> createOutsideModule(Args&&... args) {
    auto clip = makeSharedOutsideModule<T>(std::forward<Args>(args)...);
    clip->start();
    return clip;
  }
  /// A plain clip with the given spec (no frame actions), started on frame 1. The ClipSpec is
  /// shared by every instance and must outlive them (a static of the class).
  static std::shared_ptr<Clip> createPlain(const ClipSpec& spec);
  static std::shared_ptr<Clip> createPlain(const ClipSpec&& spec) = delete;

  /// `spec` must outlive the clip: keep it as a static of the class.
  explicit Clip(const ClipSpec& spec);
  explicit Clip(const ClipSpec&& spec) = delete;
  ~Clip() override;

  [[nodiscard]] const std::string& className() const { return spec_->className; }
  [[nodiscard]] int currentFrame() const { return frame_; }
  [[nodiscard]] int totalFrames() const { return spec_->totalFrames; }
  [[nodiscard]] bool isPlaying() const { return playing_; }

  void gotoAndStop(int frame);
  void gotoAndPlay(int frame);
  void stop();
  void play();

  /// Adds `child` on top of the children, or moves it to the top if this clip holds it.
  /// A removed object cannot come back.
  void addChild(const DisplayObjectPtr& child);
  /// Takes `child` off this clip; it does nothing more.
  void removeChild(DisplayObject& child);
  /// Takes this clip off its parent.
  void removeFromParent();

  /// Children from bottom to top.
  [[nodiscard]] const std::vector<DisplayObjectPtr>& children() const { return children_; }
  /// The child with this instance name (the topmost if several), or null.
  [[nodiscard]] DisplayObject* child(std::string_view name) const;
  template <class T>
  [[nodiscard]] T* childAs(std::string_view name) const {
    return dynamic_cast<T*>(child(name));
  }

  /// The nearest clip, this one or an ancestor, marked as the root of its module.
  [[nodiscard]] Clip* root();
  void setModuleRoot(bool isRoot) { moduleRoot_ = isRoot; }
  [[nodiscard]] bool isModuleRoot() const { return moduleRoot_; }

  /// Registers a tap handler on `target` that lasts only while this clip shows the frame it
  /// shows now: leaving the frame unregisters it. Returns false if `target` already has the key.
  bool onTapWhileFrame(DisplayObject& target, HandlerKey key, TapHandler handler);

  [[nodiscard]] DisplayObject* hitTest(Point local) override;
  [[nodiscard]] Clip* asClip() override { return this; }

  /// Clips alive in this process (for leak checks).
  [[nodiscard]] static long liveCount();

  /// Engine entry point: advances a playing clip by one display frame.
  void advance();
  /// Display frame in which the clip last started playing (see `Stage`). A clip that started
  /// before it stood on a stage counts as started in the frame it was put on one.
  [[nodiscard]] long playStartedAt() const { return playStartedAt_; }
  /// Whether advancing the clip can ever do anything: false for a clip of one frame that
  /// shows it (its frame wraps to the one it shows, which is no entry).
  [[nodiscard]] bool canAdvance() const { return totalFrames() > 1 || frame_ != 1; }
  /// A count that changes whenever, in any clip of the process, what decides which clips a
  /// display frame advances may have changed: whether a clip plays or when it started,
  /// which clips hold which (children added, parts placed or taken away, a clip destroyed).
  /// Lets the stage keep its list of playing clips until the count moves.
  [[nodiscard]] static long playingRevision();

 protected:
  /// Registers the action of a frame. Call from the constructor.
  void frameAction(int frame, std::function<void()> action);
  void onDraw(Canvas& canvas) override;
  void drawChildren(Canvas& canvas) override;
  /// Hook: this clip has entered `frame` (after its parts and its action). For artwork state.
  virtual void onFrameEntered(int /*frame*/) {}

 private:
  friend class DisplayObject;
  friend class Stage;
  /// What `playStartedAt` holds while the clip stands on no stage.
  static constexpr long kStartedOffStage = -1;
  void start();
  /// The display frame of the clip's stage, or kStartedOffStage while it stands on none.
  [[nodiscard]] long displayFrameNow() const;
  /// The clip has come to stand on `stage`: a start made off stage counts from now.
  void settleOnStage(const Stage& stage);
  void enterFrame(int frame);
  void syncParts();
  DisplayObjectPtr makePart(const PartSpec& spec, std::size_t index);
  void dropFrameBindings();
  /// Moves the parts placed by `placesNow`, once after each change of the stage's shape or
  /// of what the ClipSpec's `placesFollow` counts.
  void followPlaces();
  void detach(std::size_t index);
  /// Whether `child` can be taken with its neighbours from the last frame's drawing while
  /// its `treeRevision` stays: a hidden object (it draws nothing), or one that holds nothing
  /// and whose own picture changes only with what the engine follows.
  [[nodiscard]] static bool drawsAlongInRun(DisplayObject& child);
  /// Takes the run of children from child `first` from the last frame's drawing, if it was
  /// kept and its members stand unchanged: how many children it took (0: none).
  std::size_t redrawKeptRun(Canvas& canvas, std::size_t first);

  const ClipSpec* spec_;
  int frame_ = 0;
  bool playing_ = true;
  bool moduleRoot_ = false;
  long playStartedAt_ = kStartedOffStage;
  long placesRevision_ = -1;  ///< the shape's and `placesFollow`'s counts the parts were placed by
  std::vector<DisplayObjectPtr> children_;
  /// For each child, the placement it stands for (index into the ClipSpec parts), or -1 when
  /// code added it.
  std::vector<int> placementOf_;
  std::vector<std::function<void()>> actions_;
  struct FrameBinding {
    std::weak_ptr<DisplayObject> target;
    HandlerKey key;
  };
  std::vector<FrameBinding> frameBindings_;
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace gn
