/*
 * Draws a modal settings card over the stage and handles the taps on it. addTo() puts a cog
 * control and the hidden panel on the stage, and a tap on the cog opens the panel. The buttons
 * inside are transparent: they supply tap areas and spoken names, while onDraw() paints what is
 * seen in their place, both from panelLayout(). Switch states are not stored here but read from
 * run_settings and progress at each draw. The question being asked is kept in question_; open(),
 * close() and answer() all go through ask(), which matches the buttons to it.
 */
#include "settings_panel.h"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>

#include "display/stage_shape.h"
#include "listen/hearing.h"
#include "settings/run_settings.h"
#include "settings_words.h"
#include "store/progress.h"
#include "switch_row.h"
#include "wrapped_text.h"

namespace gn::shell {
namespace {

constexpr Color kVeil{10, 14, 18, 150};
constexpr Color kCard{250, 247, 240};
constexpr Color kInk{35, 35, 50};
constexpr Color kMuted{110, 100, 95};
constexpr Color kWarning{170, 60, 30};
constexpr Color kRow{238, 232, 220};
constexpr Color kControl{48, 48, 56};
constexpr Color kControlInk{230, 230, 235};

// Built on the first call and kept for the rest of the run, so the reference never dangles.
const ClipSpec& panelSpec() {
  static const ClipSpec spec{"SettingsPanel", 1, {}, {}};
  return spec;
}

// A cog: a ring with eight teeth and a hole, drawn with shapes so that it needs no glyph.
void drawCog(Canvas& canvas, Point centre, float radius, Color ink, Color ground) {
  // The teeth stand 45 degrees apart, each a thick line from the centre to the rim. The disc drawn
  // next covers their inner ends: at radius 18 it reaches 14.04, so about 4 units of each tooth
  // show.
  for (int tooth = 0; tooth < 8; ++tooth) {
    const double angle = tooth * std::numbers::pi / 4;
    const Point out{centre.x + radius * static_cast<float>(std::cos(angle)),
                    centre.y + radius * static_cast<float>(std::sin(angle))};
    canvas.line(centre, out, ink, radius * 0.42F);
  }
  const float body = radius * 0.78F;
  canvas.fillEllipse({centre.x - body, centre.y - body, 2 * body, 2 * body}, ink);
  // The hole is painted, not cut out, so `ground` must be the colour that lies behind the cog.
  const float hole = radius * 0.34F;
  canvas.fillEllipse({centre.x - hole, centre.y - hole, 2 * hole, 2 * hole}, ground);
}

// Draws in the control's own coordinates, from its hit area, so the picture and the place that
// takes taps keep the same size.
void drawControl(Canvas& canvas, const DisplayObject& control) {
  const Rect r{0, 0, control.hitArea().w, control.hitArea().h};
  canvas.fillRoundedRect(r, 28, kControl);
  drawCog(canvas, r.center(), 15, kControlInk, kControl);
}

// Replaces the first "{}" only; a pattern without one comes back unchanged, and braces inside
// `value` are left alone.
std::string filledIn(std::string_view pattern, std::string_view value) {
  std::string text(pattern);
  if (const std::size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

/// What a screen reader calls a control of the panel: `name` of the words on show, or the
/// switch with that label and its state.
template <class Words>
void speak(Button& button, const Stage& stage, Words words) {
  // The function is stored in the button and holds the stage by reference, so the stage must
  // outlive the button. The language is looked up at each call, which lets the spoken name follow
  // a change of section.
  button.setSpokenName([&stage, words](const DisplayObject&, std::size_t) {
    return words(settingsWords(languageOnShow(stage)));
  });
}

// The control that opens the panel, where this run's stage has it whenever the stage's
// shape changes (a phone turned, a window resized).
class SettingsControl : public Button {
 public:
  SettingsControl() : Button("", {0, 0, settingsControl().w, settingsControl().h}) {
    setName("settings");
    look().transparent = true;
    follow();
  }
  // Catches up with the stage's shape first, so that the test uses the current hit area even if
  // nothing has been drawn since the change.
  [[nodiscard]] DisplayObject* hitTest(Point local) override {
    follow();
    return Button::hitTest(local);
  }

 protected:
  void onDraw(Canvas& canvas) override {
    follow();
    Button::onDraw(canvas);
  }
  void onStageShapeChanged() override { follow(); }

 private:
  // Called from every draw and hit test, so it returns at once unless the shape's revision has
  // moved on.
  void follow() {
    if (placedFor_ == stageShapeRevision()) return;
    placedFor_ = stageShapeRevision();
    const Rect place = settingsControl();
    setPosition({place.x, place.y});
    setHitArea({0, 0, place.w, place.h});
  }
  // Starts at -1 so that the constructor's follow() takes the first revision for a new one.
  long placedFor_ = -1;
};

// The position carries the place and the hit area starts at 0,0, as placeParts() sets them later.
// The name is the key by which placeParts() and ask() find the button.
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
  auto control = std::make_shared<SettingsControl>();
  control->setArtwork(drawControl);
  speak(*control, stage, [](const SettingsWords& w) { return SpokenControl{.name = std::string(w.title)}; });
  // The weak pointer keeps the control from holding the panel alive; once the panel is gone, a tap
  // does nothing.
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
  setHitArea(stageRect());
  setBackdrop(true);
  setScreenTitle([this] { return std::string(settingsWords(languageOnShow(stage_)).title); });
  // A tap without a point is ignored. A tap beside the card while a question is asked also closes
  // the panel, which leaves the question unanswered: nothing is deleted and keeping goes on.
  onTap({this, "closeOutside"}, [this] {
    const std::optional<Point> at = stage_.tapPoint();
    if (at && !panelLayout().card.contains(*at)) close();
  });
  stop();
}

// The buttons are made at the first opening and reused afterwards. Their handlers capture `this`
// plainly, since the buttons are the panel's own children.
void SettingsPanel::open() {
  if (children().empty()) {
    auto listen = makeButton(panelLayout().listenSwitch, "listen");
    listen->onTap({this, "listenSwitch"}, [] { listen::setListening(!run_settings::listening()); });
    auto hand = makeButton(panelLayout().handSwitch, "left_handed");
    hand->onTap({this, "handSwitch"}, [] { run_settings::setLeftHanded(!run_settings::leftHanded()); });
    auto closer = makeButton(panelLayout().close, "close");
    closer->onTap({this, "closeButton"}, [this] { close(); });
    closer->setBackControl(true);  // Esc closes the panel
    auto done = makeButton(panelLayout().done, "done");
    done->onTap({this, "closeButton"}, [this] { close(); });
    auto keep = makeButton(panelLayout().keepSwitch, "keep_progress");
    keep->onTap({this, "keepSwitch"}, [this] {
      // Switching on takes effect at once. Switching off only asks, and keeping goes on until
      // answer() is called.
      if (!progress::keeping()) {
        progress::startKeeping();
        ask(Question::None);  // a store taken up again may hold answers to delete
      } else {
        ask(Question::StopKeeping);
      }
    });
    auto erase = makeButton(panelLayout().deleteProgress, "delete_progress");
    erase->onTap({this, "deleteButton"}, [this] { ask(Question::Delete); });
    auto confirm = makeButton(panelLayout().confirmDelete, "confirm_delete");
    confirm->onTap({this, "confirmDelete"}, [this] { answer(true); });
    auto keepStored = makeButton(panelLayout().keepStored, "keep_stored");
    keepStored->onTap({this, "keepStored"}, [this] { answer(false); });
    // Makes the speaker for a plain button from a pointer to one field of SettingsWords, so the
    // word is picked from whichever language is on show when the name is asked for.
    const auto named = [](std::string_view SettingsWords::*word) {
      return [word](const SettingsWords& w) { return SpokenControl{.name = std::string(w.*word)}; };
    };
    speak(*listen, stage_, [](const SettingsWords& w) {
      // The reason why listening is unavailable joins the name, so a listener gets the note that
      // the row shows.
      std::string name(w.listen);
      if (const std::string_view note = listeningNote(w, run_settings::listeningUnavailable()); !note.empty())
        name += std::string(" \u2013 ") + std::string(note);
      return SpokenControl{.name = name, .isSwitch = true, .on = run_settings::listening()};
    });
    speak(*hand, stage_, [](const SettingsWords& w) {
      return SpokenControl{
          .name = std::string(w.leftHanded), .isSwitch = true, .on = run_settings::leftHanded()};
    });
    speak(*keep, stage_, [](const SettingsWords& w) {
      return SpokenControl{.name = std::string(w.keepProgress), .isSwitch = true, .on = progress::keeping()};
    });
    speak(*erase, stage_, named(&SettingsWords::deleteProgress));
    speak(*closer, stage_, named(&SettingsWords::close));
    speak(*done, stage_, named(&SettingsWords::close));
    speak(*confirm, stage_, named(&SettingsWords::yesDelete));
    speak(*keepStored, stage_, named(&SettingsWords::keepIt));
    for (const auto& part : {listen, hand, keep, erase, closer, done, confirm, keepStored}) addChild(part);
  }
  // Needed at each opening, not just the first, as the buttons may have been placed for another
  // shape.
  placeParts();
  // Comes before the panel is shown: it hides the two answer buttons and finds out afresh whether
  // anything is stored.
  ask(Question::None);
  setVisible(true);
  stage_.addOverlay(shared_from_this());  // above whatever was shown since
}

void SettingsPanel::onStageShapeChanged() { placeParts(); }

void SettingsPanel::placeParts() {
  // The parts stand where this run's stage puts them (a phone turned over has another).
  const PanelLayout& l = panelLayout();
  setHitArea(stageRect());
  // These names must equal those given in open(); a part whose name differs is passed over
  // silently and stays where it was.
  for (const auto& [name, place] : {std::pair{"listen", l.listenSwitch},
                                    {"left_handed", l.handSwitch},
                                    {"close", l.close},
                                    {"done", l.done},
                                    {"keep_progress", l.keepSwitch},
                                    {"delete_progress", l.deleteProgress},
                                    {"confirm_delete", l.confirmDelete},
                                    {"keep_stored", l.keepStored}}) {
    // Before the first opening there are no children, so a change of shape then sets only the
    // panel's hit area.
    if (DisplayObject* part = child(name)) {
      part->setPosition({place.x, place.y});
      part->setHitArea({0, 0, place.w, place.h});
    }
  }
}

// Drops a pending question without acting on it. The panel is only hidden: it stays an overlay and
// keeps its buttons for the next opening.
void SettingsPanel::close() {
  ask(Question::None);
  setVisible(false);
}

// While the question is asked only its two answers can be tapped.
void SettingsPanel::ask(Question question) {
  question_ = question;
  const bool asking = question != Question::None;
  for (const DisplayObjectPtr& part : children()) {
    const bool answers = part->name() == "confirm_delete" || part->name() == "keep_stored";
    // With a question, only the two answers satisfy the equality; without one, only the other
    // buttons do. "listen", for instance, gives false == false and is shown.
    part->setVisible(answers == asking);
  }
  // Nothing to delete, nothing offered.
  offerDelete_ = progress::anythingStored();
  // Must follow the loop, which has just made this button visible along with the other ordinary
  // ones.
  if (DisplayObject* erase = child("delete_progress")) erase->setVisible(!asking && offerDelete_);
}

// For StopKeeping both answers stop the keeping, and the answer decides only whether the stored
// progress goes too. For Delete, a no changes nothing. The question is read before ask() clears
// it, and ask() then checks the store again, so the delete button disappears once nothing is left.
void SettingsPanel::answer(bool deleteStored) {
  if (question_ == Question::StopKeeping) progress::stopKeeping(deleteStored);
  if (question_ == Question::Delete && deleteStored) progress::deleteStored();
  ask(Question::None);
}

// Paints from back to front: veil, card, rows and buttons, then the question over them all. Since
// the states are read here, a switch handler has nothing to update in the panel.
void SettingsPanel::onDraw(Canvas& canvas) {
  const SettingsWords& words = settingsWords(languageOnShow(stage_));
  canvas.fillRect(stageRect(), kVeil);
  const Rect card = panelLayout().card;
  canvas.fillRoundedRect(card, 24, kCard);
  drawCog(canvas, {card.x + 56, card.y + 56}, 18, kMuted, kCard);
  canvas.textInBox(words.title, {card.x + 90, card.y + 20, card.w - 200, 72},
                   {.size = 36, .color = kInk, .font = Font::SansBold, .align = Align::Left});
  const Rect closer = panelLayout().close;
  canvas.fillRoundedRect(closer, 16, kRow);
  canvas.textInBox("\u2715", closer, {.size = 32, .color = kInk, .font = Font::Sans, .align = Align::Center});

  const std::string_view note = listeningNote(words, run_settings::listeningUnavailable());
  drawSwitchRow(canvas, panelLayout().listenSwitch, words.listen, note, run_settings::listening());
  drawSwitchRow(canvas, panelLayout().handSwitch, words.leftHanded, {}, run_settings::leftHanded());
  drawSwitchRow(canvas, panelLayout().keepSwitch, words.keepProgress, {}, progress::keeping());
  // The same flag decides whether the button can be tapped, so picture and tap area appear
  // together.
  if (offerDelete_) {
    canvas.fillRoundedRect(panelLayout().deleteProgress, 18, kRow);
    const TextStyle deleteStyle{
        .size = 26, .color = kWarning, .font = Font::SansBold, .align = Align::Center};
    canvas.textInBox(words.deleteProgress, panelLayout().deleteProgress, deleteStyle);
  }
  std::string progressNote;
  // There is room for one note, and the reason why progress cannot be kept goes before the one
  // about a store set aside.
  if (!progress::unavailable().empty()) {
    progressNote = filledIn(words.cannotKeep, progress::unavailable());
  } else if (!progress::setAsideAs().empty()) {
    // Shows the file's name without its folders: "/a/b.old" becomes "b.old".
    progressNote =
        filledIn(words.setAside, std::filesystem::path(progress::setAsideAs()).filename().string());
  }
  wrappedText(canvas, progressNote, panelLayout().progressNote,
              {.size = 20, .color = kWarning, .font = Font::Sans, .align = Align::Left});
  canvas.fillRoundedRect(panelLayout().done, 18, kControl);
  canvas.textInBox(words.close, panelLayout().done,
                   {.size = 26, .color = kControlInk, .font = Font::SansBold, .align = Align::Center});
  // Drawn last, so it covers the ordinary controls, which ask() has already hidden from taps.
  if (question_ != Question::None) drawQuestion(canvas, words);
}

void SettingsPanel::drawQuestion(Canvas& canvas, const SettingsWords& words) {
  // A second veil, with the card's own corner radius, dims the settings behind the question
  // without spilling past the card's edges.
  canvas.fillRoundedRect(panelLayout().card, 24, kVeil);
  const Rect card = panelLayout().questionCard;
  canvas.fillRoundedRect(card, 22, kCard);
  // Called only while a question is asked, so anything but StopKeeping means Delete. The two
  // answers have the same words for both.
  const std::string_view text = question_ == Question::StopKeeping ? words.askDeleteOnStop : words.askDelete;
  wrappedText(canvas, text, {card.x + 32, card.y + 40, card.w - 64, 180},
              {.size = 30, .color = kInk, .font = Font::SansBold, .align = Align::Center});
  const TextStyle answerStyle{
      .size = 26, .color = kControlInk, .font = Font::SansBold, .align = Align::Center};
  canvas.fillRoundedRect(panelLayout().confirmDelete, 18, kWarning);
  canvas.textInBox(words.yesDelete, panelLayout().confirmDelete, answerStyle);
  canvas.fillRoundedRect(panelLayout().keepStored, 18, kControl);
  canvas.textInBox(words.keepIt, panelLayout().keepStored, answerStyle);
}

}  // namespace gn::shell
