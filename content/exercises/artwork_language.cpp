/*
 * Climbs from the object's parent to the nearest ContentRoot that is a module root, whose current
 * frame gives the section and so the language.
 */
#include "exercises/artwork_language.h"

#include "display/clip.h"

namespace gn::content::exercises {

Language artworkLanguage(const DisplayObject& object) {
  for (Clip* clip = object.parent(); clip != nullptr; clip = clip->parent()) {
    if (clip->isModuleRoot() && clip->className() == "ContentRoot") {
      const auto section = sectionOfFrame(clip->currentFrame());
      return section ? section->language : Language::ING;
    }
  }
  return Language::ING;
}

}  // namespace gn::content::exercises
