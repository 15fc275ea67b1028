#include "exercises/exercise_launcher.h"

#include <cctype>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/screen_layout.h"
#include "common/text_layout.h"
#include "display/clip_registry.h"
#include "exercises/exercise_screen.h"
#include "exercises/range_label.h"
#include "music/note_labels.h"

namespace gn::content::exercises {
namespace {

constexpr Color kTimedFill{252, 232, 214};
constexpr Color kTimedEdge{196, 110, 60};
constexpr Color kUntimedFill{222, 234, 250};
constexpr Color kUntimedEdge{80, 120, 190};
constexpr Color kLabelInk{30, 30, 45};
constexpr Color kBareNeckInk{46, 110, 70};

const ExerciseClass& exerciseOf(const LauncherRow& row) { return *findExerciseClass(row.exerciseClass); }

// The launcher's button names its exercise in the section's language: the number, the
// frets it drills, a stopwatch on the timed kind, and "Bare neck" over exercises 4 to 6.
Artwork buttonArt(const LauncherRow& row) {
  return [&row](Canvas& canvas, const DisplayObject& button) {
    const Rect r = button.hitArea();
    const bool timed = launcherTiming(row) == Timing::Timed;
    const music::UiWords& words = music::uiWords(launcherSection(row).language);
    canvas.fillRoundedRect(r, 12, timed ? kTimedEdge : kUntimedEdge);
    canvas.fillRoundedRect({r.x + 3, r.y + 3, r.w - 6, r.h - 6}, 10, timed ? kTimedFill : kUntimedFill);
    // The number over the frets it drills, or over the mark of the bare neck; the column
    // heading gives the notes.
    const TextStyle number{.size = 28, .color = kLabelInk, .font = Font::SansBold, .align = Align::Center};
    canvas.textInBox(std::to_string(launcherExercise(row)), {r.x, r.y + 3, r.w, 32}, number);
    const Rect second{r.x + 4, r.y + 33, r.w - 8, 26};
    if (exerciseOf(row).neck == Neck::Bare) {
      std::string tag(words.bareNeck);
      tag[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(tag[0])));
      TextStyle style{.size = 21, .color = kBareNeckInk, .font = Font::Sans, .align = Align::Center};
      look::fitText(canvas, tag, second.w, style);
      canvas.textInBox(tag, second, style);
    } else {
      // The frets: the tile has no room for the word, the fret numbers speak for themselves.
      canvas.textInBox(fretSpanLabel(exerciseOf(row).range), second,
                       {.size = 21, .color = kLabelInk, .font = Font::Sans, .align = Align::Center});
    }
    if (timed) {
      const float d = 18;
      const Rect face{r.x + r.w - d - 10, r.y + 9, d, d};
      canvas.strokeEllipse(face, kTimedEdge, 2);
      canvas.line(face.center(), {face.center().x, face.y + 3}, kTimedEdge, 2);
      canvas.line(face.center(), {face.center().x + 4, face.center().y}, kTimedEdge, 2);
    }
  };
}

// "Exercise 1 · without time · Frets 12–16", as the tile shows it.
SpokenName spokenName(const LauncherRow& row) {
  return [&row](const DisplayObject&, std::size_t) {
    const Language language = launcherSection(row).language;
    const ExerciseClass& settings = exerciseOf(row);
    std::string name = exerciseTitle(settings, language);
    if (settings.neck != Neck::Bare) {
      name += " \u00B7 " + std::string(music::uiWords(language).frets) + " " + fretSpanLabel(settings.range);
    }
    return SpokenControl{.name = name};
  };
}

const ClipSpec& launcherSpec(const LauncherRow& row) {
  static std::array<std::unique_ptr<const ClipSpec>, kLauncherCount> specs;
  const auto index = static_cast<std::size_t>(&row - kLaunchers.data());
  if (&row < kLaunchers.data() || index >= specs.size()) {
    throw std::invalid_argument("launcher rows must come from kLaunchers; find one with findLauncher");
  }
  if (!specs[index]) {
    const Rect place = layout::launcherButton(launcherExercise(row), launcherTiming(row));
    specs[index] = std::make_unique<const ClipSpec>(ClipSpec{
        std::string(row.className),
        ExerciseLauncher::kFrameCount,
        {{.kind = PartKind::Clip,
          .name = "btn_notas_jalar",
          .firstFrame = ExerciseLauncher::kIdleFrame,
          .lastFrame = ExerciseLauncher::kIdleFrame,
          .place = place,
          .placesNow =
              [&row] {
                return std::vector<Rect>{layout::launcherButton(launcherExercise(row), launcherTiming(row))};
              },
          .art = buttonArt(row),
          .spoken = spokenName(row)}},
        {}});
  }
  return *specs[index];
}

const ClipClassSet& registrations() {
  static ClipClassSet set;
  for (const LauncherRow& row : kLaunchers) {
    set.add(std::string(row.className), [&row] { return ClipPtr(Clip::create<ExerciseLauncher>(row)); });
  }
  return set;
}
const ClipClassSet& registered = registrations();

}  // namespace

ExerciseLauncher::ExerciseLauncher(const LauncherRow& row) : Clip(launcherSpec(row)), row_(row) {
  frameAction(kIdleFrame, [this] {
    stop();
    if (DisplayObject* button = child("btn_notas_jalar")) {
      button->onTap({this, "openHandler"}, [this] { openExercise(); });
    }
  });
  frameAction(kClosingFrame, [this] {
    if (Clip* root = contentRoot()) root->gotoAndStop(row_.sectionBase + row_.closeOffset);
    gotoAndStop(kIdleFrame);
  });
}

Clip* ExerciseLauncher::contentRoot() {
  Clip* top = root();
  return top != this ? top : nullptr;
}

void ExerciseLauncher::openExercise() {
  ClipPtr screen = ClipRegistry::instance().create(row_.exerciseClass);
  addChild(screen);
  if (Clip* root = contentRoot()) root->gotoAndStop(row_.sectionBase + kFocusOffset);
  gotoAndStop(kOpenFrame);
}

}  // namespace gn::content::exercises
