/*
 * Turns the current frame of one clip into what a question shows and does. The constructor ties
 * actions to frames 1, 10 and 47, onFrameEntered sounds the note on frame 2, and onDraw chooses
 * the ring, tablature and countdown by the frame it finds. Right-answer feedback and time-out both
 * end in drawOnParent, which draws the next question on the parent screen. A place given to
 * lightPlace after the feedback has begun would show late, with the earlier one lit until then.
 */
#include "exercises/note_clip.h"

#include "common/section_shown.h"
#include "display/clip_registry.h"
#include "exercises/exercise_layout.h"
#include "exercises/exercise_screen.h"
#include "exercises/next_question_draw.h"
#include "music/note_labels.h"
#include "music/note_sound.h"
#include "music/place_marker.h"

namespace gn::content::exercises {
namespace {

const ClipSpec& noteClipSpec() {
  static const ClipSpec spec{std::string(NoteClip::kClassName), NoteClip::kFrameCount, {}, {}};
  return spec;
}

constexpr Color kCountdownTrack{220, 220, 228};
constexpr Color kCountdownFill{230, 90, 60};

const ClipClass<NoteClip> registration{std::string(NoteClip::kClassName)};

}  // namespace

// answerPlaces must give at least one place for this note and range, since front() on an empty
// list is undefined.
NoteClip::NoteClip(music::NoteName note, int range)
    : Clip(noteClipSpec()), note_(note), range_(range), lit_(layout::answerPlaces(note, range).front()) {
  frameAction(1, [this] { stop(); });
  frameAction(kFeedbackDrawFrame, [this] {
    drawOnParent();
    // A draw of this same question has started its time again: leave it running.
    if (currentFrame() == kFeedbackDrawFrame) stop();
  });
  frameAction(kTimeOutFrame, [this] {
    // The reveal comes before the draw, while the question that timed out is still the one on
    // show.
    if (auto* screen = dynamic_cast<ExerciseScreen*>(parent())) screen->revealQuestionShown();
    drawOnParent();
  });
}

void NoteClip::drawOnParent() {
  if (Clip* screen = parent()) drawNextQuestion(*screen);
}

void NoteClip::onFrameEntered(int frame) {
  if (frame == kFeedbackFrame) music::playNote(note_);
}

void NoteClip::onDraw(Canvas& canvas) {
  Clip::onDraw(canvas);
  const auto* screen = dynamic_cast<const ExerciseScreen*>(parent());
  // Under a parent that is not an ExerciseScreen, or under none, the cast gives null and the plain
  // staff is used.
  const bool withTab = screen != nullptr && screen->showsTablature();
  const music::StaffGeometry& staff = layout::staffOf(withTab);
  music::drawNote(canvas, staff, note_, staff.noteX());
  const int frame = currentFrame();
  const bool answered = frame >= kFeedbackFrame && frame <= kFeedbackDrawFrame;
  if (withTab && answered) {
    // The tablature confirms a right answer with the place tapped; shown before, it would
    // give the answer away.
    music::drawTabFret(canvas, layout::drill().tab, lit_, staff.noteX(), music::kInk, music::kPaper);
  }
  if (answered) {
    music::drawPlaceMark(canvas, layout::answerArea(note_, range_, lit_), music::PlaceMark::Answer,
                         music::noteLabel(note_, artworkLanguage(*this)));
  }
  if (frame >= kRunningFrame && frame < kTimeOutFrame) {
    const Rect bar = layout::drill().countdown;
    // The share of time left: 36/36 on frame 11, 18/36 on frame 29, 1/36 on frame 46. Frame 47
    // draws no bar.
    const float left =
        static_cast<float>(kTimeOutFrame - frame) / static_cast<float>(kTimeOutFrame - kRunningFrame);
    canvas.fillRoundedRect(bar, bar.h / 2, kCountdownTrack);
    canvas.fillRoundedRect({bar.x, bar.y, bar.w * left, bar.h}, bar.h / 2, kCountdownFill);
  }
}

}  // namespace gn::content::exercises
