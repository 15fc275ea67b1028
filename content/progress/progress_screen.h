#pragma once
// "My progress": a page over everything, opened from the home screen and from each section
// by a control of its own, that shows what the stored answers add up to. Both are overlays
// of the stage, outside the lessons' clips, so no clip's parts change; the lessons' root
// adds them when the module is loaded and takes them away when it leaves.

#include <memory>
#include <string>

#include "common/section_numbering.h"
#include "display/button.h"
#include "display/clip.h"
#include "display/stage.h"
#include "store/progress_view.h"

namespace gn::content::progress_screen {

/// The page's "✕" and "Export", at the top right of the stage.
[[nodiscard]] Rect screenClose();
[[nodiscard]] Rect screenExport();

class ProgressScreen : public Clip {
 public:
  ProgressScreen();

  /// Adds up what is stored and shows it in `language`, above everything shown so far.
  void open(Stage& stage, Language language);
  void close();
  [[nodiscard]] bool isOpen() const { return visible(); }
  [[nodiscard]] const progress::ProgressView& shown() const { return view_; }
  /// Writes every answer as CSV (beside the store, or as the page's download) and says
  /// where on the page; the control "Export" does this.
  void exportAnswers();
  /// What the page says of the last export since it opened, empty before one.
  [[nodiscard]] const std::string& exportNote() const { return exportNote_; }

 protected:
  void onDraw(Canvas& canvas) override;
  /// A phone turned: the page covers the new stage, its controls at their places there.
  void onStageShapeChanged() override;

 private:
  /// Covers the stage and puts the controls where the stage's shape now has them.
  void place();
  progress::ProgressView view_;
  Language language_ = Language::English;
  bool keeping_ = false;
  std::shared_ptr<DisplayObject> closer_;
  std::shared_ptr<Button> export_;
  std::string exportNote_;
  bool exportFailed_ = false;
};

/// Draws the page of `view` in `language` (what the screen paints; for the benchmark too).
void drawProgressPage(Canvas& canvas, const progress::ProgressView& view, Language language, bool keeping,
                      bool leftHanded, std::string_view exportNote = {}, bool exportFailed = false);

/// Adds the control and the page for the lessons whose root is `root` (held weakly).
void addTo(Stage& stage, const ClipPtr& root);
/// Takes them away again (the lessons are leaving).
void removeFrom(Stage& stage);

}  // namespace gn::content::progress_screen
