#pragma once
// The parts of the practice screen and the choices its buttons make.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/section_numbering.h"
#include "display/clip.h"
#include "display/clip_spec.h"
#include "practice/practice_choices.h"

namespace gn::content::practice {

/// One button of the choices screen: where it stands, what it says, what it chooses.
struct ChoiceButton {
  std::string_view name;
  /// Where it stands on this run's stage.
  std::function<Rect()> place;
  std::function<std::string(Language language)> label;
  std::function<void(PracticeChoices& choices)> apply;
  /// Whether the button shows a choice that is made; empty for the position's steppers.
  std::function<bool(const PracticeChoices& choices)> chosen;
};

/// Every button of the choices screen.
const std::vector<ChoiceButton>& choiceButtons();

/// The practice screen's class: its frames and parts.
const ClipSpec& practiceScreenSpec();

/// The clock of a running drill: a clip that plays and tells the screen of each display frame.
class PracticeClock : public Clip {
 public:
  PracticeClock();

 protected:
  void onFrameEntered(int frame) override;

 private:
  bool started_ = false;
};

}  // namespace gn::content::practice
