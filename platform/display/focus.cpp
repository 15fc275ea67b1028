#include "display/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "display/controls.h"
#include "display/stage.h"

namespace gn {
namespace {

// Two rings, dark outside and white inside, so the focus shows on the light pages and on
// the dark fretboard alike.
constexpr Color kRingOuter{20, 84, 200};
constexpr Color kRingInner{255, 255, 255};

struct Step {
  float along;   ///< distance towards the side asked for
  float across;  ///< distance sideways
};

Step stepTowards(FocusMove move, Point from, Point to) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  switch (move) {
    case FocusMove::Left:
      return {-dx, std::abs(dy)};
    case FocusMove::Right:
      return {dx, std::abs(dy)};
    case FocusMove::Up:
      return {-dy, std::abs(dx)};
    case FocusMove::Down:
    default:
      return {dy, std::abs(dx)};
  }
}

bool sideways(FocusMove move) { return move == FocusMove::Left || move == FocusMove::Right; }

// True when the two areas share some rows (for Left and Right) or columns (for Up and Down).
bool inLine(FocusMove move, Rect a, Rect b) {
  if (sideways(move)) return a.y < b.y + b.h && b.y < a.y + a.h;
  return a.x < b.x + b.w && b.x < a.x + a.w;
}

// The nearest control on that side in line with the focused one, so the arrows walk a grid
// along its rows and columns and stop at its edges.
const Control* nearestTowards(FocusMove move, const Control& from, const std::vector<Control>& controls) {
  const Point origin = from.stageArea.center();
  const Control* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Control& c : controls) {
    if (c.object == from.object && c.area == from.area) continue;
    const Step s = stepTowards(move, origin, c.stageArea.center());
    if (s.along < 1 || !inLine(move, from.stageArea, c.stageArea)) continue;
    const float score = s.along + 3 * s.across;
    if (score < bestScore) {
      bestScore = score;
      best = &c;
    }
  }
  return best;
}

// A frame of bars `width` thick just outside `r`.
void frameAround(Canvas& canvas, Rect r, float width, Color c) {
  canvas.fillRect({r.x - width, r.y - width, r.w + 2 * width, width}, c);
  canvas.fillRect({r.x - width, r.y + r.h, r.w + 2 * width, width}, c);
  canvas.fillRect({r.x - width, r.y, width, r.h}, c);
  canvas.fillRect({r.x + r.w, r.y, width, r.h}, c);
}

}  // namespace

std::optional<Control> Focus::currentControl() {
  const DisplayObjectPtr focused = focused_.lock();
  std::optional<Control> control = focused ? reachableControl(stage_, *focused, area_) : std::nullopt;
  if (!control) focused_.reset();
  return control;
}

DisplayObject* Focus::current() {
  const std::optional<Control> control = currentControl();
  return control ? control->object : nullptr;
}

void Focus::forget(const DisplayObject& object) {
  if (const DisplayObjectPtr focused = focused_.lock(); focused && focused->isWithin(object))
    focused_.reset();
}

void Focus::set(DisplayObject* object, std::size_t area) {
  focused_ = object != nullptr ? object->weak_from_this() : std::weak_ptr<DisplayObject>{};
  area_ = area;
}

bool Focus::move(FocusMove move) {
  std::vector<Control> controls = reachableControls(stage_);
  if (controls.empty()) {
    focused_.reset();
    return false;
  }
  sortInReadingOrder(controls);
  const std::optional<Control> from = currentControl();
  if (!from) {
    set(move == FocusMove::Previous ? controls.back() : controls.front());
    return true;
  }
  if (move == FocusMove::Next || move == FocusMove::Previous) {
    const auto at =
        std::find_if(controls.begin(), controls.end(),
                     [&](const Control& c) { return c.object == from->object && c.area == from->area; }) -
        controls.begin();
    const auto n = static_cast<std::ptrdiff_t>(controls.size());
    const std::ptrdiff_t step = move == FocusMove::Next ? 1 : n - 1;
    set(controls[static_cast<std::size_t>((at + step) % n)]);
    return true;
  }
  const Control* next = nearestTowards(move, *from, controls);
  if (next == nullptr) return false;
  set(*next);
  return true;
}

bool Focus::activate() {
  const std::optional<Control> focused = currentControl();
  if (!focused) return false;
  keyTap_ = true;
  stage_.tap(*focused->object, focused->reached);
  keyTap_ = false;
  return true;
}

bool Focus::back() {
  const std::vector<Control> controls = reachableControls(stage_);
  const auto it = std::find_if(controls.rbegin(), controls.rend(),
                               [](const Control& c) { return c.object->isBackControl(); });
  if (it == controls.rend()) return false;
  keyTap_ = true;
  stage_.tap(*it->object, it->reached);
  keyTap_ = false;
  return true;
}

Focus::Before Focus::beforeTap() {
  Before before;
  const std::optional<Control> focused = currentControl();
  // A pointer user who never used the keys gets no focus ring from a tap.
  if (!focused && !keyTap_) return before;
  before.watching_ = true;
  for (const Control& c : reachableControls(stage_)) {
    before.objects_.push_back(c.object->weak_from_this());
    before.areas_.push_back(c.stageArea);
  }
  if (focused) {
    before.focused_ = focused->object->weak_from_this();
    before.focusedArea_ = focused->stageArea;
  }
  return before;
}

void Focus::afterTap(const Before& before) {
  if (!before.watching_) return;
  std::vector<Control> controls = reachableControls(stage_);
  enum class Then { New, Moved, Kept };
  const auto then = [&](const Control& c) {
    for (std::size_t i = 0; i < before.objects_.size(); ++i) {
      if (before.objects_[i].lock().get() == c.object)
        return before.areas_[i] == c.stageArea ? Then::Kept : Then::Moved;
    }
    return Then::New;
  };
  bool same = controls.size() == before.objects_.size();
  for (std::size_t i = 0; same && i < controls.size(); ++i) {
    same = before.objects_[i].lock().get() == controls[i].object && before.areas_[i] == controls[i].stageArea;
  }
  if (same) return;
  // The focused control still where it was keeps the focus (a switch that shows more).
  if (const std::optional<Control> focused = currentControl();
      focused && focused->object == before.focused_.lock().get() &&
      focused->stageArea == before.focusedArea_) {
    return;
  }
  sortInReadingOrder(controls);
  const auto first = [&](auto&& wanted) { return std::find_if(controls.begin(), controls.end(), wanted); };
  // What the change brought first, then what it moved (the shell's one button, "Open the
  // lessons" again once they close), then what stayed; close and back controls last.
  auto pick = controls.end();
  for (const Then tier : {Then::New, Then::Moved, Then::Kept}) {
    for (const bool back : {false, true}) {
      if (pick == controls.end())
        pick = first([&](const Control& c) { return then(c) == tier && c.object->isBackControl() == back; });
    }
  }
  if (pick == controls.end()) {
    focused_.reset();
    return;
  }
  set(*pick);
}

void Focus::draw(Canvas& canvas) {
  const std::optional<Control> focused = currentControl();
  if (!focused) return;
  const Rect r = focused->stageArea;
  frameAround(canvas, r, 2, kRingInner);
  frameAround(canvas, {r.x - 2, r.y - 2, r.w + 4, r.h + 4}, 4, kRingOuter);
}

}  // namespace gn
