#pragma once
// "Continue": while the learner keeps their progress, the home screen offers the section they
// last had open (its track and language, remembered by the store), one tap away. An overlay
// of the stage beside "My progress", outside the lessons' clips; it also tells the store
// which section is on show.

#include <memory>

#include "display/button.h"
#include "display/clip.h"
#include "display/stage.h"

namespace gn::content::progress_screen {

class ProgressScreen;

/// Where the control stands on the wide stage: on the home screen's foot, left of "My progress".
inline constexpr Rect kContinueControl{296, 634, 512, 64};
/// Where it stands on this run's stage.
[[nodiscard]] Rect continuePlace();

class ContinueControl : public Button {
 public:
  ContinueControl(std::weak_ptr<Clip> root, std::weak_ptr<ProgressScreen> screen);

  /// Whether it is on show: the home screen, progress kept, a section remembered.
  [[nodiscard]] bool shows() const;
  /// Opens the section remembered.
  void resume();

  DisplayObject* hitTest(Point local) override;

 protected:
  void onDraw(Canvas& canvas) override;
  void onStageShapeChanged() override { follow(); }

 private:
  /// Stands where this run's stage puts it.
  void follow();

  std::weak_ptr<Clip> root_;
  std::weak_ptr<ProgressScreen> screen_;
};

/// The lessons' root entered `frame`: a section's frame is remembered as the last one shown.
void rememberFrame(int frame);

}  // namespace gn::content::progress_screen
