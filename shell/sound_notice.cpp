#include "sound_notice.h"

#include "sound_words.h"

namespace gn::shell {
namespace {

constexpr Color kPill{20, 22, 28, 225};
constexpr Color kPillInk{240, 236, 228};
constexpr Color kStrike{214, 56, 40};
constexpr Color kWhite{255, 255, 255};

const ClipSpec& noticeSpec() {
  static const ClipSpec spec{"SoundNotice", 1, {}, {}};
  return spec;
}

}  // namespace

SoundNoticeState::Shows SoundNoticeState::update(sound::Readiness now, std::uint64_t notesStarted,
                                                 long frame) {
  // A note struck since the last frame while the sound still loads was not heard.
  if (now == sound::Readiness::Loading && following_ && notesStarted != notesSeen_) {
    loadingUntil_ = frame + kLoadingNoteFrames;
  }
  if (now != sound::Readiness::Loading) loadingUntil_ = -1;
  following_ = true;
  notesSeen_ = notesStarted;
  if (now == sound::Readiness::Silent) return shows_ = Shows::Silent;
  return shows_ = frame < loadingUntil_ ? Shows::Loading : Shows::Nothing;
}

void SoundNotice::addTo(Stage& stage) {
  for (const DisplayObjectPtr& overlay : stage.overlays()) {
    if (dynamic_cast<const SoundNotice*>(overlay.get()) != nullptr) return;  // one per stage
  }
  static const bool following = [] {
    // Only a sound still loading changes what the notice shows with no input: once it is
    // ready or silent, a still stage may sleep.
    Stage::addFrameStartWork(
        [](Stage& s) {
          for (const DisplayObjectPtr& overlay : s.overlays()) {
            if (auto* notice = dynamic_cast<SoundNotice*>(overlay.get())) {
              notice->state_.update(sound::readiness(), sound::notesStarted(), s.frameCount());
            }
          }
        },
        [] { return sound::readiness() == sound::Readiness::Loading; });
    return true;
  }();
  (void)following;
  stage.addOverlay(Clip::create<SoundNotice>(stage));
}

SoundNotice::SoundNotice(Stage& stage) : Clip(noticeSpec()), stage_(stage) {
  setName("sound_notice");
  stop();
}

void SoundNotice::onDraw(Canvas& canvas) {
  const SoundNoticeState::Shows what = shows();
  if (what == SoundNoticeState::Shows::Nothing) return;
  const SoundWords& words = soundWords(languageOnShow(stage_));
  if (what == SoundNoticeState::Shows::Loading) {
    const Rect note = loadingNote();
    canvas.fillRoundedRect(note, note.h / 2, kPill);
    canvas.textInBox(words.loading, note,
                     {.size = 28, .color = kPillInk, .font = Font::Sans, .align = Align::Center});
    return;
  }
  // A note struck through, on red.
  const Rect mark = kSilentMark;
  const Point c = mark.center();
  canvas.fillEllipse(mark, kStrike);
  canvas.textInBox("\u266A", mark, {.size = 20, .color = kWhite, .font = Font::Sans, .align = Align::Center});
  canvas.line({c.x - 9, c.y + 9}, {c.x + 9, c.y - 9}, kWhite, 3);
}

}  // namespace gn::shell
