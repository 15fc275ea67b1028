#pragma once
// The settings for the run, drawn by the shell over everything: a small control beside its
// Exit control, and the panel it opens with two switches, "Listen to my guitar" and
// "Left-handed neck", in the language of the section on show. Both are overlays of the stage,
// so no clip's parts change.

#include <memory>
#include <string_view>

#include "display/button.h"
#include "display/clip.h"
#include "display/stage.h"

namespace gn::shell {

/// Where the settings control stands: right of the Exit control, the same height, clear of
/// the banner that a section shows centred at the top.
inline constexpr Rect kSettingsControl{96, 8, 64, 64};
/// The panel's card and its controls, in stage coordinates.
inline constexpr Rect kSettingsCard{320, 140, 640, 440};
inline constexpr Rect kListenSwitch{352, 260, 576, 96};
inline constexpr Rect kHandSwitch{352, 380, 576, 96};
inline constexpr Rect kPanelClose{880, 156, 64, 64};
inline constexpr Rect kPanelDone{520, 496, 240, 64};

class SettingsPanel : public Clip {
 public:
  /// Adds the settings control to `stage` (above the tree; adverts shown later go above it).
  static void addTo(Stage& stage);

  explicit SettingsPanel(Stage& stage);

  void open();
  void close();
  [[nodiscard]] bool isOpen() const { return visible(); }

 protected:
  void onDraw(Canvas& canvas) override;

 private:
  /// The ISO code of the language on show: the loaded lessons' section, else English.
  [[nodiscard]] std::string_view language() const;

  Stage& stage_;
};

}  // namespace gn::shell
