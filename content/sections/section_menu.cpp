#include "sections/section_menu.h"

#include <memory>
#include <vector>

#include "display/clip_registry.h"

namespace gn::content {
namespace {

// Created by name the menu holds nothing; the section layout gives each section's menu its
// lesson clips.
const ClipSpec& emptyMenuSpec() {
  static const ClipSpec spec{kSectionMenuClass, 2, {}, {}};
  return spec;
}

struct Registration {
  ClipClassSet classes;
  Registration() {
    classes.add(kSectionMenuClass, [] { return Clip::create<SectionMenu>(emptyMenuSpec()); });
  }
};
const Registration registration;

}  // namespace

SectionMenu::SectionMenu(const ClipSpec& spec) : Clip(spec) {
  frameAction(1, [this] {
    stop();
    wireChildren();
  });
  if (totalFrames() >= 2) frameAction(2, [this] { wireChildren(); });
}

void SectionMenu::wireChildren() {
  // The list is copied: nothing here changes it, but handlers may later.
  const std::vector<DisplayObjectPtr> present = children();
  const std::weak_ptr<DisplayObject> weakMenu = weak_from_this();
  for (const DisplayObjectPtr& child : present) {
    std::weak_ptr<DisplayObject> weakChild = child;
    child->onTap({this, "bringToFrontHandler"}, [weakMenu, weakChild] {
      // The handler sits on the menu's direct child, so a tap anywhere inside it lands here
      // after the handlers of the inner parts have run.
      const DisplayObjectPtr menu = weakMenu.lock();
      const DisplayObjectPtr tapped = weakChild.lock();
      if (menu && tapped && tapped->parent() == menu.get()) menu->asClip()->addChild(tapped);
    });
  }
}

}  // namespace gn::content
