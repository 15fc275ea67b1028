#pragma once
// The section menu: a clip that holds a section's lesson clips and brings the one last
// tapped to the front, so that whatever it opened is drawn above its siblings.

#include "display/clip.h"

namespace gn::content {

inline constexpr const char* kSectionMenuClass = "CLIPMENUESP_4";

class SectionMenu : public Clip {
 public:
  /// `spec` lists the menu's children as parts on frames 1 and 2, bottom to top; it must
  /// outlive the menu (a static of the section layout). Its class name is the menu's.
  explicit SectionMenu(const ClipSpec& spec);

 private:
  /// Registers bring-to-front on every child held now; a child wired before keeps its one
  /// handler.
  void wireChildren();
};

}  // namespace gn::content
