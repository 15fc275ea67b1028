/*
 * The skip control of an exercise screen: it rests on frame 1 until tapped, then plays from the
 * feedback frame to the draw frame, where the parent screen reveals its question and gets the next
 * one. The button part only takes taps and is transparent; the visible face is painted in onDraw.
 */
#include "exercises/error_clip.h"

#include "common/section_shown.h"
#include "display/clip_registry.h"
#include "exercises/exercise_layout.h"
#include "exercises/exercise_screen.h"
#include "exercises/next_question_draw.h"
#include "music/note_labels.h"

namespace gn::content::exercises {
namespace {

/// The control's own area, as large as the screen's bottom left control.
Rect controlArea() {
  return {0, 0, layout::drill().bottomLeftControl.w, layout::drill().bottomLeftControl.h};
}

// Built once, on first use, and shared by all instances. The place is therefore fixed then, while
// the two lambdas work out area and spoken language anew at each call.
const ClipSpec& errorClipSpec() {
  static const ClipSpec spec{
      std::string(ErrorClip::kClassName),
      ErrorClip::kFrameCount,
      {{.kind = PartKind::Button,
        .name = "btn_play",
        .firstFrame = 1,
        .lastFrame = ErrorClip::kFrameCount,
        .place = controlArea(),
        .placesNow = [] { return std::vector<Rect>{controlArea()}; },
        .look = {.transparent = true},
        .spoken =
            [](const DisplayObject& part, std::size_t) {
              return SpokenControl{.name = std::string(music::uiWords(artworkLanguage(part)).skip)};
            }}},
      {}};
  return spec;
}

constexpr Color kIdle{236, 236, 242};
constexpr Color kBorder{120, 120, 140};
constexpr Color kRunning{250, 215, 205};

const ClipClass<ErrorClip> registration{std::string(ErrorClip::kClassName)};

}  // namespace

ErrorClip::ErrorClip() : Clip(errorClipSpec()) {
  frameAction(1, [this] {
    stop();
    if (DisplayObject* button = child("btn_play")) {
      button->onTap({this, "errorHandler"}, [this] { gotoAndPlay(kFeedbackFrame); });
    }
  });
  // Revealing comes first, while the skipped question is still the current one; drawing replaces
  // it. The reveal needs an ExerciseScreen as parent, the draw any parent clip.
  frameAction(kDrawFrame, [this] {
    if (auto* screen = dynamic_cast<ExerciseScreen*>(parent())) screen->revealQuestionShown();
    if (Clip* screen = parent()) drawNextQuestion(*screen);
  });
}

void ErrorClip::onDraw(Canvas& canvas) {
  Clip::onDraw(canvas);
  // Both end frames count as running, so the tint lasts until the next question is drawn.
  const bool running = currentFrame() >= kFeedbackFrame && currentFrame() <= kDrawFrame;
  const Rect area = controlArea();
  canvas.fillRoundedRect(area, 14, kBorder);
  // Inset by 2 px on each side, with the corner radius 2 less, so the fill beneath shows as an
  // even border.
  canvas.fillRoundedRect({area.x + 2, area.y + 2, area.w - 4, area.h - 4}, 12, running ? kRunning : kIdle);
  const TextStyle label{.size = 26, .color = {40, 40, 60}, .font = Font::Sans, .align = Align::Center};
  const std::string text = std::string(music::uiWords(artworkLanguage(*this)).skip) + "  \u2192";
  canvas.textInBox(text, area, label);
}

}  // namespace gn::content::exercises
