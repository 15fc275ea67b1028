/*
 * Turns text paths into display objects and back, and formats the console's answers about them.
 * Lookups try the stage's root tree first and fall back to the overlays, walking one segment at a
 * time. Searching by class, building paths and listing children share one function for naming
 * kinds, so their spellings agree. Results are plain pointers into trees whose children are held
 * by shared pointers, so they do not keep an object alive.
 */
#include "console/object_path.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "display/button.h"
#include "display/text_field.h"

namespace gn::console {
namespace {

// Tests a child before its descendants, and its whole subtree before the next sibling. The
// starting clip itself is not tested.
DisplayObject* firstOfClass(const Clip& clip, std::string_view className) {
  for (const DisplayObjectPtr& child : clip.children()) {
    if (kindName(*child) == className) return child.get();
    if (Clip* inner = child->asClip()) {
      if (DisplayObject* found = firstOfClass(*inner, className)) return found;
    }
  }
  return nullptr;
}

// Whole numbers as such ("148"), others with at most two decimals ("74.5").
std::string number(float value) {
  const double rounded = std::round(static_cast<double>(value) * 100) / 100;
  std::ostringstream out;
  // For example, -0.001 rounds to -0.0, which equals 0 and is replaced.
  out << (rounded == 0 ? 0.0 : rounded);  // no "-0"
  return out.str();
}

// An empty segment matches nothing, so "a//b" and "a/" both fail.
DisplayObject* step(Clip& clip, std::string_view segment) {
  if (segment.empty()) return nullptr;
  if (segment.front() == '@') {
    const std::string_view className = segment.substr(1);
    return className.empty() ? nullptr : firstOfClass(clip, className);
  }
  return clip.child(segment);
}

}  // namespace

DisplayObject* findByPath(Clip& start, std::string_view path) {
  DisplayObject* at = &start;
  if (path.empty()) return at;
  while (true) {
    Clip* clip = at->asClip();
    if (clip == nullptr) return nullptr;  // only clips have children
    // For "panel/@Button" slash is 5: "panel" is looked up, then "@Button" remains. Without a
    // slash, substr takes the whole rest. A segment's first match is final, with no return to
    // other candidates.
    const std::size_t slash = path.find('/');
    at = step(*clip, path.substr(0, slash));
    if (at == nullptr) return nullptr;
    if (slash == std::string_view::npos) return at;
    path.remove_prefix(slash + 1);
  }
}

DisplayObject* findOnStage(Stage& stage, std::string_view path) {
  if (stage.root() == nullptr) return nullptr;
  if (DisplayObject* found = findByPath(*stage.root(), path)) return found;
  if (path.empty()) return nullptr;
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::vector<DisplayObjectPtr>& overlays = stage.overlays();
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
    DisplayObject& overlay = **it;
    const bool named = overlay.name().empty() ? first == "@" + kindName(overlay) : first == overlay.name();
    if (!named) continue;
    if (slash == std::string_view::npos) return &overlay;
    if (Clip* clip = overlay.asClip()) {
      // A failure here moves on to the next lower overlay of the same name.
      if (DisplayObject* found = findByPath(*clip, path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

std::string pathOf(const Clip& start, const DisplayObject& object) {
  std::string path;
  // Climbs through the parents, putting each segment in front; the start itself gives an empty
  // path.
  for (const DisplayObject* o = &object; o != nullptr && o != &start; o = o->parent()) {
    const std::string segment = o->name().empty() ? "@" + kindName(*o) : o->name();
    path = path.empty() ? segment : segment + "/" + path;
  }
  return path;
}

std::string kindName(const DisplayObject& object) {
  if (dynamic_cast<const Button*>(&object) != nullptr) return "Button";
  if (dynamic_cast<const TextField*>(&object) != nullptr) return "TextField";
  if (const auto* clip = dynamic_cast<const Clip*>(&object)) {
    return clip->className().empty() ? "Clip" : clip->className();
  }
  return "DisplayObject";
}

std::string describeChildren(const Clip& clip) {
  std::string answer;
  for (const DisplayObjectPtr& child : clip.children()) {
    if (!answer.empty()) answer += ' ';
    answer += child->name().empty() ? "-" : child->name();
    answer += ':';
    answer += kindName(*child);
  }
  return answer;
}

// Hit areas are local, so an area at 10,5 of an object at 100,50 is reported at "110 55".
std::string describeBounds(const DisplayObject& object) {
  const Point origin = object.stagePosition();
  std::string answer;
  for (const Rect& r : object.hitAreas()) {
    if (!answer.empty()) answer += "; ";
    answer += number(origin.x + r.x) + ' ' + number(origin.y + r.y) + ' ' + number(r.w) + ' ' + number(r.h);
  }
  return answer;
}

}  // namespace gn::console
