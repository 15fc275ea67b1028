/*
 * Runs the practice drill as a clip that moves between frames for the choices, the question, a
 * miss, the end and its own removal. startDrill builds the questions, schedule and board, and
 * askNext puts up one question at a time until the drill is full. Taps, picked names, heard notes
 * and the clock in tick() lead to answerRight or miss, which store the try and tell the schedule.
 * The drawing code reads the state these leave behind: asked_, answered_, status_, ticks_ and
 * wrongArea_.
 */
#include "practice/practice_screen.h"

#include <algorithm>
#include <map>

#include "build_settings.h"
#include "common/section_shown.h"
#include "common/text_layout.h"
#include "display/stage.h"
#include "display/stage_shape.h"
#include "display/text_field.h"
#include "music/note_labels.h"
#include "music/note_sound.h"
#include "music/pitch_spelling.h"
#include "music/place_marker.h"
#include "music/spoken_words.h"
#include "practice/practice_board.h"
#include "practice/practice_layout.h"
#include "practice/practice_record.h"
#include "practice/practice_screen_parts.h"
#include "practice/practice_words.h"
#include "practice/stored_history.h"
#include "random/random.h"

namespace gn::content::practice {
namespace {

constexpr Color kBackground{244, 241, 234};
constexpr Color kTitleInk{35, 35, 50};
constexpr Color kSoftInk{90, 90, 105};
constexpr Color kCardEdge{205, 200, 188};
constexpr Color kRightInk{36, 120, 64};
constexpr Color kHintInk{160, 100, 10};
constexpr Color kMissInk{170, 50, 40};
constexpr Color kLitPlace{255, 140, 40};
constexpr Color kLitFill{255, 140, 40, 90};
constexpr Color kChosenString{255, 200, 90};
constexpr Color kCountdownTrack{220, 220, 228};
constexpr Color kCountdownFill{230, 90, 60};
constexpr Color kRightName{255, 196, 40};

constexpr int framesOf(double seconds) {
  // Rounds to the nearest frame and gives at least one: at 30 frames a second, 0.75 seconds is
  // 22.5 frames and becomes 23.
  return std::max(1, static_cast<int>(seconds * settings::kFramesPerSecond + 0.5));
}

HistorySource& historySource() {
  // One source is shared by all practice screens, made on first use and empty until
  // setHistorySource fills it.
  static HistorySource source;
  return source;
}

/// The display frame of the stage the screen stands on (0 on none).
long displayFrame(const DisplayObject& screen) {
  // marks_ is timed by this count and not by ticks_, which starts again with each question and
  // answer.
  const Stage* stage = screen.stage();
  return stage != nullptr ? stage->frameCount() : 0;
}

// "Mi3 – Sol♯5": the written notes a position spans.
std::string spanText(Position position, Language language) {
  const PitchSpan span = pitchSpan(position);
  return music::noteLabelWithOctave(music::sharpNameOf(span.lowest), language) + " – " +
         music::noteLabelWithOctave(music::sharpNameOf(span.highest), language);
}

// "string 3, fret 5", "string 6, open".
std::string placeText(music::FretPlace place, Language language) {
  const PracticeWords& words = practiceWords(language);
  std::string text = std::string(words.string) + " " + std::to_string(place.string) + ", ";
  return text + (place.fret == 0 ? std::string(words.open)
                                 : std::string(words.fret) + " " + std::to_string(place.fret));
}

// How a question reads in the list of what to work on: the note with its octave, or the
// names of a place with where it is.
/// Says `text` to a screen reader, through the stage `screen` stands on.
void announce(const DisplayObject& screen, const std::string& text) {
  // Without a stage the text is dropped.
  if (Stage* stage = screen.stage()) stage->announce(text);
}

// A place question adds where the place is, because the same pitch can be asked at several places
// and the names alone would look like repeats.
std::string questionText(const PracticeQuestion& question, Language language) {
  if (!question.shown) return music::noteLabelWithOctave(question.note, language);
  return music::pitchNames(music::pitchAt(*question.shown), language) + " (" +
         placeText(*question.shown, language) + ")";
}

// Works on its own copy, so sorting leaves the caller's order alone. The list must not be empty;
// drawEnd checks that first. For 2, 3, 5 and 8 the result is 4, halfway between the middle two.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

std::string positionName(Position position, Language language) {
  if (position.oneString) {
    return std::string(practiceWords(language).string) + " " + std::to_string(position.string);
  }
  const music::FretWindow frets = position.frets();
  return std::string(music::uiWords(language).frets) + " " + std::to_string(frets.firstFret) + "\u2013" +
         std::to_string(frets.lastFret);
}

// Takes effect at the next startDrill, since the source is read only there; a drill under way
// keeps the boxes it was seeded with.
void PracticeScreen::setHistorySource(HistorySource source) { historySource() = std::move(source); }

PracticeScreen::PracticeScreen() : Clip(practiceScreenSpec()) {
  // The screen covers the stage: taps beside its controls must not reach the section below.
  setHitArea(stageRect());
  setBackdrop(true);
  setScreenTitle([this] { return std::string(practiceWords(artworkLanguage(*this)).practice); });
  // The code here enters the other frames through gotoAndStop, so this is the one that has to stop
  // the clip itself.
  frameAction(kChoicesFrame, [this] {
    stop();
    onClick("btn_close", "closeHandler", [this] { close(); });
    wireChoices();
  });
  frameAction(kQuestionFrame, [this] {
    onClick("btn_close", "closeHandler", [this] { close(); });
    onClick("btn_skip", "skipHandler", [this] { miss(Status::Skipped); });
  });
  frameAction(kMissedFrame, [this] {
    onClick("btn_close", "closeHandler", [this] { close(); });
    onClick("btn_next", "nextHandler", [this] { askNext(); });
    // Wrong answers, skips and time-outs all come through this frame, so the learner hears the
    // note asked after each of them.
    music::playNote(current().note);
  });
  frameAction(kEndFrame, [this] {
    onClick("btn_close", "closeHandler", [this] { close(); });
    onClick("btn_again", "againHandler", [this] { startDrill(); });
    onClick("btn_change", "changeHandler", [this] { gotoAndStop(kChoicesFrame); });
    // Cuts off a note still sounding from the last question.
    gn::sound::stopAll();
  });
  // close() ends by jumping to this frame, which takes the screen off its parent.
  frameAction(kRemovalFrame, [this] { removeFromParent(); });
}

// Looks the part up among the current children, so it has to run on the frame that holds the
// button; a part that is not there is passed over.
void PracticeScreen::onClick(std::string_view part, std::string_view handler, std::function<void()> action) {
  // Registering a handler a part already has adds nothing.
  if (DisplayObject* button = child(part)) button->onTap({this, handler}, std::move(action));
}

void PracticeScreen::wireChoices() {
  for (const ChoiceButton& button : choiceButtons()) {
    if (DisplayObject* part = child(button.name)) {
      // The handler keeps a reference to the button's entry, so the list from choiceButtons() must
      // live as long as the handlers do.
      part->onTap({this, "choiceHandler"}, [this, &button] { button.apply(choices_); });
    }
  }
  onClick("btn_start", "startHandler", [this] { startDrill(); });
}

// Also serves the Again button, so it first clears away what an earlier drill left. The order
// matters: the questions must exist before the schedule is sized to them, and the schedule must be
// seeded before askNext draws from it. A question's index in questions_ is its number in the
// schedule.
void PracticeScreen::startDrill() {
  removeBoard();
  questions_ = questionsFor(choices_);
  schedule_.emplace(static_cast<int>(questions_.size()), [] { return gn::random::uniform(); });
  // A source set by hand (tests) comes first; else the learner's stored answers, if kept.
  const HistorySource source = historySource() ? historySource() : storedHistory();
  if (source) {
    for (std::size_t q = 0; q < questions_.size(); ++q) {
      // A question without history stays in box 1, where the schedule starts it.
      if (const auto history = source(choices_, questions_[q]))
        schedule_->seed(static_cast<int>(q), *history);
    }
  }
  // askNext counts this list to know when the drill is over, so a new drill must start with it
  // empty.
  asked_.clear();
  board_ = Clip::create<PracticeBoard>(
      choices_,
      PracticeBoard::Answers{.place = [this](music::FretPlace place, Half half) { placeTapped(place, half); },
                             .name = [this](music::NoteName name) { nameTapped(name); }});
  board_->setName("board");
  addChild(board_);
  askNext();
}

void PracticeScreen::removeBoard() {
  // The board leaves the display list before the pointer is let go. Calling this with no board
  // does nothing, so callers need not check.
  if (board_) removeChild(*board_);
  board_.reset();
}

// Starts the next question, or ends the drill once kQuestionsPerDrill have been asked. All the
// state of a single question is reset here, before the frame changes and the question is
// announced.
void PracticeScreen::askNext() {
  if (asked_.size() >= static_cast<std::size_t>(kQuestionsPerDrill)) {
    showEnd();
    return;
  }
  const int item = schedule_->next();
  // The entry is added before any answer; answerRight and miss fill in the rest of it through
  // asked_.back().
  asked_.push_back({.question = questions_[static_cast<std::size_t>(item)]});
  answered_ = false;
  firstTry_ = true;
  ticks_ = 0;
  status_ = Status::None;
  wrongArea_.reset();
  // After a right answer the clip is still on the question frame; the jump is needed when coming
  // from the choices, a miss or the end.
  if (currentFrame() != kQuestionFrame) gotoAndStop(kQuestionFrame);
  if (auto* field = childAs<TextField>("question_txt")) {
    const PracticeQuestion& question = current();
    // The field stays invisible because its text names the note that a staff question asks the
    // learner to read.
    field->setVisible(false);
    field->setText(question.shown ? PracticeBoard::placePartName(*question.shown, Half::Whole)
                                  : music::toString(question.note));
  }
  const Language language = artworkLanguage(*this);
  const music::SpokenWords& spoken = music::spokenWords(language);
  // For a place question only the place is spoken, as its name would be the answer. For a staff
  // question the note is named, since a listener cannot read it off the staff.
  announce(*this, current().shown
                      ? music::filledIn(spoken.nameIt, music::spokenPlace(*current().shown, language))
                      : music::filledIn(spoken.find, music::spokenNote(current().note, language)));
}

void PracticeScreen::placeTapped(music::FretPlace place, Half half) {
  // The board stays up while an answer or a miss is shown, so taps at those times have to be
  // ignored here.
  if (currentFrame() != kQuestionFrame || answered_ || choices_.direction != Direction::StaffToPlace) return;
  const layout::ScreenLayout screen = layout::screenLayout(choices_.position, withTab());
  switch (judgeTap(current(), choices_.position, place, half)) {
    case TapVerdict::Right:
      answerRight(place, How::Tapped);
      return;
    case TapVerdict::OtherHalf: {
      // The half tapped carries the other name of the same key: say so, and let the learner
      // tap the half of the name asked. The question no longer counts as right at first try.
      firstTry_ = false;
      status_ = Status::OtherHalf;
      const int pitch = music::writtenPitch(current().note);
      // If A♭ is asked and the sharp half is tapped, the mark reads G♯.
      const music::NoteName other =
          half == Half::Sharp ? music::sharpNameOf(pitch) : music::flatNameOf(pitch);
      // The status line says why; the half carries the name it has.
      marks_.markOtherName(layout::halfArea(layout::placeArea(screen, place), half),
                           music::noteLabel(other, artworkLanguage(*this)), {}, {}, displayFrame(*this));
      announce(*this, std::string(music::uiWords(artworkLanguage(*this)).otherName) + ".");
      return;
    }
    case TapVerdict::Wrong:
      // Set before miss() because the missed frame draws it; askNext clears it again.
      wrongArea_ = layout::halfArea(layout::placeArea(screen, place), half);
      miss(Status::Missed, place);
      return;
  }
}

void PracticeScreen::nameTapped(music::NoteName name) {
  // Only a place question has a shown place, so this check also turns away names picked in the
  // other direction.
  if (currentFrame() != kQuestionFrame || answered_ || !current().shown) return;
  if (judgeName(current(), name.letter, name.accidental)) {
    answerRight(*current().shown, How::Named);
    return;
  }
  // For a wrong name, the area marked is the button picked on the pad and not a place on the neck.
  wrongArea_ =
      layout::nameButton(layout::screenLayout(choices_.position, withTab()).card, name, choices_.notes);
  miss(Status::Missed);
}

// Shared end of a right answer, whether tapped, named or heard. The try is stored and timed before
// ticks_ is set back to zero, as both need the frames counted since the question appeared. Only a
// tap passes its place on to the store.
void PracticeScreen::answerRight(music::FretPlace place, How how) {
  storePracticeAnswer(*this, choices_, current(),
                      firstTry_ ? progress::Outcome::FirstTry : progress::Outcome::AfterMisses,
                      how == How::Tapped ? std::optional(place) : std::nullopt, ticks_, how == How::Heard);
  answered_ = true;
  answeredAt_ = place;
  status_ = Status::Right;
  Asked& now = asked_.back();
  now.rightFirstTry = firstTry_;
  now.seconds = static_cast<double>(ticks_) / settings::kFramesPerSecond;
  const auto limit = timeLimitFrames(choices_, settings::kFramesPerSecond);
  // With a limit of 90 frames, an answer at frame 60 is still quick and one at frame 61 is slow.
  const int slowAfter = limit ? *limit * 2 / 3 : framesOf(kSlowUntimedSeconds);
  // A right answer after a tap on the other half counts as missed here, so the question goes back
  // to box 1 and returns soon.
  schedule_->record(!firstTry_ ? Answer::Missed : ticks_ > slowAfter ? Answer::Slow : Answer::Quick);
  // From here ticks_ measures how long the right answer has been on show, and tick() moves on when
  // that time is up.
  ticks_ = 0;
  announce(*this, std::string(music::spokenWords(artworkLanguage(*this)).right) + ".");
  music::playNote(current().note);
}

void PracticeScreen::miss(Status why, std::optional<music::FretPlace> tapped) {
  // Skip, time-out and wrong answers all meet here; the check keeps a question that is already
  // settled from being stored and recorded twice.
  if (currentFrame() != kQuestionFrame || answered_) return;
  storePracticeAnswer(*this, choices_, current(),
                      why == Status::TimeUp    ? progress::Outcome::TimeOut
                      : why == Status::Skipped ? progress::Outcome::Skip
                                               : progress::Outcome::Missed,
                      tapped, ticks_, false);
  asked_.back().missed = true;
  status_ = why;
  schedule_->record(Answer::Missed);
  // From here ticks_ measures how long the miss is shown, which tick() uses in a timed drill.
  ticks_ = 0;
  Stage* on = stage();
  // The focus is read before the jump to the missed frame and moved after it, because btn_next is
  // looked up among that frame's children.
  const DisplayObject* focused = on != nullptr ? on->focus().current() : nullptr;
  const Language language = artworkLanguage(*this);
  announce(
      *this,
      music::filledIn(music::uiWords(language).missed, music::spokenNote(current().note, language)) + ".");
  gotoAndStop(kMissedFrame);
  // A keyboard user who missed on the board goes on with Enter: the focus moves to Next (a
  // timed drill goes on by itself, and keeps the focus on the board).
  if (focused != nullptr && board_ && focused->parent() == board_.get() && !choices_.timed()) {
    // A focused object can only have come from a stage, so `on` is not null here.
    if (DisplayObject* next = child("btn_next")) on->focus().set(next);
  }
}

// One counter serves as three clocks: the time spent on a question, the pause after a right answer
// and the pause after a miss. Each change between them sets ticks_ back to zero.
void PracticeScreen::tick() {
  ++ticks_;
  if (currentFrame() == kQuestionFrame) {
    if (answered_) {
      if (ticks_ >= framesOf(kRightShownSeconds)) askNext();
      return;
    }
    const auto limit = timeLimitFrames(choices_, settings::kFramesPerSecond);
    // Without a limit the question waits for as long as the learner needs.
    if (limit && ticks_ >= *limit) miss(Status::TimeUp);
    return;
  }
  // An untimed drill stays on the missed frame until Next is pressed.
  if (currentFrame() == kMissedFrame && choices_.timed() && ticks_ >= framesOf(kMissShownSeconds)) askNext();
}

bool PracticeScreen::animates() const { return marks_.showing(displayFrame(*this)); }

void PracticeScreen::showEnd() {
  // Only the board goes; asked_ is kept, because drawEnd and toWorkOn build the results from it.
  removeBoard();
  gotoAndStop(kEndFrame);
  const PracticeWords& words = practiceWords(artworkLanguage(*this));
  const auto firstTry =
      std::count_if(asked_.begin(), asked_.end(), [](const Asked& a) { return a.rightFirstTry; });
  announce(*this, std::string(words.done) + " " +
                      music::filledIn(words.firstTry,
                                      std::to_string(firstTry) + " / " + std::to_string(asked_.size())));
}

void PracticeScreen::close() {
  removeBoard();
  // The parent is told first, while the screen still has one; the removal frame takes the screen
  // off it.
  if (Clip* launcher = parent()) launcher->gotoAndStop(kParentClosedFrame);
  gotoAndStop(kRemovalFrame);
}

void PracticeScreen::noteHeard(sound::Pitch pitch) {
  // Sounds can arrive at any time, even before the first question, when there is no current
  // question to compare with.
  if (currentFrame() != kQuestionFrame || answered_ || asked_.empty()) return;
  const PracticeQuestion& question = current();
  if (pitch == music::pitchOf(question.note)) {
    // Hearing a note does not tell where it was played, so the first place that plays it stands
    // for the answer.
    answerRight(answerPlaces(question, choices_.position).front(), How::Heard);
    return;
  }
  // A different note is stored but is not a miss: the question stays open, the clock runs on and a
  // right answer can still count as first try.
  storePracticeAnswer(*this, choices_, question, progress::Outcome::Heard, std::nullopt, ticks_, true);
  const layout::ScreenLayout screen = layout::screenLayout(choices_.position, withTab());
  std::vector<Rect> areas;
  for (const music::FretPlace place : placesOf(pitch.written, choices_.position)) {
    areas.push_back(layout::placeArea(screen, place));
  }
  // A note that the position cannot play has nowhere to be marked, so the screen stays as it was.
  if (areas.empty()) return;
  marks_.reveal(std::move(areas), music::pitchNames(pitch.written, artworkLanguage(*this)),
                displayFrame(*this));
  status_ = Status::Heard;
}

// Gathers the drill's questions that were missed, helped or slow, one entry for each different
// question, with the most missed first. A question that was quick each time it was asked is left
// out.
std::vector<PracticeQuestion> PracticeScreen::toWorkOn() const {
  // Slow is as the schedule counts it: right at first try, but after two thirds of the limit.
  const auto limit = timeLimitFrames(choices_, settings::kFramesPerSecond);
  // With a limit of 100 frames this is 66.67 frames' worth of seconds, while answerRight cuts to
  // 66; as frames are whole, both call an answer slow from frame 67.
  const double slowAfter = limit ? *limit * 2.0 / 3 / settings::kFramesPerSecond : kSlowUntimedSeconds;
  std::vector<std::pair<PracticeQuestion, int>> weak;  // with its misses, in the order first met
  for (const Asked& a : asked_) {
    const bool slow = a.rightFirstTry && a.seconds && *a.seconds > slowAfter;
    if (a.rightFirstTry && !slow) continue;
    auto found = std::find_if(weak.begin(), weak.end(), [&](const auto& w) { return w.first == a.question; });
    if (found == weak.end()) found = weak.insert(weak.end(), {a.question, 0});
    // A slow answer earns a place in the list but adds no miss: two misses and one slow answer
    // count as 2.
    found->second += a.rightFirstTry ? 0 : 1;
  }
  // The stable sort keeps questions with equal misses in the order they were first met; those that
  // were only slow have 0 and come last.
  std::stable_sort(weak.begin(), weak.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<PracticeQuestion> questions;
  for (const auto& w : weak) questions.push_back(w.first);
  return questions;
}

bool PracticeScreen::withTab() const { return artworkTrack(*this) == Track::ZoomTab; }

// Gives the line above the boards. The missed text is prepared before the switch because a
// time-out uses it too, after its own words. Heard and None fall through to the prompt: the
// request to name the place, or else the position and the notes it spans.
std::string PracticeScreen::statusText() const {
  const Language language = artworkLanguage(*this);
  const PracticeWords& words = practiceWords(language);
  const PracticeQuestion& question = current();
  const std::string names = question.shown ? music::pitchNames(music::pitchAt(*question.shown), language)
                                           : music::noteLabel(question.note, language);
  std::string missed = music::filledIn(question.shown ? words.thisPlaceIs : words.itIsHere, names);
  switch (status_) {
    case Status::Right:
      return std::string(words.right);
    case Status::OtherHalf:
      return std::string(words.otherHalf);
    case Status::Missed:
    case Status::Skipped:
      return missed;
    case Status::TimeUp:
      return std::string(words.timeUp) + " \u00B7 " + missed;
    case Status::Heard:
    case Status::None:
      break;
  }
  const std::string where =
      positionName(choices_.position, language) + "  \u00B7  " + spanText(choices_.position, language);
  return question.shown ? std::string(words.nameIt) : where;
}

// The hit area set in the constructor fits the stage's shape at that time, so it has to be set
// again for the new one.
void PracticeScreen::onStageShapeChanged() { setHitArea(stageRect()); }

void PracticeScreen::onDraw(Canvas& canvas) {
  Clip::onDraw(canvas);
  canvas.fillRect(stageRect(), kBackground);
  switch (currentFrame()) {
    case kChoicesFrame:
      drawChoices(canvas);
      return;
    case kQuestionFrame:
    case kMissedFrame:
      // Both frames draw the current question, so there must be one.
      if (!asked_.empty()) drawQuestion(canvas);
      return;
    case kEndFrame:
      drawEnd(canvas);
      return;
    default:
      return;
  }
}

void PracticeScreen::drawChoices(Canvas& canvas) const {
  const Language language = artworkLanguage(*this);
  const PracticeWords& words = practiceWords(language);
  TextStyle heading{.size = 40, .color = kTitleInk, .font = Font::SansBold, .align = Align::Left};
  // fitText changes the style it is given, so it has to come before the text is drawn with that
  // style.
  look::fitText(canvas, words.practice, layout::places().choicesTitle.w, heading);
  canvas.textInBox(words.practice, layout::places().choicesTitle, heading);
  // The order of the headings has to match the rows that choiceHeading numbers from 0.
  const std::array<std::string_view, 4> headings{words.position, words.notes, words.timePerNote,
                                                 words.direction};
  for (std::size_t row = 0; row < headings.size(); ++row) {
    TextStyle style{.size = 26,
                    .color = kTitleInk,
                    .font = Font::SansBold,
                    .align = layout::places().upright ? Align::Left : Align::Right};
    const Rect box = layout::choiceHeading(static_cast<int>(row));
    look::fitText(canvas, headings[row], box.w, style);
    canvas.textInBox(headings[row], box, style);
  }
  // The position chosen, and the notes it spans, between its steppers.
  const layout::PracticeLayout& places = layout::places();
  const Rect name = places.positionName;
  canvas.textInBox(positionName(choices_.position, language),
                   {name.x, name.y, name.w, places.positionNameLine},
                   {.size = 28, .color = kTitleInk, .font = Font::SansBold, .align = Align::Center});
  // A one-string position shows the words for the whole neck in place of its lowest and highest
  // notes.
  const std::string span =
      choices_.position.oneString ? std::string(words.wholeNeck) : spanText(choices_.position, language);
  canvas.textInBox(span, {name.x, name.y + places.positionNameLine, name.w, places.positionSpanLine},
                   {.size = 20, .color = kSoftInk, .font = Font::Sans, .align = Align::Center});
}

// Draws what lies beneath the board: the title and count, the staff card, the status line, the
// fretboards and the countdown. The marks on places are left to drawMarks.
void PracticeScreen::drawQuestion(Canvas& canvas) const {
  const Language language = artworkLanguage(*this);
  const layout::ScreenLayout screen = layout::screenLayout(choices_.position, withTab());
  const PracticeQuestion& question = current();

  TextStyle title{.size = 30, .color = kTitleInk, .font = Font::SansBold, .align = Align::Left};
  const std::string heading = std::string(practiceWords(language).practice) + " \u00B7 " +
                              std::string(question.shown ? practiceWords(language).placeToName
                                                         : practiceWords(language).staffToPlace);
  look::fitText(canvas, heading, layout::places().title.w, title);
  canvas.textInBox(heading, layout::places().title, title);
  canvas.textInBox(std::to_string(asked_.size()) + " / " + std::to_string(kQuestionsPerDrill),
                   layout::places().questionCount,
                   {.size = 34, .color = kSoftInk, .font = Font::SansBold, .align = Align::Right});

  const Rect card = screen.card;
  if (!question.shown) {
    // The staff card: the note asked, and its place in tablature once it has been found or
    // shown (before that the tablature would give the answer away).
    canvas.fillRoundedRect({card.x - 2, card.y - 2, card.w + 4, card.h + 4}, 16, kCardEdge);
    canvas.fillRoundedRect(card, 14, music::kPaper);
    music::drawTrebleStaff(canvas, screen.staff);
    music::drawNote(canvas, screen.staff, question.note, screen.staff.noteX());
    if (withTab()) {
      music::drawTabStaff(canvas, screen.tab, kSoftInk, kTitleInk, music::kPaper);
      if (answered_) {
        // After a right answer the tablature shows the place the learner found; after a miss it
        // shows the first of the places that would have answered.
        music::drawTabFret(canvas, screen.tab, answeredAt_, screen.staff.noteX(), music::kInk, music::kPaper);
      } else if (currentFrame() == kMissedFrame) {
        music::drawTabFret(canvas, screen.tab, answerPlaces(question, choices_.position).front(),
                           screen.staff.noteX(), music::kInk, music::kPaper);
      }
    }
  }

  // The tests run in this order because one frame can have several statuses; on the missed frame,
  // a wrong answer, a skip and a time-out share one colour.
  const Color statusInk = status_ == Status::Right         ? kRightInk
                          : status_ == Status::OtherHalf   ? kHintInk
                          : currentFrame() == kMissedFrame ? kMissInk
                                                           : kSoftInk;
  TextStyle over{.size = 24, .color = statusInk, .font = Font::SansBold, .align = Align::Left};
  const std::string status = statusText();
  look::fitText(canvas, status, screen.overBoards.w, over);
  canvas.textInBox(status, screen.overBoards, over);

  for (const music::FretboardGeometry& board : screen.boards) {
    music::drawFretboard(canvas, board);
    // In a one-string position the chosen string is drawn over the board, 6 units past each end,
    // and the string names are left out.
    if (choices_.position.oneString) {
      const float y = board.stringY(choices_.position.string);
      canvas.line({board.board.x - 6, y}, {board.board.x + board.board.w + 6, y}, kChosenString, 4);
    } else {
      music::drawStringNames(canvas, board, language);
    }
  }

  const auto limit = timeLimitFrames(choices_, settings::kFramesPerSecond);
  // The bar goes away once the question is answered, because ticks_ then counts the pause and no
  // longer the time left. At 30 of 90 frames the bar is two thirds full.
  if (limit && currentFrame() == kQuestionFrame && !answered_) {
    const Rect bar = screen.countdown;
    const float left = 1.0F - static_cast<float>(ticks_) / static_cast<float>(*limit);
    canvas.fillRoundedRect(bar, bar.h / 2, kCountdownTrack);
    canvas.fillRoundedRect({bar.x, bar.y, bar.w * std::max(left, 0.0F), bar.h}, bar.h / 2, kCountdownFill);
  }
}

void PracticeScreen::drawChildren(Canvas& canvas) {
  Clip::drawChildren(canvas);
  const int frame = currentFrame();
  // The marks are drawn after the children, so the board does not cover them.
  if ((frame == kQuestionFrame || frame == kMissedFrame) && !asked_.empty()) drawMarks(canvas);
}

// Marks the boards and the name pad according to the state of the question: a ring on a place
// still to be named, the answer once it is right, or what would have been right after a miss. An
// open staff question gets no mark of its own, as that would give the place away.
void PracticeScreen::drawMarks(Canvas& canvas) const {
  const Language language = artworkLanguage(*this);
  const layout::ScreenLayout screen = layout::screenLayout(choices_.position, withTab());
  const PracticeQuestion& question = current();
  const bool missed = currentFrame() == kMissedFrame;
  if (question.shown) {
    // The place asked lights; after the answer, or a miss, it carries its names.
    const Rect place = layout::placeArea(screen, *question.shown);
    const std::string names = music::pitchNames(music::pitchAt(*question.shown), language);
    if (answered_) {
      music::drawPlaceMark(canvas, place, music::PlaceMark::Answer, names);
    } else if (missed) {
      music::drawPlaceMark(canvas, place, music::PlaceMark::Reveal, names);
    } else {
      // The ring is a circle centred in the place, 8 units narrower than its shorter side: a place
      // of 40 by 30 gets a circle of 22, set in by 9 and 4.
      const float d = std::min(place.w, place.h) - 8;
      const Rect ring{place.x + (place.w - d) / 2, place.y + (place.h - d) / 2, d, d};
      canvas.fillEllipse(ring, kLitFill);
      canvas.strokeEllipse(ring, kLitPlace, 6);
    }
    if (missed) {
      // The names that were right, ringed on the pad.
      for (const music::NoteName name : nameChoices(choices_.notes)) {
        // judgeName is the same test the learner's pick went through, so the rings match what
        // would have been accepted: both names for a black key.
        if (!judgeName(question, name.letter, name.accidental)) continue;
        const Rect r = layout::nameButton(screen.card, name, choices_.notes);
        canvas.strokeRect({r.x - 3, r.y - 3, r.w + 6, r.h + 6}, kRightName, 5);
      }
    }
  } else if (answered_) {
    music::drawPlaceMark(canvas, layout::noteArea(screen, question.note, answeredAt_),
                         music::PlaceMark::Answer, music::noteLabel(question.note, language));
  } else if (missed) {
    // After a miss each place that would have answered is shown, not just the one in the
    // tablature.
    for (const music::FretPlace place : answerPlaces(question, choices_.position)) {
      music::drawPlaceMark(canvas, layout::noteArea(screen, question.note, place), music::PlaceMark::Reveal,
                           music::noteLabel(question.note, language));
    }
  }
  // A skip or a time-out has no wrong area, since askNext emptied it when the question began.
  if (missed && wrongArea_) music::drawPlaceMark(canvas, *wrongArea_, music::PlaceMark::NoMatch, {});
  marks_.draw(canvas, displayFrame(*this));
}

void PracticeScreen::drawEnd(Canvas& canvas) const {
  const Language language = artworkLanguage(*this);
  const PracticeWords& words = practiceWords(language);
  const layout::PracticeLayout& places = layout::places();
  const float centre = places.endCentreX;
  // Each line set smaller where a language's words are wider than the stage (held upright).
  const float room = stageSize().w - 48;
  // The style is taken by value, so a line that fitText makes smaller does not shrink the next one
  // drawn with the same style.
  const auto line = [&](std::string_view text, float y, TextStyle style) {
    look::fitText(canvas, text, room, style);
    canvas.text(text, {centre, y}, style);
  };
  line(words.done, places.doneY,
       {.size = 56, .color = kTitleInk, .font = Font::SansBold, .align = Align::Center});
  const auto firstTry =
      std::count_if(asked_.begin(), asked_.end(), [](const Asked& a) { return a.rightFirstTry; });
  const TextStyle plain{.size = 32, .color = kSoftInk, .font = Font::Sans, .align = Align::Center};
  line(music::filledIn(words.firstTry, std::to_string(firstTry) + " / " + std::to_string(asked_.size())),
       places.firstTryY, plain);
  std::vector<double> times;
  for (const Asked& a : asked_) {
    // Only questions answered right have a time, including those that first met the other half;
    // missed ones do not count towards the median.
    if (a.seconds) times.push_back(*a.seconds);
  }
  // median() cannot take an empty list, so a drill without a right answer gets its own words.
  line(times.empty() ? std::string(words.noMedianTime)
                     : music::filledIn(words.medianTime, music::secondsText(median(times), language)),
       places.medianY, plain);
  line(words.workOn, places.workOnY,
       {.size = 30, .color = kTitleInk, .font = Font::SansBold, .align = Align::Center});
  // The most missed first; as many as the screen holds above its buttons.
  constexpr std::size_t kListed = 10;
  const std::vector<PracticeQuestion> weak = toWorkOn();
  std::string list;
  for (std::size_t i = 0; i < std::min(weak.size(), kListed); ++i) {
    list += (list.empty() ? "" : ", ") + questionText(weak[i], language);
  }
  // The dots tell the learner that more than the ten listed questions need work.
  if (weak.size() > kListed) list += " \u2026";
  // The list is empty just when no question was weak, and the same test picks the colour of a
  // right answer below.
  if (list.empty()) list = words.nothingToWorkOn;
  look::drawWrapped(canvas, list, places.workOnList,
                    {.size = 28,
                     .color = weak.empty() ? kRightInk : kMissInk,
                     .font = Font::SansBold,
                     .align = Align::Center},
                    38);
}

}  // namespace gn::content::practice
