/*
 * Shows one button that opens the practice screen over a section and moves the root clip's frames
 * to match. A tap runs `open()`, which adds the screen as a child, sends the root to the section's
 * focus frame and parks this clip on its open frame, where the button has no part. Entering the
 * closing frame sends the root to the section's plain return and this clip back to idle. While
 * idle, drawing and hit testing both ask `covered()`, so a hidden button takes no taps.
 */
#include "practice/practice_launcher.h"

#include <algorithm>

#include "common/screen_layout.h"
#include "common/tile_drawing.h"
#include "practice/practice_screen.h"
#include "practice/practice_words.h"

namespace gn::content::practice {
namespace {

constexpr Color kTileFill{150, 70, 40};

const ClipSpec& launcherSpec() {
  static const ClipSpec spec{
      std::string(PracticeLauncher::kClassName),
      PracticeLauncher::kClosingFrame,
      {{.kind = PartKind::Clip,
        .name = "btn_practice",
        .firstFrame = PracticeLauncher::kIdleFrame,
        .lastFrame = PracticeLauncher::kIdleFrame,
        .place = layout::section().practiceButton,
        .placesNow = [] { return std::vector<Rect>{layout::section().practiceButton}; },
        .art =
            [](Canvas& canvas, const DisplayObject& button) {
              // One static spec serves the launchers of all sections, so the language has to come
              // from the button's parent at draw time.
              const auto* launcher = dynamic_cast<const PracticeLauncher*>(button.parent());
              const Language language =
                  launcher != nullptr ? launcher->section().language : Language::English;
              const PracticeWords& words = practiceWords(language);
              look::drawTile(canvas, button.hitArea(), words.practice, words.practiceHint, kTileFill);
            },
        .spoken =
            [](const DisplayObject& button, std::size_t) {
              const auto* launcher = dynamic_cast<const PracticeLauncher*>(button.parent());
              const Language language =
                  launcher != nullptr ? launcher->section().language : Language::English;
              return SpokenControl{.name = std::string(practiceWords(language).practice)};
            }}},
      {}};
  return spec;
}

}  // namespace

PracticeLauncher::PracticeLauncher(Section section) : Clip(launcherSpec()), section_(section) {
  frameAction(kIdleFrame, [this] {
    stop();
    if (DisplayObject* button = child("btn_practice"))
      button->onTap({this, "openHandler"}, [this] { open(); });
  });
  frameAction(kOpenFrame, [this] { stop(); });
  frameAction(kClosingFrame, [this] {
    Clip* top = root();
    // For FRAN in ZoomTab the base is 40, so the root goes to frame 43. A launcher that is its own
    // root skips this, since its own frames end at 3.
    if (top != this) top->gotoAndStop(sectionBase(section_.language, section_.track) + kPlainReturnOffset);
    gotoAndStop(kIdleFrame);
  });
}

void PracticeLauncher::open() {
  auto screen = Clip::create<PracticeScreen>();
  screen->setName("screen");
  addChild(screen);
  Clip* top = root();
  if (top != this) top->gotoAndStop(sectionBase(section_.language, section_.track) + kFocusOffset);
  gotoAndStop(kOpenFrame);
}

namespace {

// Whether `object` is a clip showing a ground that covers the whole stage.
bool holdsFullScreenGround(const DisplayObject& object) {
  // The cast is needed only to call `asClip()`; the result is read through a const pointer.
  const Clip* clip = const_cast<DisplayObject&>(object).asClip();
  if (clip == nullptr) return false;
  const Size stage = stageSize();
  return std::any_of(clip->children().begin(), clip->children().end(),
                     [stage](const DisplayObjectPtr& child) {
                       return child->visible() && child->isBackdrop() && child->hitArea().w >= stage.w &&
                              child->hitArea().h >= stage.h;
                     });
}

}  // namespace

bool PracticeLauncher::covered() const {
  const Clip* holder = parent();
  if (holder == nullptr) return false;
  // The button's centre in the holder's coordinates; each sibling's own position is subtracted
  // below to get its local point.
  const Point at = position() + layout::section().practiceButton.center();
  for (const DisplayObjectPtr& below : holder->children()) {
    // Children listed before this one lie below it, and only those count. Stopping here also keeps
    // `hitTest` from calling itself through `covered()`.
    if (below.get() == this) break;
    // The innermost part a tap there would hit, and the clips holding it: a full-screen page
    // among them covers the button, and so does one whose own button stands over it (a More
    // page's tile on a phone held upright).
    for (const DisplayObject* hit = below->hitTest(at - below->position()); hit != nullptr && hit != holder;
         hit = hit->parent()) {
      if (hit->isBackdrop() || holdsFullScreenGround(*hit)) return true;
    }
  }
  return false;
}

DisplayObject* PracticeLauncher::hitTest(Point local) {
  // Checked on the idle frame only: once open, the practice screen is a child of this clip and
  // must keep its taps, whatever lies below.
  if (currentFrame() == kIdleFrame && covered()) return nullptr;
  return Clip::hitTest(local);
}

void PracticeLauncher::drawChildren(Canvas& canvas) {
  if (currentFrame() == kIdleFrame && covered()) return;
  Clip::drawChildren(canvas);
}

PartSpec practiceLauncherPart(Section section, int first, int last) {
  return {
      .kind = PartKind::Clip, .name = "practice", .firstFrame = first, .lastFrame = last, .make = [section] {
        // `section` is captured by value because the factory runs after this function has
        // returned.
        return ClipPtr(Clip::create<PracticeLauncher>(section));
      }};
}

}  // namespace gn::content::practice
