#include "progress/progress_screen.h"

#include <cmath>
#include <string>

#include "common/screen_layout.h"
#include "common/text_layout.h"
#include "display/stage_shape.h"
#include "music/note_labels.h"
#include "progress/continue_control.h"
#include "progress/progress_drawing.h"
#include "progress/progress_words.h"
#include "settings/run_settings.h"
#include "store/progress.h"

namespace gn::content::progress_screen {
namespace {

constexpr Color kPage{244, 241, 234};
constexpr Color kInk{35, 35, 50};
constexpr Color kSoftInk{90, 90, 105};
constexpr Color kControl{48, 48, 56};
constexpr Color kControlInk{230, 230, 235};
constexpr Color kCloseGround{226, 220, 208};
constexpr Color kDoneInk{36, 120, 64};
constexpr Color kMissInk{170, 50, 40};

const ClipSpec& screenSpec() {
  static const ClipSpec spec{"ProgressScreen", 1, {}, {}};
  return spec;
}

// Three bars rising, drawn with shapes so that it needs no glyph.
void drawBars(Canvas& canvas, Rect box, Color ink) {
  const float w = box.w / 5;
  for (int i = 0; i < 3; ++i) {
    const float h = box.h * (0.4F + 0.3F * static_cast<float>(i));
    canvas.fillRect({box.x + w * static_cast<float>(2 * i), box.y + box.h - h, w, h}, ink);
  }
}

Language languageOf(const Clip& root) {
  const auto section = sectionOfFrame(root.currentFrame());
  return section ? section->language : Language::English;
}

/// The control that opens the page: on the home screen and the sections, while nothing
/// covers them. Hidden, it takes no taps and is not in the keyboard's walk.
class ProgressControl : public Button {
 public:
  ProgressControl(std::weak_ptr<Clip> root, std::weak_ptr<ProgressScreen> screen)
      : Button("", {}), root_(std::move(root)), screen_(std::move(screen)) {
    setName("my_progress");
    follow();
  }

  /// Stands where the section's layout puts it on this run's stage.
  void follow() {
    const auto root = root_.lock();
    const bool home = root && root->currentFrame() == kHomeFrame;
    const Rect place = home ? layout::section().homeProgressControl : layout::section().progressControl;
    setPosition({place.x, place.y});
    setHitArea({0, 0, place.w, place.h});
  }

  [[nodiscard]] bool shows() const {
    const auto root = root_.lock();
    const auto screen = screen_.lock();
    if (!root || root->removed() || !screen || screen->isOpen()) return false;
    const int frame = root->currentFrame();
    if (frame != kHomeFrame && !sectionOfFrame(frame)) return false;
    // A page that covers the whole stage in the lessons (a drill, a sheet, the More page): the
    // control keeps out of its way. The stage keeps the answer until the tree changes.
    Stage* on = stage();
    return !(on != nullptr ? on->fullScreenPageOpenIn(*root) : Stage::findFullScreenPage(*root));
  }

  void openScreen() {
    const auto root = root_.lock();
    const auto screen = screen_.lock();
    Stage* on = stage();
    if (root && screen && on != nullptr) screen->open(*on, languageOf(*root));
  }

  // The home screen and the sections put it in different places, and the frame may have
  // changed since it was last placed: `local` and the canvas were taken from where it stood.
  DisplayObject* hitTest(Point local) override {
    const Point was = position();
    follow();
    return shows() ? Button::hitTest(local - (position() - was)) : nullptr;
  }

 protected:
  [[nodiscard]] SpokenControl spokenByDefault() const override {
    const auto root = root_.lock();
    return {.name = std::string(progressWords(root ? languageOf(*root) : Language::English).title)};
  }

  void onStageShapeChanged() override { follow(); }

  void onDraw(Canvas& canvas) override {
    const Point was = position();
    follow();
    if (!shows()) return;
    const OriginScope moved(canvas, position() - was);
    const auto root = root_.lock();
    const Language language = languageOf(*root);
    const Rect r = hitArea();
    canvas.fillRoundedRect(r, 28, kControl);
    drawBars(canvas, {22, 18, 28, 28}, kControlInk);
    TextStyle label{.size = 24, .color = kControlInk, .font = Font::SansBold, .align = Align::Left};
    const std::string_view title = progressWords(language).title;
    const Rect words{64, 0, r.w - 72, r.h};
    look::fitText(canvas, title, words.w, label);
    if (canvas.measureText(title, label).w <= words.w) {
      canvas.textInBox(title, words, label);
    } else {
      // Too long for one line even at the smallest size (a phone's narrower control): two.
      constexpr float kLine = 24;
      look::drawWrapped(canvas, title, {words.x, r.h / 2 - kLine, words.w, 0}, label, kLine);
    }
  }

 private:
  std::weak_ptr<Clip> root_;
  std::weak_ptr<ProgressScreen> screen_;
};

std::string percentText(double share) {
  return std::to_string(static_cast<int>(std::lround(share * 100))) + " %";
}

}  // namespace

namespace {

// Where the page's parts stand on this run's stage, under its title and summary.
struct PageLayout {
  Rect accuracyHeading, accuracyScale, undrilledKey, accuracyMap;
  Rect speedHeading, speedScale, noTimeKey, speedMap;
  Rect missed, days;
  int missedShown = 5;
};

PageLayout pageLayout() {
  const Size stage = stageSize();
  const float w = stage.w;
  if (stage.h < stage.w && stage.h < kStageHeight) {
    // A phone held sideways: the two maps side by side, the notes and the plots under them.
    const float half = (w - 120) / 2;
    const float right = 80 + half;
    return {.accuracyHeading = {40, 116, half, 30},
            .accuracyScale = {40 + half - 260, 146, 260, 30},
            .undrilledKey = {40, 146, half - 260, 30},
            .accuracyMap = {40, 182, half, 126},
            .speedHeading = {right, 116, half, 30},
            .speedScale = {right + half - 260, 146, 260, 30},
            .noTimeKey = {right, 146, half - 260, 30},
            .speedMap = {right, 182, half, 152},
            .missed = {40, 346, 440, 188},
            .days = {520, 346, w - 560, stage.h - 352},
            .missedShown = 3};
  }
  if (stage.h > stage.w) {
    // Upright: everything in one column, under a summary in two lines, the export under it all.
    return {.accuracyHeading = {40, 152, w - 80, 30},
            .accuracyScale = {w - 340, 182, 300, 30},
            .undrilledKey = {40, 212, w - 80, 30},
            .accuracyMap = {40, 248, w - 80, 126},
            .speedHeading = {40, 388, w - 80, 30},
            .speedScale = {w - 340, 418, 300, 30},
            .noTimeKey = {40, 448, w - 80, 30},
            .speedMap = {40, 484, w - 80, 152},
            .missed = {40, 650, w - 80, 154},
            .days = {40, 808, w - 80, 276},
            .missedShown = 3};
  }
  // Wide: the maps a little shorter, so that five missed notes and the plots fit
  // under them, above the stage's bottom edge.
  return {.accuracyHeading = {40, 112, 700, 30},
          .accuracyScale = {w - 420, 112, 380, 30},
          .undrilledKey = {w - 720, 112, 290, 30},
          .accuracyMap = {40, 146, w - 80, 120},
          .speedHeading = {40, 276, 700, 30},
          .speedScale = {w - 420, 276, 380, 30},
          .noTimeKey = {w - 720, 276, 290, 30},
          .speedMap = {40, 310, w - 80, 146},
          .missed = {40, 468, 440, 230},
          .days = {520, 468, w - 560, 240}};
}

}  // namespace

Rect screenClose() { return {stageSize().w - 88, 16, 64, 64}; }
Rect screenExport() {
  // Upright, the title takes the top's width: the control stands at the foot of the page.
  const Size stage = stageSize();
  if (stage.h > stage.w) return {(stage.w - 208) / 2, stage.h - 80, 208, 64};
  return {stage.w - 312, 16, 208, 64};
}

ProgressScreen::ProgressScreen() : Clip(screenSpec()) {
  setName("progress_screen");
  setVisible(false);
  setHitArea(stageRect());
  setBackdrop(true);  // taps beside its controls reach nothing below
  auto closer = makeSharedOutsideModule<Button>("", Rect{0, 0, screenClose().w, screenClose().h});
  closer->setName("close");
  closer_ = closer;
  closer->look().transparent = true;
  closer->setBackControl(true);  // Esc closes the page
  closer->onTap({this, "closeProgress"}, [this] { close(); });
  closer->setSpokenName([this](const DisplayObject&, std::size_t) {
    return SpokenControl{.name = std::string(music::uiWords(language_).close)};
  });
  addChild(closer);
  export_ = makeSharedOutsideModule<Button>("", Rect{0, 0, screenExport().w, screenExport().h});
  export_->setName("export");
  export_->look().transparent = true;  // drawn with the page, in its language
  export_->onTap({this, "exportProgress"}, [this] { exportAnswers(); });
  export_->setSpokenName([this](const DisplayObject&, std::size_t) {
    return SpokenControl{.name = std::string(progressWords(language_).exportLabel)};
  });
  addChild(export_);
  setScreenTitle([this] { return std::string(progressWords(language_).title); });
  stop();
}

void ProgressScreen::exportAnswers() {
  const ProgressWords& words = progressWords(language_);
  std::string why;
  const auto exported = progress::exportForLearner(why);
  exportFailed_ = !exported;
  exportNote_ = music::filledIn(!exported              ? words.notExported
                                : exported->downloaded ? words.downloaded
                                                       : words.savedAs,
                                exported ? exported->where : why);
}

void ProgressScreen::open(Stage& stage, Language language) {
  language_ = language;
  keeping_ = progress::keeping();
  view_ = progress::view();
  exportNote_.clear();
  exportFailed_ = false;
  // Only what is stored can be exported.
  export_->setVisible(keeping_ && view_.answers > 0);
  place();
  setVisible(true);
  stage.addOverlay(shared_from_this());
}

void ProgressScreen::place() {
  // Over the whole stage, its controls at the stage's right edge, whatever its shape now.
  setHitArea(stageRect());
  closer_->setPosition({screenClose().x, screenClose().y});
  export_->setPosition({screenExport().x, screenExport().y});
}

void ProgressScreen::onStageShapeChanged() { place(); }

void ProgressScreen::close() { setVisible(false); }

void ProgressScreen::onDraw(Canvas& canvas) {
  drawProgressPage(canvas, view_, language_, keeping_, run_settings::leftHanded(), exportNote_,
                   exportFailed_);
}

void drawProgressPage(Canvas& canvas, const progress::ProgressView& view, Language language, bool keeping,
                      bool leftHanded, std::string_view exportNote, bool exportFailed) {
  const ProgressWords& words = progressWords(language);
  // Across the stage's width; a phone's lower stage shows the maps, and the rest below them.
  const float w = stageSize().w;
  const Rect close = screenClose();
  const Rect exporter = screenExport();
  canvas.fillRect(stageRect(), kPage);
  canvas.fillRoundedRect(close, 16, kCloseGround);
  canvas.textInBox("\u2715", close, {.size = 32, .color = kInk, .font = Font::Sans, .align = Align::Center});
  canvas.textInBox(words.title, {40, 16, 700, 60},
                   {.size = 40, .color = kInk, .font = Font::SansBold, .align = Align::Left});
  const TextStyle message{.size = 28, .color = kSoftInk, .font = Font::Sans, .align = Align::Center};
  if (keeping && view.answers > 0) {
    canvas.fillRoundedRect(exporter, 28, kControl);
    // A tray with an arrow down into it, drawn with lines so that it needs no glyph.
    const Point at{exporter.x + 36, exporter.y + 32};
    canvas.line({at.x, at.y - 14}, {at.x, at.y + 6}, kControlInk, 4);
    canvas.line({at.x - 8, at.y - 2}, {at.x, at.y + 6}, kControlInk, 4);
    canvas.line({at.x + 8, at.y - 2}, {at.x, at.y + 6}, kControlInk, 4);
    canvas.line({at.x - 14, at.y + 14}, {at.x + 14, at.y + 14}, kControlInk, 4);
    TextStyle label{.size = 24, .color = kControlInk, .font = Font::SansBold, .align = Align::Left};
    while (label.size > 20 && canvas.measureText(words.exportLabel, label).w > exporter.w - 80)
      label.size -= 1;
    canvas.textInBox(words.exportLabel, {exporter.x + 64, exporter.y, exporter.w - 72, 64}, label);
  }
  if (!exportNote.empty()) {
    // Where the export went stands where the summary stood, until the page is opened again.
    TextStyle note{.size = 22,
                   .color = exportFailed ? kMissInk : kDoneInk,
                   .font = Font::SansBold,
                   .align = Align::Left};
    while (note.size > 20 && canvas.measureText(exportNote, note).w > w - 80) note.size -= 1;
    canvas.textInBox(exportNote, {40, 76, w - 80, 32}, note);
  }
  if (!keeping || view.all.questions == 0) {
    // In lines across the stage, whatever its width and the language's words.
    const std::string_view text = keeping ? words.nothingYet : words.notKept;
    look::drawWrapped(canvas, text, {40, 300, w - 80, 0}, message, 40);
    return;
  }
  std::string summary = music::filledIn(words.summary, std::to_string(view.all.questions)) + "  \u00B7  " +
                        percentText(view.all.accuracy()) + " " + std::string(words.firstTry);
  if (view.all.rights > 0) {
    summary += "  \u00B7  " + std::string(words.median) + " " +
               music::secondsText(view.all.medianMs / 1000.0, language) + " s";
  }
  if (exportNote.empty()) {
    const TextStyle summaryStyle{.size = 24, .color = kSoftInk, .font = Font::Sans, .align = Align::Left};
    if (stageSize().h > stageSize().w) {
      look::drawWrapped(canvas, summary, {40, 80, w - 80, 0}, summaryStyle, 32);
    } else {
      canvas.textInBox(summary, {40, 76, w - 140, 32}, summaryStyle);
    }
  }

  const TextStyle heading{.size = 22, .color = kInk, .font = Font::SansBold, .align = Align::Left};
  const PageLayout at = pageLayout();
  canvas.textInBox(words.byAccuracy, at.accuracyHeading, heading);
  drawScale(canvas, at.accuracyScale, Measure::Accuracy, language);
  drawNoDataKey(canvas, at.undrilledKey, words.undrilled);
  drawNeckMap(canvas, at.accuracyMap, view.places, Measure::Accuracy, leftHanded, language, false);
  canvas.textInBox(words.bySpeed, at.speedHeading, heading);
  drawScale(canvas, at.speedScale, Measure::MedianTime, language);
  drawNoDataKey(canvas, at.noTimeKey, words.noTime);
  drawNeckMap(canvas, at.speedMap, view.places, Measure::MedianTime, leftHanded, language, true);
  drawMissedNotes(canvas, at.missed, view.notes, language, at.missedShown);
  drawDays(canvas, at.days, view.days, language);
}

void addTo(Stage& stage, const ClipPtr& root) {
  removeFrom(stage);
  // Held by the platform's code: the focus may still remember them once the lessons are gone.
  auto screen = Clip::createOutsideModule<ProgressScreen>();
  auto control = makeSharedOutsideModule<ProgressControl>(root, screen);
  control->onTap({control.get(), "openProgress"}, [raw = control.get()] { raw->openScreen(); });
  auto resume = makeSharedOutsideModule<ContinueControl>(root, screen);
  resume->onTap({resume.get(), "continueLessons"}, [raw = resume.get()] { raw->resume(); });
  stage.addOverlay(resume);
  stage.addOverlay(control);
  stage.addOverlay(screen);
}

void removeFrom(Stage& stage) {
  const std::vector<DisplayObjectPtr> overlays = stage.overlays();
  for (const DisplayObjectPtr& overlay : overlays) {
    if (dynamic_cast<const ProgressControl*>(overlay.get()) != nullptr ||
        dynamic_cast<const ContinueControl*>(overlay.get()) != nullptr ||
        dynamic_cast<const ProgressScreen*>(overlay.get()) != nullptr) {
      stage.removeOverlay(*overlay);
    }
  }
}

}  // namespace gn::content::progress_screen
