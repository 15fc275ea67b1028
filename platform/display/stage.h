#pragma once
// The stage: the root of the display tree, the overlays drawn above it, the display-frame
// counter, tap dispatch and the queue of platform events.
//
// Platform events (advert, consent and services answers) are posted with a delay in display
// frames and delivered at the start of a display frame, never inside a frame action.
// Work that must wait until no engine call is on the stack (freeing a module) goes to
// `whenIdle`.

#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "display/clip.h"
#include "display/display_object.h"
#include "display/focus.h"
#include "display/pointer.h"

namespace gn {

class Stage {
 public:
  Stage();
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  /// Sets the root clip of the display tree (the shell's root).
  void setRoot(ClipPtr root);
  [[nodiscard]] const ClipPtr& root() const { return root_; }

  /// Overlays are drawn above the tree and hit-tested first, topmost first. An overlay that
  /// is visible and has a hit area covering the point takes the tap even where none of its
  /// parts is hit (a modal dialog, a full-screen advert).
  void addOverlay(const DisplayObjectPtr& overlay);
  /// Takes an overlay away; the focus or a press on it (or inside it) is let go.
  void removeOverlay(const DisplayObject& overlay);
  [[nodiscard]] const std::vector<DisplayObjectPtr>& overlays() const { return overlays_; }

  /// One display frame: delivers the events that are due, then advances every clip that
  /// was playing before this frame began, parents before children, children bottom to top.
  void tick();
  /// Display frames run so far.
  [[nodiscard]] long frameCount() const { return frame_; }

  /// What `idleFrames` answers when nothing is due at all.
  static constexpr long kIdleForever = std::numeric_limits<long>::max();
  /// How many display frames from now on would change nothing, so that a front end may sleep
  /// through them: 0 when the next one has work (a clip of the tree that plays through its
  /// frames, frame-start work that is busy, an object that animates, an event due then); the
  /// frames before the next event when only events wait; kIdleForever when nothing does.
  [[nodiscard]] long idleFrames() const;
  /// Counts `frames` display frames that changed nothing (at most `idleFrames()`), as ticks of
  /// a still stage would: the front end slept through them. Events stay due on their frames.
  void skipIdleFrames(long frames);

  /// A tap at stage coordinates: overlays first, then the tree. Returns the object hit, or
  /// null when nothing took the tap.
  DisplayObject* tapAt(Point stagePoint);
  /// Scrolls the innermost object under this point that scrolls (the object hit, then the
  /// clips that hold it). False when none moved.
  bool scrollAt(Point stagePoint, float dy);
  /// Scrolls `object` or the innermost clip holding it that scrolls. False when none moved.
  static bool scrollFrom(DisplayObject& object, float dy);

  /// The object a tap at this point would reach, or null: what `tapAt` taps.
  [[nodiscard]] DisplayObject* hitAt(Point stagePoint);
  /// A tap on `target`, dispatched from it outwards through the clips that contain it. It
  /// lands in the middle of the target's first hit area.
  void tap(DisplayObject& target);
  /// A tap on `target` that lands at `stagePoint` (one of its hit areas).
  void tap(DisplayObject& target, Point stagePoint);
  /// Where the tap being dispatched landed, in stage coordinates; null outside a tap. Lets a
  /// handler tell which of its part's areas was hit.
  [[nodiscard]] std::optional<Point> tapPoint() const { return tapPoint_; }
  /// The object the tap being dispatched was aimed at (where it starts bubbling); null
  /// outside a tap. Lets a clip tell a tap on one of its own parts from one passing through.
  [[nodiscard]] const DisplayObject* tapTarget() const { return tapTarget_; }

  /// Queues a platform event to be delivered `delayFrames` display frames from now (at
  /// least one: never inside the current frame action).
  void post(int delayFrames, std::function<void()> event);
  /// Runs `work` as soon as no tap, frame or event is being dispatched (at once if none is).
  void whenIdle(std::function<void()> work);

  /// Work done at the start of every display frame of every stage, before the events that
  /// are due (the listener takes in the sound of the frame). Added once, for the run. `busy`
  /// tells whether it has anything to do in the next frames (a stage with none busy may sleep);
  /// without it the work is always busy.
  static void addFrameStartWork(std::function<void(Stage&)> work, std::function<bool()> busy = {});

  /// Makes the stage the wide one while an object that needs it shows (see
  /// DisplayObject::needsWideStage), and the front end's shape again once none does. Run after
  /// every display frame and tap.
  void followScreensOnShow();

  /// Whether a page that covers the whole stage (a backdrop on show whose hit area is as large
  /// as the stage: a drill, a note sheet, a More page) stands open in `object` or inside it, so
  /// that what is drawn above the tree keeps out of its way. Kept from one call to the next
  /// about the same object until the tree, what shows, a backdrop or the stage's shape changes,
  /// so that asking each frame walks the tree only after such a change.
  [[nodiscard]] bool fullScreenPageOpenIn(const DisplayObject& object);
  /// The same, looked for now through `object` and everything it holds.
  [[nodiscard]] static bool findFullScreenPage(const DisplayObject& object);

  /// Lays out everything on show for the stage's shape now, once after each change of it (a
  /// phone turned in the hand): every object of the tree and the overlays hears of it
  /// (`DisplayObject::onStageShapeChanged`) and every clip re-places its parts. Runs by
  /// itself before a frame, a draw, a hit test and a list of the controls; a front end that
  /// changes the shape may run it at once.
  void followStageShape();

  /// Paints the tree, the overlays, then the hover highlight and the focus ring.
  void draw(Canvas& canvas);

  /// Says `text` to assistive technology, once, as it happens (the question asked, the result
  /// of an answer, the score): the front end's announcer hears it, if it has one (the web
  /// page's live region); without one it goes nowhere.
  void announce(std::string_view text) {
    if (announcer_) announcer_(text);
  }
  void setAnnouncer(std::function<void(std::string_view)> announcer) { announcer_ = std::move(announcer); }

  /// Whether the learner has a keyboard, so that screens may say what keys do ("Esc: close"):
  /// so on the desktop; a web page with no fine pointer (a phone's touch screen) says not,
  /// until a key is pressed (`pressKey`).
  [[nodiscard]] bool keyboardAtHand() const { return keyboardAtHand_; }
  void setKeyboardAtHand(bool atHand) { keyboardAtHand_ = atHand; }

  /// The keyboard focus (see `pressKey` for the keys that move it).
  [[nodiscard]] Focus& focus() { return focus_; }
  /// The mouse and touch pointer: taps on release, hover highlight.
  [[nodiscard]] Pointer& pointer() { return pointer_; }

  /// Marks dispatch in progress for the lifetime of the scope; idle work waits for it.
  class DispatchScope {
   public:
    explicit DispatchScope(Stage& stage);
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

   private:
    Stage& stage_;
  };

 private:
  void runIdleWork();
  /// `object` and everything in it lay themselves out for the stage's new shape.
  static void hearShapeChange(DisplayObject& object);
  ClipPtr root_;
  std::vector<DisplayObjectPtr> overlays_;
  std::optional<Point> tapPoint_;
  const DisplayObject* tapTarget_ = nullptr;
  long frame_ = 0;
  int dispatchDepth_ = 0;
  bool keyboardAtHand_ = true;
  struct Pending {
    long due;
    std::function<void()> event;
  };
  std::deque<Pending> events_;
  std::vector<std::function<void()>> idle_;
  std::vector<ClipPtr> playingScratch_;            ///< reused by tick() so a frame allocates nothing
  std::vector<DisplayObjectPtr> drawingOverlays_;  ///< reused by draw() likewise
  /// The tree's clips that play and can advance, parents before children, children bottom
  /// to top, as of `Clip::playingRevision()` = `playingRevision_` (rebuilt once it moves).
  std::vector<Clip*> playingClips_;
  long playingRevision_ = -1;
  /// Whether something that needs the wide stage shows, as of the tree and the visibility
  /// counts summed in `wideCheckedAt_` (-1: to be looked for again).
  bool wideNeeded_ = false;
  long wideCheckedAt_ = -1;
  /// What `fullScreenPageOpenIn` answered last, about which object, as of which sum of the
  /// tree's, visibility, backdrop and shape counts (-1: none yet).
  const DisplayObject* pageAskedAbout_ = nullptr;
  bool pageOpen_ = false;
  long pageCheckedAt_ = -1;
  /// The shape's count (`stageShapeRevision`) everything on show was laid out for.
  long shapeFollowedAt_ = -1;
  std::function<void(std::string_view)> announcer_;
  Focus focus_{*this};
  Pointer pointer_{*this};
};

}  // namespace gn
