#pragma once
// An exercise launcher: a full-stage lesson clip whose button `btn_notas_jalar` opens a
// fresh exercise screen as its topmost child and puts its section in focus; when the
// screen is closed it returns the section (plain or with interstitial) and resets itself.
//
// Frames: 1 idle (wired); 5 open, intro; 6 open, questions; 10 closing.

#include "display/clip.h"
#include "exercises/launcher_table.h"

namespace gn::content::exercises {

class ExerciseLauncher : public Clip {
 public:
  static constexpr int kFrameCount = 10;
  static constexpr int kIdleFrame = 1;
  static constexpr int kOpenFrame = 5;
  static constexpr int kClosingFrame = 10;

  explicit ExerciseLauncher(const LauncherRow& row);

  [[nodiscard]] const LauncherRow& row() const { return row_; }

 private:
  void openExercise();
  /// ContentRoot, or null while the launcher stands outside the content's tree.
  Clip* contentRoot();

  const LauncherRow& row_;
};

}  // namespace gn::content::exercises
