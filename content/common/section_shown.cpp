/*
 * Finds which language and track an object's picture should use by walking up its parents to the
 * ContentRoot module and reading that clip's current frame.
 */
#include "common/section_shown.h"

#include <optional>

#include "display/clip.h"

namespace gn::content {
namespace {

// The frame is read at each call, so the answer follows ContentRoot as it moves: frame 13 gives
// Spanish in ZoomTab, frames 1 to 4 nothing.
std::optional<Section> sectionShown(const DisplayObject& object) {
  for (Clip* clip = object.parent(); clip != nullptr; clip = clip->parent()) {
    if (clip->isModuleRoot() && clip->className() == "ContentRoot")
      return sectionOfFrame(clip->currentFrame());
  }
  return std::nullopt;
}

}  // namespace

Language artworkLanguage(const DisplayObject& object) {
  const auto section = sectionShown(object);
  return section ? section->language : Language::English;
}

Section artworkSection(const DisplayObject& object) {
  return sectionShown(object).value_or(Section{.language = Language::English, .track = Track::Zoom});
}

Track artworkTrack(const DisplayObject& object) {
  const auto section = sectionShown(object);
  return section ? section->track : Track::Zoom;
}

}  // namespace gn::content
