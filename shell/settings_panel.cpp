/*
 * Puts a cog button and a hidden modal panel on the stage, and turns taps on the panel into
 * changed run settings. addTo creates both; tapping the cog calls open, which builds the panel's
 * buttons the first time and shows it. Those buttons are transparent tap areas over shapes that
 * onDraw paints, and both sides take their rectangles from the same constants. The panel keeps no
 * copy of the settings: onDraw reads them at each draw.
 */
#include "settings_panel.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "listen/hearing.h"
#include "settings/run_settings.h"
#include "settings/shows_language.h"
#include "settings_words.h"
#include "shell_root.h"

namespace gn::shell {
namespace {

constexpr Color kVeil{10, 14, 18, 150};
constexpr Color kCard{250, 247, 240};
constexpr Color kInk{35, 35, 50};
constexpr Color kMuted{110, 100, 95};
constexpr Color kWarning{170, 60, 30};
constexpr Color kRow{238, 232, 220};
constexpr Color kOn{46, 140, 87};
constexpr Color kOff{170, 170, 178};
constexpr Color kControl{48, 48, 56};
constexpr Color kControlInk{230, 230, 235};

const ClipSpec& panelSpec() {
  static const ClipSpec spec{"SettingsPanel", 1, {}, {}};
  return spec;
}

// A cog: a ring with eight teeth and a hole, drawn with shapes so that it needs no glyph.
void drawCog(Canvas& canvas, Point centre, float radius, Color ink, Color ground) {
  // Each tooth is a whole spoke from the centre, one every 45 degrees. The body drawn next hides
  // the inner part: at radius 15 it reaches 11.7, leaving about 3.3 of each spoke showing.
  for (int tooth = 0; tooth < 8; ++tooth) {
    const double angle = tooth * std::numbers::pi / 4;
    const Point out{centre.x + radius * static_cast<float>(std::cos(angle)),
                    centre.y + radius * static_cast<float>(std::sin(angle))};
    canvas.line(centre, out, ink, radius * 0.42F);
  }
  const float body = radius * 0.78F;
  canvas.fillEllipse({centre.x - body, centre.y - body, 2 * body, 2 * body}, ink);
  // The hole is painted, not cut out, so ground must be the colour already behind the cog, and it
  // comes last to cover the spokes where they meet.
  const float hole = radius * 0.34F;
  canvas.fillEllipse({centre.x - hole, centre.y - hole, 2 * hole, 2 * hole}, ground);
}

void drawControl(Canvas& canvas, const DisplayObject& control) {
  const Rect r{0, 0, control.hitArea().w, control.hitArea().h};
  canvas.fillRoundedRect(r, 28, kControl);
  drawCog(canvas, r.center(), 15, kControlInk, kControl);
}

void drawSwitchRow(Canvas& canvas, Rect row, std::string_view label, std::string_view note, bool on) {
  canvas.fillRoundedRect(row, 18, kRow);
  // Keeps the right-hand 140 units free for the switch: the track starts 120 from the row's edge
  // and is 96 wide, which leaves 20 before it and 24 after it.
  const float textRight = row.x + row.w - 140;
  const TextStyle labelStyle{.size = 30, .color = kInk, .font = Font::SansBold, .align = Align::Left};
  if (note.empty()) {
    canvas.textInBox(label, {row.x + 24, row.y, textRight - row.x - 24, row.h}, labelStyle);
  } else {
    canvas.textInBox(label, {row.x + 24, row.y + 6, textRight - row.x - 24, row.h / 2}, labelStyle);
    const TextStyle noteStyle{.size = 20, .color = kWarning, .font = Font::Sans, .align = Align::Left};
    canvas.textInBox(note, {row.x + 24, row.y + row.h / 2, textRight - row.x - 24, row.h / 2 - 6}, noteStyle);
  }
  const Rect track{row.x + row.w - 120, row.y + (row.h - 48) / 2, 96, 48};
  canvas.fillRoundedRect(track, 24, on ? kOn : kOff);
  // The knob is 40 wide and keeps 4 from either end of the track: when on, it spans 52 to 92 of
  // the 96 units, when off, 4 to 44.
  const float knobX = on ? track.x + track.w - 44 : track.x + 4;
  canvas.fillEllipse({knobX, track.y + 4, 40, 40}, {255, 255, 255});
}

// The area is split in two: its size becomes the button's own rectangle at 0, 0 and its corner the
// button's position. The button has no label and is transparent, so its look must come from
// artwork or from the panel's onDraw.
std::shared_ptr<Button> makeButton(Rect area, std::string name) {
  auto button = std::make_shared<Button>("", Rect{0, 0, area.w, area.h});
  button->setName(std::move(name));
  button->setPosition({area.x, area.y});
  button->look().transparent = true;
  return button;
}

}  // namespace

void SettingsPanel::addTo(Stage& stage) {
  for (const DisplayObjectPtr& overlay : stage.overlays()) {
    if (dynamic_cast<const SettingsPanel*>(overlay.get()) != nullptr) return;  // one per stage
  }
  auto panel = Clip::create<SettingsPanel>(stage);
  auto control = makeButton(kSettingsControl, "settings");
  control->setArtwork(drawControl);
  // The callback holds the panel weakly, so the button does not keep it alive, and a tap after the
  // panel is gone does nothing.
  control->onTap({panel.get(), "openSettings"}, [weak = std::weak_ptr<SettingsPanel>(panel)] {
    if (const auto p = weak.lock()) p->open();
  });
  // The control goes in before the panel, so that the open panel lies above it.
  stage.addOverlay(control);
  stage.addOverlay(panel);
}

SettingsPanel::SettingsPanel(Stage& stage) : Clip(panelSpec()), stage_(stage) {
  setName("settings_panel");
  setVisible(false);
  // Modal: a tap anywhere beside the card closes the panel, and reaches nothing below it.
  setHitArea({0, 0, kStageWidth, kStageHeight});
  setBackdrop(true);
  // Without a tap point the panel stays open, as it does for a tap on the card between the
  // buttons.
  onTap({this, "closeOutside"}, [this] {
    const std::optional<Point> at = stage_.tapPoint();
    if (at && !kSettingsCard.contains(*at)) close();
  });
  stop();
}

void SettingsPanel::open() {
  // The buttons are built on the first opening only. close hides the panel and keeps them, so
  // opening it again adds no duplicates.
  if (children().empty()) {
    auto listen = makeButton(kListenSwitch, "listen");
    // Asks for the opposite of the state in force. If listening stays off, the switch is drawn
    // off, with a note when a reason is given.
    listen->onTap({this, "listenSwitch"}, [] { listen::setListening(!run_settings::listening()); });
    auto hand = makeButton(kHandSwitch, "left_handed");
    hand->onTap({this, "handSwitch"}, [] { run_settings::setLeftHanded(!run_settings::leftHanded()); });
    auto closer = makeButton(kPanelClose, "close");
    closer->onTap({this, "closeButton"}, [this] { close(); });
    closer->setBackControl(true);  // Esc closes the panel
    auto done = makeButton(kPanelDone, "done");
    done->onTap({this, "closeButton"}, [this] { close(); });
    for (const auto& part : {listen, hand, closer, done}) addChild(part);
  }
  setVisible(true);
  // shared_from_this needs a shared_ptr that already owns the panel, as the one made in addTo
  // does; it cannot be called from the constructor.
  stage_.addOverlay(shared_from_this());  // above whatever was shown since
}

void SettingsPanel::close() { setVisible(false); }

// Follows the stage's root to the shell, its loader and the loaded content. A missing link, or
// content that does not tell its language, gives "en".
std::string_view SettingsPanel::language() const {
  const auto* shell = dynamic_cast<const ShellRoot*>(stage_.root().get());
  const Loader* loader = shell != nullptr ? shell->loader() : nullptr;
  const auto* lessons =
      loader != nullptr ? dynamic_cast<const run_settings::ShowsLanguage*>(loader->content()) : nullptr;
  return lessons != nullptr ? lessons->languageShown() : "en";
}

void SettingsPanel::onDraw(Canvas& canvas) {
  const SettingsWords& words = settingsWords(language());
  // Later shapes cover earlier ones, so the veil comes before the card and the card before what
  // stands on it.
  canvas.fillRect({0, 0, kStageWidth, kStageHeight}, kVeil);
  const Rect card = kSettingsCard;
  canvas.fillRoundedRect(card, 24, kCard);
  drawCog(canvas, {card.x + 56, card.y + 56}, 18, kMuted, kCard);
  canvas.textInBox(words.title, {card.x + 90, card.y + 20, card.w - 200, 72},
                   {.size = 36, .color = kInk, .font = Font::SansBold, .align = Align::Left});
  const Rect closer = kPanelClose;
  canvas.fillRoundedRect(closer, 16, kRow);
  canvas.textInBox("\u2715", closer, {.size = 32, .color = kInk, .font = Font::Sans, .align = Align::Center});

  std::string_view note;
  const std::string& why = run_settings::listeningUnavailable();
  // The reason is sorted by how its text begins: one starting with "no microphone" gets that
  // wording, and any other counts as refused. Rewording the reason where it is set would change
  // the note shown here. With no reason the note stays empty and the label fills the row's height.
  if (!why.empty()) note = why.starts_with("no microphone") ? words.noMicrophone : words.microphoneRefused;
  drawSwitchRow(canvas, kListenSwitch, words.listen, note, run_settings::listening());
  drawSwitchRow(canvas, kHandSwitch, words.leftHanded, {}, run_settings::leftHanded());
  canvas.fillRoundedRect(kPanelDone, 18, kControl);
  canvas.textInBox(words.close, kPanelDone,
                   {.size = 26, .color = kControlInk, .font = Font::SansBold, .align = Align::Center});
}

}  // namespace gn::shell
