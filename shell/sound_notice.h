#pragma once
// What the shell shows of the guitar's sound, over everything and outside the lessons' parts:
// while the sound is still loading, a note struck says "Loading the guitar…" at the foot of
// the stage for a few seconds; once it is clear that the app runs silent (no audio device,
// no SoundFont, a browser that blocks sound), a badge on the settings control says so for the
// rest of the run: a struck-through note, clear of the banner that a section shows beside it.
// It takes no taps.

#include <cstdint>

#include "display/clip.h"
#include "display/stage.h"
#include "display/stage_shape.h"
#include "sound/sound.h"

namespace gn::shell {

/// The note at the foot of the stage, in the middle (where the stage's shape now has them: a
/// phone upright or turned has another foot), and the badge on the settings control's lower
/// right corner.
inline constexpr Size kLoadingNoteSize{500, 64};
inline Rect loadingNote() {
  const Size stage = stageSize();
  return {(stage.w - kLoadingNoteSize.w) / 2, stage.h - 90, kLoadingNoteSize.w, kLoadingNoteSize.h};
}
inline constexpr Rect kSilentMark{130, 48, 30, 30};
/// How long the loading note stays after the last note struck, in display frames (~3 s).
inline constexpr long kLoadingNoteFrames = 72;

/// What the notice shows, worked out once a display frame from the sound's readiness and the
/// notes struck so far.
class SoundNoticeState {
 public:
  enum class Shows { Nothing, Loading, Silent };
  Shows update(sound::Readiness now, std::uint64_t notesStarted, long frame);
  [[nodiscard]] Shows shows() const { return shows_; }

 private:
  Shows shows_ = Shows::Nothing;
  bool following_ = false;  ///< notes are counted from the first update on
  std::uint64_t notesSeen_ = 0;
  long loadingUntil_ = -1;  ///< the frame the loading note goes at
};

class SoundNotice : public Clip {
 public:
  /// Adds the notice to `stage`, once; it follows the sound from the next display frame on.
  static void addTo(Stage& stage);

  explicit SoundNotice(Stage& stage);
  [[nodiscard]] SoundNoticeState::Shows shows() const { return state_.shows(); }

 protected:
  void onDraw(Canvas& canvas) override;

 private:
  Stage& stage_;
  SoundNoticeState state_;
};

}  // namespace gn::shell
