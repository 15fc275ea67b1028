#include "exercises/exercise_screen.h"

#include <string>

#include "display/clip_registry.h"
#include "display/text_field.h"
#include "exercises/exercise_layout.h"
#include "exercises/exercise_screen_spec.h"
#include "exercises/note_clip.h"
#include "music/note_labels.h"
#include "navigation/section_shown.h"
#include "sound/sound.h"

namespace gn::content::exercises {
namespace {

constexpr Color kBackground{244, 241, 234};
constexpr Color kTitleInk{35, 35, 50};
constexpr Color kSoftInk{90, 90, 105};
constexpr Color kCardEdge{205, 200, 188};
constexpr Color kUnusedPlace{40, 24, 14, 150};

const ClipClassSet& registrations() {
  static ClipClassSet set;
  for (const ExerciseClass& settings : kExerciseClasses) {
    set.add(std::string(settings.className),
            [&settings] { return ClipPtr(Clip::create<ExerciseScreen>(settings)); });
  }
  return set;
}
const ClipClassSet& registered = registrations();

std::string fretsText(const music::UiWords& words, int range) {
  const music::FretWindow w = kRangeFrets[static_cast<std::size_t>(range - 1)];
  return std::string(words.frets) + " " + std::to_string(w.firstFret) + "\u2013" + std::to_string(w.lastFret);
}

std::string headline(const music::UiWords& words, const ExerciseClass& settings) {
  return std::string(words.exercise) + " " + std::to_string(exerciseNumber(settings)) + " \u00B7 " +
         std::string(settings.kind == Kind::Con ? words.withTime : words.withoutTime);
}

// In a five-fret window the G string's highest place repeats the B string's lowest, which
// answers that pitch; the repeat is shaded so nobody looks for a slot there.
void shadeUnusedPlaces(Canvas& canvas, const music::FretboardGeometry& board) {
  for (int string = 1; string <= music::kStringCount; ++string) {
    for (int fret = board.window.firstFret; fret <= board.window.lastFret; ++fret) {
      const music::FretPlace place{string, fret};
      if (music::placeOf(music::pitchAt(place), board.window) != place) {
        const Rect r = board.placeRect(place);
        canvas.fillRect({r.x + 4, r.y + 4, r.w - 8, r.h - 8}, kUnusedPlace);
      }
    }
  }
}

}  // namespace

std::string scoreText(double score) { return std::to_string(static_cast<long long>(score)); }

ExerciseScreen::ExerciseScreen(const ExerciseClass& settings)
    : Clip(exerciseScreenSpec(settings)), settings_(settings) {
  // The screen covers the stage: taps beside its controls must not reach the section below.
  setHitArea(layout::kFullScreenArea);
  setBackdrop(true);
  frameAction(kIntroFrame, [this] { enterIntro(); });
  for (int question = 1; question <= kQuestionCount; ++question) {
    frameAction(questionFrame(question), [this, question] { enterQuestion(question); });
  }
  frameAction(kEndFrame, [this] {
    stop();
    gn::sound::stopAll();
  });
  frameAction(kRemovalFrame, [this] { removeFromParent(); });
}

void ExerciseScreen::enterIntro() {
  stop();
  if (DisplayObject* close = child("btn_cerrar_ej"))
    close->onTap({this, "closeHandler"}, [this] { closeExercise(); });
  score_ = 0;
  if (DisplayObject* play = child("btn_play_ej_esp_1"))
    play->onTap({this, "startHandler"}, [this] { startQuestions(); });
}

void ExerciseScreen::startQuestions() {
  if (Clip* launcher = parent()) launcher->gotoAndStop(kParentStartedFrame);
  gotoAndStop(questionFrame(1));
}

void ExerciseScreen::closeExercise() {
  if (Clip* launcher = parent()) launcher->gotoAndStop(kParentClosedFrame);
  gotoAndStop(kRemovalFrame);
}

void ExerciseScreen::enterQuestion(int question) {
  const std::string_view note = questionNoteText(settings_.range, question);
  if (settings_.kind == Kind::Con) {
    if (auto* clip = childAs<Clip>(noteClipName(note))) clip->gotoAndPlay(NoteClip::kRunningFrame);
  }
  // The binding belongs to this question's frame: leaving the frame ends it.
  if (DisplayObject* slot = child(slotName(slotForQuestion(question, settings_.slotRotation)))) {
    onTapWhileFrame(*slot, {this, "answerHandler"}, [this, question] { answer(question); });
  }
}

void ExerciseScreen::answer(int question) {
  score_ += 1;
  if (auto* field = childAs<TextField>("score_txt")) field->setText(scoreText(score_));
  if (auto* clip = childAs<Clip>(noteClipName(questionNoteText(settings_.range, question)))) {
    clip->gotoAndPlay(NoteClip::kFeedbackFrame);
  }
  if (score_ > kWinningScore - 1) gotoAndStop(kEndFrame);
}

bool ExerciseScreen::showsTablature() const {
  return settings_.variant == Variant::Copy || artworkTrack(*this) == Track::ZoomTab;
}

void ExerciseScreen::onDraw(Canvas& canvas) {
  Clip::onDraw(canvas);
  const music::UiWords& words = music::uiWords(artworkLanguage(*this));
  canvas.fillRect(layout::kFullScreenArea, kBackground);
  const int frame = currentFrame();

  if (frame == kIntroFrame) {
    const TextStyle title{.size = 56, .color = kTitleInk, .font = Font::SansBold, .align = Align::Center};
    const TextStyle line{.size = 30, .color = kSoftInk, .font = Font::Sans, .align = Align::Center};
    const TextStyle hint{.size = 24, .color = kSoftInk, .font = Font::Sans, .align = Align::Center};
    canvas.text(headline(words, settings_), {640, 130}, title);
    canvas.text(fretsText(words, settings_.range), {640, 220}, line);
    canvas.text(words.instruction, {640, 320}, hint);
    canvas.text(words.halvesHint, {640, 364}, hint);
    if (settings_.kind == Kind::Con) canvas.text(words.timedHint, {640, 408}, hint);
    return;
  }
  if (frame == kEndFrame) {
    const TextStyle title{.size = 72, .color = kTitleInk, .font = Font::SansBold, .align = Align::Center};
    const TextStyle line{.size = 40, .color = kSoftInk, .font = Font::Sans, .align = Align::Center};
    canvas.text(words.wellDone, {640, 230}, title);
    canvas.text(scoreText(score_) + " " + std::string(words.points), {640, 350}, line);
    canvas.text(headline(words, settings_), {640, 430}, line);
    return;
  }
  if (!isQuestionFrame(frame)) return;

  const TextStyle title{.size = 30, .color = kTitleInk, .font = Font::SansBold, .align = Align::Left};
  canvas.textInBox(headline(words, settings_) + "  \u00B7  " + fretsText(words, settings_.range),
                   layout::kTitle, title);
  const TextStyle scoreWord{.size = 28, .color = kSoftInk, .font = Font::Sans, .align = Align::Right};
  canvas.textInBox(words.score, layout::kScoreWord, scoreWord);

  const Rect card = layout::kStaffCard;
  canvas.fillRoundedRect({card.x - 2, card.y - 2, card.w + 4, card.h + 4}, 16, kCardEdge);
  canvas.fillRoundedRect(card, 14, music::kPaper);
  const bool withTab = showsTablature();
  music::drawTrebleStaff(canvas, layout::staffOf(withTab));
  if (withTab) music::drawTabStaff(canvas, layout::kTab, kSoftInk, kTitleInk, music::kPaper);

  const music::FretboardGeometry board = layout::fretboardOf(settings_.range);
  music::drawFretboard(canvas, board);
  music::drawStringNames(canvas, board, artworkLanguage(*this));
  shadeUnusedPlaces(canvas, board);
}

}  // namespace gn::content::exercises
