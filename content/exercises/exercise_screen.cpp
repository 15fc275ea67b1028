/*
 * Runs an exercise as a clip whose frames are its states: the intro, one frame per question, the
 * end and the removal. Entering a question frame reopens scoring, tells the marks and the record,
 * and binds the one slot that answers it. A tap on that slot scores; taps also bubble to the
 * screen, which marks a slot that was not the answer, and a right note heard is turned into a tap
 * on the bound slot. The score lasts from one intro to the next, while marks_ and record_ are
 * timed by the stage's frame count, not by this clip's own frames.
 */
#include "exercises/exercise_screen.h"

#include <string>
#include <vector>

#include "build_settings.h"
#include "common/section_shown.h"
#include "common/text_layout.h"
#include "display/clip_registry.h"
#include "display/stage.h"
#include "display/text_field.h"
#include "exercises/exercise_layout.h"
#include "exercises/exercise_screen_spec.h"
#include "exercises/note_clip.h"
#include "exercises/range_label.h"
#include "music/note_labels.h"
#include "music/note_sound.h"
#include "music/spoken_words.h"
#include "settings/run_settings.h"

namespace gn::content::exercises {
namespace {

constexpr Color kBackground{244, 241, 234};
constexpr Color kTitleInk{35, 35, 50};
constexpr Color kSoftInk{90, 90, 105};
constexpr Color kCardEdge{205, 200, 188};
constexpr Color kPurposeInk{46, 110, 70};

const ClipClassSet& registrations() {
  static ClipClassSet set;
  for (const ExerciseClass& settings : kExerciseClasses) {
    // The lambda outlives the loop, which works because `settings` refers to the table's element
    // and not to a loop copy.
    set.add(std::string(settings.className),
            [&settings] { return ClipPtr(Clip::create<ExerciseScreen>(settings)); });
  }
  return set;
}
const ClipClassSet& registered = registrations();

// "Frets 12–16 · E4 – A♭6": where the range lies on the neck and what it spans as written.
std::string rangeText(const music::UiWords& words, int range, Language language) {
  return std::string(words.frets) + " " + fretSpanLabel(range) + "  \u00B7  " +
         rangeSpanLabel(range, language);
}

// "Exercise 4 · Bare neck · with time".
std::string headline(const music::UiWords& words, const ExerciseClass& settings) {
  std::string text =
      std::string(words.exercise) + " " + std::to_string(exerciseNumber(settings)) + " \u00B7 ";
  if (settings.neck == Neck::Bare) text += std::string(words.bareNeck) + " \u00B7 ";
  return text + std::string(music::timingWords(words, settings.timing));
}

/// The display frame of the stage the screen stands on (0 on none).
long displayFrame(const DisplayObject& screen) {
  const Stage* stage = screen.stage();
  return stage != nullptr ? stage->frameCount() : 0;
}

// One line of the intro, set smaller when a language's sentence is longer than the stage; on
// an upright stage broken into lines instead. Returns the height it took beyond one line.
float introLine(Canvas& canvas, std::string_view text, float y, TextStyle style) {
  const Size stage = stageSize();
  if (layout::drill().uprightNeck) {
    constexpr float kMargin = 24;
    const float lineHeight = style.size * 1.25F;
    const float under =
        look::drawWrapped(canvas, text, {kMargin, y, stage.w - 2 * kMargin, 0}, style, lineHeight);
    return under - y - lineHeight;
  }
  // The text is centred, so the 140 held back leaves 70 on either side. The style is a copy, so a
  // smaller size here does not carry over to the caller's next line.
  look::fitText(canvas, text, stage.w - 140, style, 18);
  canvas.text(text, {stage.w / 2, y}, style);
  return 0;
}

}  // namespace

// The cast drops the decimals that to_string would print for a double: 7.0 gives "7", not
// "7.000000".
std::string scoreText(double score) { return std::to_string(static_cast<long long>(score)); }

std::string exerciseTitle(const ExerciseClass& settings, Language language) {
  return headline(music::uiWords(language), settings);
}

void ExerciseScreen::announce(const std::string& text) const {
  if (Stage* on = stage()) on->announce(text);
}

ExerciseScreen::ExerciseScreen(const ExerciseClass& settings)
    : Clip(exerciseScreenSpec(settings)), settings_(settings) {
  // The screen covers the stage: taps beside its controls must not reach the section below.
  setHitArea(layout::fullScreenArea());
  setBackdrop(true);
  // The title is given as a function, so it is worked out in the section's language when asked
  // for.
  setScreenTitle([this] { return exerciseTitle(settings_, artworkLanguage(*this)); });
  frameAction(kIntroFrame, [this] { enterIntro(); });
  for (int question = 1; question <= kQuestionCount; ++question) {
    // `question` is captured by value, as each frame's action must keep its own number after the
    // loop has moved on.
    frameAction(questionFrame(question), [this, question] { enterQuestion(question); });
  }
  // The end is reached from answer, just after the last note's feedback was started, so sounds are
  // stopped before the total is announced.
  frameAction(kEndFrame, [this] {
    stop();
    gn::sound::stopAll();
    const music::UiWords& words = music::uiWords(artworkLanguage(*this));
    announce(std::string(words.wellDone) + " " + scoreText(score_) + " " + std::string(words.points));
  });
  frameAction(kRemovalFrame, [this] { removeFromParent(); });
  // Taps bubble here from the part they hit; one on a place that does not answer is marked.
  onTap({this, "placeTapHandler"}, [this] { markPlaceThatDidNotAnswer(); });
}

// Each entry to the intro is a fresh start: score and record are cleared here and not when the
// questions begin. The controls are looked up by name on every entry, and one that is absent is
// passed over.
void ExerciseScreen::enterIntro() {
  stop();
  if (DisplayObject* close = child("btn_cerrar_ej"))
    close->onTap({this, "closeHandler"}, [this] { closeExercise(); });
  score_ = 0;
  record_.restart();
  if (DisplayObject* play = child("btn_play_ej_esp_1"))
    play->onTap({this, "startHandler"}, [this] { startQuestions(); });
}

void ExerciseScreen::startQuestions() {
  if (Clip* launcher = parent()) launcher->gotoAndStop(kParentStartedFrame);
  gotoAndStop(questionFrame(1));
}

// The launcher has to be told first: the removal frame's action takes this screen out of its
// parent, after which parent() no longer leads to it.
void ExerciseScreen::closeExercise() {
  if (Clip* launcher = parent()) launcher->gotoAndStop(kParentClosedFrame);
  gotoAndStop(kRemovalFrame);
}

// Runs on every entry to a question frame, and directly from enterQuestionAgain when the same
// question is drawn twice. All that a question needs at its start belongs here, or a repeated
// question would go without it.
void ExerciseScreen::enterQuestion(int question) {
  answered_ = false;
  const std::string_view note = questionNoteText(settings_.range, question);
  // A miss still on show keeps its card off this question's places (and, when this is the
  // missed note drawn again, drops the rings that would give its answer away).
  const music::NoteName shown = questionNote(settings_.range, question);
  marks_.questionShown(shown, layout::answerAreas(shown, settings_.range));
  record_.asked(question, displayFrame(*this));
  const Language language = artworkLanguage(*this);
  announce(music::filledIn(music::spokenWords(language).find,
                           music::spokenNote(questionNote(settings_.range, question), language)));
  if (settings_.timing == Timing::Timed) {
    if (auto* clip = childAs<Clip>(noteClipName(note))) clip->gotoAndPlay(NoteClip::kRunningFrame);
  }
  // The binding belongs to this question's frame: leaving the frame ends it.
  if (DisplayObject* slot = child(slotName(slotForQuestion(question, settings_.slotRotation)))) {
    onTapWhileFrame(*slot, {this, "answerHandler"}, [this, question] { answer(question); });
  }
}

// The draw may give the question already on show. That case does not count on a jump to the
// current frame running its action again, but repeats the entry by hand.
void ExerciseScreen::showDrawnQuestion(int frame) {
  if (frame == currentFrame() && isQuestionFrame(frame)) {
    enterQuestionAgain();
  } else {
    gotoAndStop(frame);
  }
}

void ExerciseScreen::enterQuestionAgain() {
  const int question = questionOnFrame(currentFrame());
  if (auto* clip = childAs<NoteClip>(noteClipName(questionNoteText(settings_.range, question)))) {
    if (settings_.timing == Timing::Untimed)
      clip->gotoAndStop(1);  // feedback cleared; timed ones restart below
  }
  enterQuestion(question);
}

void ExerciseScreen::answer(int question) {
  // One point per question shown: a second tap before the next question does nothing.
  if (answered_) return;
  // Set before anything else, so that the point, the record and the feedback happen once per
  // question. enterQuestion clears it.
  answered_ = true;
  score_ += 1;
  if (auto* field = childAs<TextField>("score_txt")) field->setText(scoreText(score_));
  const Language language = artworkLanguage(*this);
  announce(std::string(music::spokenWords(language).right) + ". " +
           std::string(music::uiWords(language).score) + " " + scoreText(score_) + ".");
  if (auto* clip = childAs<NoteClip>(noteClipName(questionNoteText(settings_.range, question)))) {
    // The note may be playable at two places; the record and the light both take the one that was
    // tapped.
    record_.right(tappedPlaceOf(clip->note()), displayFrame(*this), hearing_);
    clip->lightPlace(tappedPlaceOf(clip->note()));
    clip->gotoAndPlay(NoteClip::kFeedbackFrame);
  }
  // The score grows by whole points, so this is the same as reaching kWinningScore: if that were
  // 20, 19 would go on and 20 would end. The check comes last, so the winning answer is still
  // recorded and announced.
  if (score_ > kWinningScore - 1) gotoAndStop(kEndFrame);
}

// Gives the tap in the screen's own coordinates, the ones the layout's areas are in. Empty when
// the screen is on no stage or the stage holds no tap point.
std::optional<Point> ExerciseScreen::tapPointHere() const {
  const Stage* on = stage();
  if (on == nullptr || !on->tapPoint()) return std::nullopt;
  return *on->tapPoint() - stagePosition();
}

// Tells apart the places of a note that two strings share by testing the tap against each answer
// area. Without a tap point, or with one outside all the areas, the first place stands in; front()
// is valid because answerPlaces throws sooner than return an empty list.
music::FretPlace ExerciseScreen::tappedPlaceOf(music::NoteName note) const {
  const std::vector<music::FretPlace> places = layout::answerPlaces(note, settings_.range);
  if (const auto at = tapPointHere()) {
    for (const music::FretPlace& place : places) {
      if (layout::answerArea(note, settings_.range, place).contains(*at)) return place;
    }
  }
  return places.front();
}

void ExerciseScreen::markPlaceThatDidNotAnswer() {
  const int frame = currentFrame();
  const auto at = tapPointHere();
  const Stage* on = stage();
  // A winning answer may already have moved the screen to the end frame when the tap bubbles here,
  // and then there is no question left to mark.
  if (!isQuestionFrame(frame) || !at || on == nullptr) return;
  // Only a tap aimed at a slot marks its place. A control's tap passes through here too (the
  // start control's, whose action has just shown question 1): it is no answer to mark.
  const DisplayObject* target = on->tapTarget();
  const int bound = slotForQuestion(questionOnFrame(frame), settings_.slotRotation);
  // The slot has to be the tap's target itself and one of its areas has to hold the point. The
  // bound slot also ends the search but is left unmarked, since its own handler takes care of it.
  for (int slot = 1; slot <= kQuestionCount; ++slot) {
    const DisplayObject* part = child(slotName(slot));
    if (part == nullptr || part != target) continue;
    for (const Rect& area : part->hitAreas()) {
      // Hit areas are relative to their part: an area at x 10 in a slot standing at x 500 is
      // compared as x 510.
      const Rect here{area.x + part->position().x, area.y + part->position().y, area.w, area.h};
      if (!here.contains(*at)) continue;
      if (slot != bound) {
        markMiss(slot, here);
        // Recorded as a wrong place whichever way markMiss went, so the right place under its
        // other name counts here too.
        record_.wrongPlace(
            tappedPlaceOf(questionNote(settings_.range, questionForSlot(slot, settings_.slotRotation))),
            displayFrame(*this));
      }
      return;
    }
  }
}

// A slot stands for the note of one question, so the tapped slot gives the name that was chosen.
// Comparing written pitches then separates the two kinds of miss: G♭ for F♯ has the same pitch and
// gets the other-name mark, while G for F♯ is marked as no match.
void ExerciseScreen::markMiss(int slot, Rect area) {
  const music::NoteName shown = questionNote(settings_.range, questionOnFrame(currentFrame()));
  const music::NoteName tapped = questionNote(settings_.range, questionForSlot(slot, settings_.slotRotation));
  const Language language = artworkLanguage(*this);
  if (music::writtenPitch(tapped) != music::writtenPitch(shown)) {
    marks_.markNoMatch(area, displayFrame(*this));
    announce(std::string(music::spokenWords(language).notThere) + ".");
    return;
  }
  // The right place under its other name (G♭ for F♯): told apart from a wrong place, no point.
  announce(std::string(music::uiWords(language).otherName) + ".");
  marks_.markOtherName(area, music::noteLabel(tapped, language),
                       std::string(music::uiWords(language).otherName), layout::drill().otherNameCaption,
                       displayFrame(*this));
}

// Has to be called while the missed question's frame is still current, since the note is read from
// that frame; after the next question is shown it would reveal the new answer. On any other frame
// it does nothing.
void ExerciseScreen::revealQuestionShown() {
  const int frame = currentFrame();
  if (!isQuestionFrame(frame)) return;
  const music::NoteName note = questionNote(settings_.range, questionOnFrame(frame));
  // A timed question only runs out; an untimed one is only skipped.
  record_.missed(settings_.timing == Timing::Timed ? progress::Outcome::TimeOut : progress::Outcome::Skip,
                 displayFrame(*this));
  const Language language = artworkLanguage(*this);
  marks_.revealMissed(
      layout::answerAreas(note, settings_.range), note, music::noteLabel(note, language),
      music::filledIn(music::uiWords(language).missed, music::noteLabelWithOctave(note, language)),
      layout::drill().fretboard, displayFrame(*this));
  std::string places;
  for (const music::FretPlace& place : layout::answerPlaces(note, settings_.range)) {
    // The separator goes in before each place but the first, so two places are read as "first;
    // second" and a single one stands alone.
    if (!places.empty()) places += "; ";
    places += music::spokenPlace(place, language);
  }
  announce(music::filledIn(music::uiWords(language).missed, music::spokenNote(note, language)) + ". " +
           music::filledIn(music::spokenWords(language).playedAt, places) + ".");
  music::playNote(note);
}

// A right note takes the same way as a finger: the stage taps the bound slot, so scoring, feedback
// and the guard against a second point stay in answer. A wrong note costs no point; it is recorded
// and its places on this range's frets are shown.
void ExerciseScreen::noteHeard(sound::Pitch pitch) {
  const int frame = currentFrame();
  if (!isQuestionFrame(frame)) return;
  const int question = questionOnFrame(frame);
  if (pitch == music::pitchOf(questionNote(settings_.range, question))) {
    DisplayObject* slot = child(slotName(slotForQuestion(question, settings_.slotRotation)));
    if (Stage* on = stage(); on != nullptr && slot != nullptr) {
      // The flag is up only during this tap, so that answer can tell the record that the note was
      // heard and not tapped.
      hearing_ = true;
      on->tap(*slot);
      hearing_ = false;
    }
    return;
  }
  record_.wrongNoteHeard(displayFrame(*this));
  const music::FretboardGeometry board = layout::fretboardOf(settings_.range);
  std::vector<Rect> areas;
  for (const music::FretPlace place : music::placesOf(pitch.written, board.window)) {
    // Whole places are used here, not the sharp or flat halves, because a sound does not choose
    // between two names.
    areas.push_back(board.placeRect(place));
  }
  // A note that is not on this range's frets has been recorded above but has nowhere to be shown.
  if (areas.empty()) return;
  marks_.reveal(std::move(areas), music::pitchNames(pitch.written, artworkLanguage(*this)),
                displayFrame(*this));
}

bool ExerciseScreen::animates() const {
  return isQuestionFrame(currentFrame()) && marks_.showing(displayFrame(*this));
}

void ExerciseScreen::drawChildren(Canvas& canvas) {
  Clip::drawChildren(canvas);
  // The marks are drawn after the children so that they lie over the slots and note clips.
  if (isQuestionFrame(currentFrame())) marks_.draw(canvas, displayFrame(*this));
}

bool ExerciseScreen::showsTablature() const {
  return settings_.tablature == Tablature::Always || artworkTrack(*this) == Track::ZoomTab;
}

// The constructor took the area from the stage's shape at that time, so it has to be set again
// when the shape changes.
void ExerciseScreen::onStageShapeChanged() { setHitArea(layout::fullScreenArea()); }

// Language and track take four bits each below the settings revision, hence the limit of 16 on
// both: revision 3, language 2 and track 1 give 768 + 32 + 1 = 801. Which question is on show is
// left out because onDraw paints the same for all of them. Anything new that the question branch
// of onDraw reads must be added here, or an old picture could stay on show.
long ExerciseScreen::ownPictureRevision() const {
  // What else it reads is the stage's shape, which the engine follows; the intro and the end
  // are drawn each time they are asked for.
  if (!isQuestionFrame(currentFrame())) return -1;
  static_assert(kLanguageCount <= 16 && kTrackCount <= 16);
  const Section section = artworkSection(*this);
  return run_settings::revision() << 8 | static_cast<long>(section.language) << 4 |
         static_cast<long>(section.track);
}

void ExerciseScreen::onDraw(Canvas& canvas) {
  Clip::onDraw(canvas);
  const music::UiWords& words = music::uiWords(artworkLanguage(*this));
  canvas.fillRect(layout::fullScreenArea(), kBackground);
  const int frame = currentFrame();

  if (frame == kIntroFrame) {
    const Language language = artworkLanguage(*this);
    const TextStyle title{.size = 56, .color = kTitleInk, .font = Font::SansBold, .align = Align::Center};
    const TextStyle line{.size = 30, .color = kSoftInk, .font = Font::Sans, .align = Align::Center};
    const TextStyle purpose{.size = 26, .color = kPurposeInk, .font = Font::SansBold, .align = Align::Center};
    const TextStyle hint{.size = 24, .color = kSoftInk, .font = Font::Sans, .align = Align::Center};
    const float top = layout::drill().introTop, step = layout::drill().introStep;
    // Lines broken on an upright stage push the ones under them down.
    float below = introLine(canvas, headline(words, settings_), top, title);
    below += introLine(canvas, rangeText(words, settings_.range, language), below + top + 2 * step, line);
    // On the wide stage, with top 100 and step 40, the title stands at 100, the range at 180 and
    // the next line at 250. A bare-neck hint takes that line and moves the others to 300; the five
    // hints of a timed exercise then end at 460, above the start control at 500.
    float y = below + top + 3.75F * step;
    if (bareNeck()) {
      y += introLine(canvas, words.bareNeckHint, y, purpose) + 1.25F * step;
    }
    const std::string_view halves = layout::drill().uprightNeck ? words.halvesHintStacked : words.halvesHint;
    std::vector<std::string> hints{std::string(words.instruction), std::string(halves)};
    if (settings_.timing == Timing::Timed) {
      // The seconds come from the note clip's own frames, so the hint stays true if the
      // countdown's length is changed there.
      const double seconds =
          static_cast<double>(NoteClip::kTimeOutFrame - NoteClip::kRunningFrame) / settings::kFramesPerSecond;
      hints.push_back(music::filledIn(words.timedHint, music::secondsText(seconds, language)));
    }
    hints.emplace_back(words.octaveHint);
    hints.emplace_back(words.octaveNumbers);
    for (const std::string& text : hints) {
      y += introLine(canvas, text, y, hint) + step;
    }
    return;
  }
  if (frame == kEndFrame) {
    const TextStyle title{.size = 72, .color = kTitleInk, .font = Font::SansBold, .align = Align::Center};
    const TextStyle line{.size = 40, .color = kSoftInk, .font = Font::Sans, .align = Align::Center};
    // The lines stand where they do on the wide stage, in proportion to the stage's height.
    const float unit = stageSize().h / kStageHeight;
    float below = introLine(canvas, words.wellDone, 230 * unit, title);
    below += introLine(canvas, scoreText(score_) + " " + std::string(words.points), below + 350 * unit, line);
    below += introLine(canvas, headline(words, settings_), below + 430 * unit, line);
    const TextStyle tally{.size = 30, .color = kPurposeInk, .font = Font::Sans, .align = Align::Center};
    if (const std::string first = record_.endLine(); !first.empty())
      introLine(canvas, first, below + 500 * unit, tally);
    return;
  }
  // Frames that are neither intro, question nor end, such as the removal frame, show the bare
  // background.
  if (!isQuestionFrame(frame)) return;

  // The card first: on an upright stage the score stands on it.
  const Rect card = layout::drill().staffCard;
  // The edge is a larger rectangle under the card: 2 px more on each side and a corner radius of
  // 16 against 14 leave an even rim.
  canvas.fillRoundedRect({card.x - 2, card.y - 2, card.w + 4, card.h + 4}, 16, kCardEdge);
  canvas.fillRoundedRect(card, 14, music::kPaper);
  TextStyle title{.size = 30, .color = kTitleInk, .font = Font::SansBold, .align = Align::Left};
  TextStyle scoreWord{.size = 28, .color = kSoftInk, .font = Font::Sans, .align = Align::Right};
  if (layout::drill().uprightNeck) {  // the upright stage's narrow boxes
    look::fitText(canvas, headline(words, settings_), layout::drill().title.w, title);
    look::fitText(canvas, words.score, layout::drill().scoreWord.w, scoreWord);
  }
  canvas.textInBox(headline(words, settings_), layout::drill().title, title);
  canvas.textInBox(words.score, layout::drill().scoreWord, scoreWord);

  const bool withTab = showsTablature();
  music::drawTrebleStaff(canvas, layout::staffOf(withTab));
  if (withTab) music::drawTabStaff(canvas, layout::drill().tab, kSoftInk, kTitleInk, music::kPaper);

  const music::FretboardGeometry board = layout::fretboardOf(settings_.range);
  const TextStyle over{.size = 22, .color = kSoftInk, .font = Font::Sans, .align = Align::Left};
  canvas.textInBox(rangeText(words, settings_.range, artworkLanguage(*this)), layout::drill().overFretboard,
                   over);
  music::drawFretboard(canvas, board);
  music::drawStringNames(canvas, board, artworkLanguage(*this));
}

}  // namespace gn::content::exercises
