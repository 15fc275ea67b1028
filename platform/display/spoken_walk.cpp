/*
 * Gathers the stage's controls with their spoken names, finds the screen's title and hashes the
 * tree's visible shape. The title and the hash both descend from the root first and then through
 * the overlays, bottom to top, passing over hidden or removed objects with all they hold. Nothing
 * is kept between calls, so a caller compares two fingerprints itself to notice a change.
 */
#include "display/spoken_walk.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "display/clip.h"
#include "display/stage.h"

namespace gn {
namespace {

// Each title found overwrites the one before, so a child's beats its clip's and a later sibling's
// beats an earlier one's; an empty title leaves `title` alone.
void findTitle(const DisplayObject& object, std::string& title) {
  if (!object.visible() || object.removed()) return;
  if (std::string own = object.screenTitle(); !own.empty()) title = std::move(own);
  if (const auto* clip = dynamic_cast<const Clip*>(&object)) {
    for (const DisplayObjectPtr& child : clip->children()) findTitle(*child, title);
  }
}

/// FNV-1a over the bytes of what is mixed in.
class Fingerprint {
 public:
  template <class T>
  void mix(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
      mix(reinterpret_cast<std::uintptr_t>(value));  // a part's identity: its address
    } else {
      unsigned char bytes[sizeof(T)];
      std::memcpy(bytes, &value, sizeof(T));
      for (const unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ULL;
    }
  }
  [[nodiscard]] std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ULL;
};

void mixShape(const DisplayObject& object, Fingerprint& print) {
  if (!object.visible() || object.removed()) return;
  print.mix(&object);
  print.mix(object.position());
  for (const Rect& r : object.hitAreas()) print.mix(r);
  const auto* clip = dynamic_cast<const Clip*>(&object);
  if (clip == nullptr) return;
  print.mix(clip->currentFrame());
  for (const DisplayObjectPtr& child : clip->children()) mixShape(*child, print);
  // Without this mark, a clip's last child moved out to stand right after the clip would hash the
  // same.
  print.mix(0);  // the end of this clip's children
}

}  // namespace

std::vector<SpokenItem> spokenWalk(Stage& stage) {
  std::vector<Control> controls = reachableControls(stage);
  sortInReadingOrder(controls);
  std::vector<SpokenItem> walk;
  walk.reserve(controls.size());
  // The area index goes along, so a part reachable in two places gives two items, each with its
  // own name.
  for (const Control& c : controls) walk.push_back({c, c.object->spoken(c.area)});
  return walk;
}

std::string screenTitleOf(Stage& stage) {
  std::string title;
  if (stage.root()) findTitle(*stage.root(), title);
  for (const DisplayObjectPtr& overlay : stage.overlays()) findTitle(*overlay, title);
  return title;
}

std::uint64_t treeFingerprint(const Stage& stage) {
  Fingerprint print;
  if (stage.root()) mixShape(*stage.root(), print);
  for (const DisplayObjectPtr& overlay : stage.overlays()) mixShape(*overlay, print);
  return print.value();
}

}  // namespace gn
