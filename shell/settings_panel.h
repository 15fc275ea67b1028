#pragma once
// The settings, drawn by the shell over everything: a small control beside its Exit control,
// and the panel it opens with three switches, "Listen to my guitar", "Left-handed neck" and
// "Keep my progress on this device", and "Delete my progress", in the language of the
// section on show. Turning keeping off, or deleting, first asks whether to delete what is
// stored. Both are overlays of the stage, so no clip's parts change.

#include <array>
#include <memory>
#include <string_view>

#include "display/button.h"
#include "display/clip.h"
#include "display/stage.h"
#include "display/stage_shape.h"

namespace gn::shell {

struct SettingsWords;

/// Where the settings control stands: right of the Exit control, the same height, clear of
/// the banner that a section shows centred at the top, 6 px from the Exit control (4.8 CSS
/// px on a tablet).
inline constexpr Rect kSettingsControl{96, 8, 64, 64};
/// Where it stands on this run's stage: on a phone's, 10 px from the Exit control, which is
/// 7.2 CSS px there.
inline Rect settingsControl() {
  return stageShape() == StageShape::Wide ? kSettingsControl : Rect{100, 8, 64, 64};
}
/// The panel's card and its controls, in stage coordinates, for one shape of stage.
struct PanelLayout {
  Rect card, listenSwitch, handSwitch, keepSwitch, deleteProgress;
  /// Where the panel says why progress cannot be kept, or that a damaged store was set aside.
  Rect progressNote;
  Rect close, done;
  /// The question asked before anything stored is deleted, over the panel's switches.
  Rect questionCard, confirmDelete, keepStored;
};

// A phone held sideways, 1170 × 540: the switches closer, "Close" beside "Delete".
inline constexpr PanelLayout kSidewaysPanel{{245, 14, 680, 512}, {277, 96, 616, 82},  {277, 184, 616, 82},
                                            {277, 272, 616, 82}, {277, 362, 396, 64}, {277, 432, 616, 76},
                                            {845, 26, 64, 64},   {685, 362, 208, 64}, {285, 105, 600, 330},
                                            {317, 335, 260, 72}, {593, 335, 260, 72}};

inline constexpr std::array<PanelLayout, 3> kPanelLayouts{{
    {{300, 40, 680, 640},
     {332, 136, 616, 88},
     {332, 236, 616, 88},
     {332, 336, 616, 88},
     {332, 436, 616, 64},
     {332, 508, 616, 76},
     {900, 56, 64, 64},
     {520, 596, 240, 64},
     {340, 190, 600, 330},
     {372, 420, 260, 72},
     {648, 420, 260, 72}},
    kSidewaysPanel,
    // A phone held upright, 540 × 1170: the card down the stage, its switches as wide as it.
    {{8, 100, 524, 820},
     {24, 196, 492, 116},
     {24, 320, 492, 116},
     {24, 444, 492, 116},
     {24, 580, 492, 72},
     {24, 664, 492, 150},
     {452, 116, 64, 64},
     {146, 824, 248, 72},
     {40, 360, 460, 340},
     {60, 580, 204, 80},
     {276, 580, 204, 80}},
}};

/// The panel's layout on this run's stage.
inline const PanelLayout& panelLayout() { return forShape(kPanelLayouts); }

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
  /// A phone turned: the panel's parts take their places on the new stage, open or not, the
  /// question asked kept.
  void onStageShapeChanged() override;

 private:
  /// Puts the panel's parts where this run's stage has them.
  void placeParts();
  void ask(Question question);
  void answer(bool deleteStored);
  void drawQuestion(Canvas& canvas, const SettingsWords& words);

  Stage& stage_;
  Question question_ = Question::None;
  bool offerDelete_ = false;  ///< something is stored to delete, as of the last change here
};

}  // namespace gn::shell
