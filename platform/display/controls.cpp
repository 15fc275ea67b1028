/*
 * Lists the controls by asking the stage itself. Hit areas found on a walk through the root's tree
 * and then the overlays are moved into stage coordinates and probed at a few points, and an area
 * counts only if the stage's hit test answers with the same object. Sorting is a separate step on
 * the finished list. A Control holds a plain pointer, so it does not keep its object alive.
 */
#include "display/controls.h"

#include <algorithm>
#include <array>

#include "display/clip.h"
#include "display/stage.h"

namespace gn {
namespace {

bool takesTapsOfItsOwn(const DisplayObject& object) {
  return !object.removed() && !object.isBackdrop() && !object.hitAreas().empty();
}

void collect(Stage& stage, DisplayObject& object, std::vector<Control>& out) {
  // A hidden object ends the walk here, so its children are skipped too.
  if (!object.visible()) return;
  if (takesTapsOfItsOwn(object)) {
    for (std::size_t area = 0; area < object.hitAreas().size(); ++area) {
      if (auto control = reachableControl(stage, object, area)) out.push_back(*control);
    }
  }
  if (Clip* clip = object.asClip()) {
    for (const DisplayObjectPtr& child : clip->children()) collect(stage, *child, out);
  }
}

}  // namespace

Rect stageHitArea(const DisplayObject& object, std::size_t area) {
  if (area >= object.hitAreas().size()) return {};
  const Rect local = object.hitAreas()[area];
  const Point at = object.stagePosition();
  return {at.x + local.x, at.y + local.y, local.w, local.h};
}

std::optional<Control> reachableControl(Stage& stage, DisplayObject& object, std::size_t area) {
  if (!takesTapsOfItsOwn(object) || area >= object.hitAreas().size()) return std::nullopt;
  const Rect r = stageHitArea(object, area);
  if (r.empty()) return std::nullopt;
  // The centre first; a part partly covered by another still counts where it shows.
  constexpr std::array<Point, 5> kProbes{
      {{0.5F, 0.5F}, {0.2F, 0.2F}, {0.8F, 0.2F}, {0.2F, 0.8F}, {0.8F, 0.8F}}};
  for (const Point f : kProbes) {
    const Point p{r.x + r.w * f.x, r.y + r.h * f.y};
    if (stage.hitAt(p) == &object) return Control{&object, area, r, p};
  }
  return std::nullopt;
}

std::vector<Control> reachableControls(Stage& stage) {
  // Must precede the walk: a change of the stage's shape can move the parts whose areas are read
  // below.
  stage.followStageShape();
  std::vector<Control> out;
  if (stage.root()) collect(stage, *stage.root(), out);
  const std::vector<DisplayObjectPtr> overlays = stage.overlays();
  for (const DisplayObjectPtr& overlay : overlays) collect(stage, *overlay, out);
  return out;
}

void sortInReadingOrder(std::vector<Control>& controls) {
  const auto middleY = [](const Control& c) { return c.stageArea.center().y; };
  std::stable_sort(controls.begin(), controls.end(),
                   [&](const Control& a, const Control& b) { return middleY(a) < middleY(b); });
  // A row is every control whose middle lies within the height of the row's first control.
  for (auto begin = controls.begin(); begin != controls.end();) {
    const Rect first = begin->stageArea;
    // The limit stays that of the first control: with y 100 and height 40, a middle at 139 joins
    // the row and one at 140 starts the next.
    auto end = std::find_if(begin, controls.end(),
                            [&](const Control& c) { return middleY(c) >= first.y + first.h; });
    // A first control of zero height fails its own test; without this step the loop would never
    // advance.
    if (end == begin) ++end;
    std::stable_sort(begin, end, [](const Control& a, const Control& b) {
      return a.stageArea.center().x < b.stageArea.center().x;
    });
    begin = end;
  }
}

}  // namespace gn
