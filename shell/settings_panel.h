#pragma once
// The settings, drawn by the shell over everything: a small control beside its Exit control,
// and the panel it opens with three switches, "Listen to my guitar", "Left-handed neck" and
// "Keep my progress on this device", and "Delete my progress", in the language of the
// section on show. Turning keeping off, or deleting, first asks whether to delete what is
// stored. Both are overlays of the stage, so no clip's parts change.

#include <memory>
#include <string_view>

#include "display/button.h"
#include "display/clip.h"
#include "display/stage.h"

namespace gn::shell {

struct SettingsWords;

/// Where the settings control stands: right of the Exit control, the same height, clear of
/// the banner that a section shows centred at the top.
inline constexpr Rect kSettingsControl{96, 8, 64, 64};
/// The panel's card and its controls, in stage coordinates.
inline constexpr Rect kSettingsCard{300, 40, 680, 640};
inline constexpr Rect kListenSwitch{332, 136, 616, 88};
inline constexpr Rect kHandSwitch{332, 236, 616, 88};
inline constexpr Rect kKeepSwitch{332, 336, 616, 88};
inline constexpr Rect kDeleteProgress{332, 436, 616, 64};
/// Where the panel says why progress cannot be kept, or that a damaged store was set aside.
inline constexpr Rect kProgressNote{332, 508, 616, 76};
inline constexpr Rect kPanelClose{900, 56, 64, 64};
inline constexpr Rect kPanelDone{520, 596, 240, 64};
/// The question asked before anything stored is deleted, over the panel's switches.
inline constexpr Rect kQuestionCard{340, 190, 600, 330};
inline constexpr Rect kConfirmDelete{372, 420, 260, 72};
inline constexpr Rect kKeepStored{648, 420, 260, 72};

class SettingsPanel : public Clip {
 public:
  /// Adds the settings control to `stage` (above the tree; adverts shown later go above it).
  static void addTo(Stage& stage);

  explicit SettingsPanel(Stage& stage);

  void open();
  void close();
  [[nodiscard]] bool isOpen() const { return visible(); }

  /// What the panel is asking before it deletes what is stored.
  enum class Question { None, StopKeeping, Delete };
  [[nodiscard]] Question question() const { return question_; }

 protected:
  void onDraw(Canvas& canvas) override;

 private:
  void ask(Question question);
  void answer(bool deleteStored);
  void drawQuestion(Canvas& canvas, const SettingsWords& words);

  Stage& stage_;
  Question question_ = Question::None;
};

}  // namespace gn::shell
