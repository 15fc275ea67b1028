#include "exercises/note_clip.h"

#include "display/clip_registry.h"
#include "exercises/exercise_layout.h"
#include "exercises/exercise_screen.h"
#include "exercises/next_question_draw.h"
#include "music/note_labels.h"
#include "navigation/section_shown.h"
#include "sound/sound.h"

namespace gn::content::exercises {
namespace {

const ClipSpec& noteClipSpec() {
  static const ClipSpec spec{std::string(NoteClip::kClassName), NoteClip::kFrameCount, {}, {}};
  return spec;
}

constexpr Color kLit{255, 196, 40};
constexpr Color kLitText{40, 30, 0};
constexpr Color kCountdownTrack{220, 220, 228};
constexpr Color kCountdownFill{230, 90, 60};

const ClipClass<NoteClip> registration{std::string(NoteClip::kClassName)};

}  // namespace

NoteClip::NoteClip(music::NoteName note, int range) : Clip(noteClipSpec()), note_(note), range_(range) {
  frameAction(1, [this] { stop(); });
  frameAction(kFeedbackDrawFrame, [this] {
    drawOnParent();
    stop();
  });
  frameAction(kTimeOutFrame, [this] { drawOnParent(); });
}

void NoteClip::drawOnParent() {
  if (Clip* screen = parent()) drawNextQuestion(*screen);
}

void NoteClip::onFrameEntered(int frame) {
  if (frame == kFeedbackFrame) gn::sound::playNote(music::toString(note_));
}

void NoteClip::onDraw(Canvas& canvas) {
  Clip::onDraw(canvas);
  const auto* screen = dynamic_cast<const ExerciseScreen*>(parent());
  const bool withTab = screen != nullptr && screen->showsTablature();
  const music::StaffGeometry& staff = layout::staffOf(withTab);
  music::drawNote(canvas, staff, note_, staff.noteX());
  const int frame = currentFrame();
  const bool answered = frame >= kFeedbackFrame && frame <= kFeedbackDrawFrame;
  if (withTab && answered) {
    // The tablature confirms a right answer with the place it is played on (the one its
    // slot stands on); shown before, it would give the answer away.
    const auto place = music::placeOf(music::writtenPitch(note_), layout::fretboardOf(range_).window);
    if (place) music::drawTabFret(canvas, layout::kTab, *place, staff.noteX(), music::kInk, music::kPaper);
  }

  if (answered) {
    const Rect area = layout::answerArea(note_, range_);
    canvas.fillRoundedRect({area.x + 3, area.y + 3, area.w - 6, area.h - 6}, 10, kLit);
    const TextStyle name{.size = 26, .color = kLitText, .font = Font::SansBold, .align = Align::Center};
    canvas.textInBox(music::noteLabel(note_, artworkLanguage(*this)), area, name);
  }
  if (frame >= kRunningFrame && frame < kTimeOutFrame) {
    const Rect bar = layout::kCountdown;
    const float left =
        static_cast<float>(kTimeOutFrame - frame) / static_cast<float>(kTimeOutFrame - kRunningFrame);
    canvas.fillRoundedRect(bar, bar.h / 2, kCountdownTrack);
    canvas.fillRoundedRect({bar.x, bar.y, bar.w * left, bar.h}, bar.h / 2, kCountdownFill);
  }
}

}  // namespace gn::content::exercises
