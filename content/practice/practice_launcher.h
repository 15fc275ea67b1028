#pragma once
// The section's "Practice" control: a clip over the section's lesson clips whose button
// `btn_practice` opens a fresh practice screen as its child and puts the section in focus
// (banner hidden); when the screen is closed it returns the section (plain return) and
// resets itself. The button shows only while no page of the section covers its place.
//
// Frames: 1 idle (wired); 2 open; 3 closing.

#include "common/section_numbering.h"
#include "display/clip.h"
#include "display/clip_spec.h"

namespace gn::content::practice {

class PracticeLauncher : public Clip {
 public:
  static constexpr std::string_view kClassName = "PracticeLauncher";
  static constexpr int kIdleFrame = 1;
  static constexpr int kOpenFrame = 2;
  static constexpr int kClosingFrame = 3;

  explicit PracticeLauncher(Section section);

  [[nodiscard]] Section section() const { return section_; }

  [[nodiscard]] DisplayObject* hitTest(Point local) override;

 protected:
  void drawChildren(Canvas& canvas) override;

 private:
  void open();
  /// Whether a full-screen page of a clip below this one lies over the button's place.
  [[nodiscard]] bool covered() const;

  Section section_;
};

/// The part that puts the launcher on a section's frames (`first` to `last`).
PartSpec practiceLauncherPart(Section section, int first, int last);

}  // namespace gn::content::practice
