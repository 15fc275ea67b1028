/*
 * Turns each row of kLaunchers into a clip class and runs the handover between a lesson section
 * and the exercise opened over it. A row leads to a spec, built once and kept, whose one part is
 * the button with its drawing and its spoken name. Control goes from idle to open to closing and
 * back: a tap creates the screen and moves the section to its focus frame, and the closing frame
 * sends the section on and returns the launcher to idle. The drawing, the name and the clip all
 * hold references into kLaunchers, so a row must not be a temporary copy.
 */
#include "exercises/exercise_launcher.h"

#include <algorithm>
#include <array>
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

// A row's exerciseClass has to be one that findExerciseClass knows, as the result is used
// directly.
const ExerciseClass& exerciseOf(const LauncherRow& row) { return *findExerciseClass(row.exerciseClass); }

// The launcher's button names its exercise in the section's language: the number, the
// frets it drills ("Frets 12–16") or "Bare neck" over exercises 4 to 6, and a stopwatch on
// the timed kind.
Artwork buttonArt(const LauncherRow& row) {
  // Language, timing and size are read at each drawing, not when the spec is built, so the cached
  // spec can serve a button whose area changes.
  return [&row](Canvas& canvas, const DisplayObject& button) {
    const Rect r = button.hitArea();
    const bool timed = launcherTiming(row) == Timing::Timed;
    const music::UiWords& words = music::uiWords(launcherSection(row).language);
    canvas.fillRoundedRect(r, 12, timed ? kTimedEdge : kUntimedEdge);
    canvas.fillRoundedRect({r.x + 3, r.y + 3, r.w - 6, r.h - 6}, 10, timed ? kTimedFill : kUntimedFill);
    // The number over what it drills; the column heading gives the notes. Words stand clear
    // of the 3 px edge by 3 px more.
    constexpr float kAir = 6;
    const TextStyle number{.size = 28, .color = kLabelInk, .font = Font::SansBold, .align = Align::Center};
    const Rect second{r.x + kAir, r.y + 33, r.w - 2 * kAir, 26};
    Rect watch{r.x + r.w - 28, r.y + 9, 18, 18};
    const bool bare = exerciseOf(row).neck == Neck::Bare;
    std::string tag = bare ? std::string(words.bareNeck)
                           : std::string(words.frets) + " " + fretSpanLabel(exerciseOf(row).range);
    // The cast is needed because toupper is undefined for a negative char, which a byte of an
    // accented letter can be.
    tag[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(tag[0])));
    TextStyle style{
        .size = 21, .color = bare ? kBareNeckInk : kLabelInk, .font = Font::Sans, .align = Align::Center};
    // The text can still be too wide after fitting, so it is measured again before the one-line
    // form is chosen. A tag without a space cannot be broken and stays on one line at any width.
    look::fitText(canvas, tag, second.w, style);
    const std::size_t space = tag.find(' ');
    if (canvas.measureText(tag, style).w <= second.w || space == std::string::npos) {
      canvas.textInBox(std::to_string(launcherExercise(row)), {r.x, r.y + 3, r.w, 32}, number);
      canvas.textInBox(tag, second, style);
    } else {
      // Too long for one line (a phone's narrower tile, the longer languages): the number,
      // and the stopwatch under it, in a column on the left; the words in two lines beside
      // ("Frets" over "12–16").
      constexpr float kColumn = 17;
      const std::array<std::string, 2> lines{tag.substr(0, space), tag.substr(space + 1)};
      const float room = r.w - 2 * kAir - kColumn - 3;
      style.align = Align::Left;
      // The one-line attempt may have changed the size, so fitting starts over from 21. Both lines
      // pass through the same style and so are drawn at one common size.
      style.size = 21;
      for (const std::string& line : lines) look::fitText(canvas, line, room, style);
      float widest = 0;
      for (const std::string& line : lines) widest = std::max(widest, canvas.measureText(line, style).w);
      // The column and the words, centred in the tile together.
      const float column = r.x + kAir + std::max(0.0F, (room - widest) / 2);
      TextStyle smaller = number;
      smaller.size = 24;
      canvas.textInBox(std::to_string(launcherExercise(row)), {column, r.y + 4, kColumn, 30}, smaller);
      watch = {column + 1.5F, r.y + 36, 14, 14};
      const float left = column + kColumn + 3;
      const float lineHeight = (r.h - 10) / 2;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        canvas.textInBox(lines[i], {left, r.y + 5 + static_cast<float>(i) * lineHeight, widest, lineHeight},
                         style);
      }
    }
    // The watch is drawn last because the two-line form moves and shrinks it. The side hand scales
    // with the face: 4 px on one 18 px wide.
    if (timed) {
      const Rect face = watch;
      canvas.strokeEllipse(face, kTimedEdge, 2);
      canvas.line(face.center(), {face.center().x, face.y + 3}, kTimedEdge, 2);
      canvas.line(face.center(), {face.center().x + face.w / 4.5F, face.center().y}, kTimedEdge, 2);
    }
  };
}

// "Exercise 1 · without time · Frets 12–16", as the tile shows it.
SpokenName spokenName(const LauncherRow& row) {
  return [&row](const DisplayObject&, std::size_t) {
    const Language language = launcherSection(row).language;
    const ExerciseClass& settings = exerciseOf(row);
    std::string name = exerciseTitle(settings, language);
    // exerciseTitle already names the bare neck, so the frets are added for the other exercises
    // only.
    if (settings.neck != Neck::Bare) {
      name += " \u00B7 " + std::string(music::uiWords(language).frets) + " " + fretSpanLabel(settings.range);
    }
    return SpokenControl{.name = name};
  };
}

// The row's address gives its index in the cache, which is why a copy of a row is refused with an
// exception. Specs stay until the program ends, so the references returned remain valid.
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
                // The position is worked out again at each call, while `place` above keeps the
                // value from when the spec was built.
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
// Initialising this reference is what runs the registration, before any code here asks for a
// launcher by name.
const ClipClassSet& registered = registrations();

}  // namespace

ExerciseLauncher::ExerciseLauncher(const LauncherRow& row) : Clip(launcherSpec(row)), row_(row) {
  frameAction(kIdleFrame, [this] {
    stop();
    if (DisplayObject* button = child("btn_notas_jalar")) {
      button->onTap({this, "openHandler"}, [this] { openExercise(); });
    }
  });
  // The section moves first, then the launcher; going back to idle runs the idle action again,
  // which wires the button for the next opening.
  frameAction(kClosingFrame, [this] {
    if (Clip* root = contentRoot()) root->gotoAndStop(row_.sectionBase + row_.closeOffset);
    gotoAndStop(kIdleFrame);
  });
}

Clip* ExerciseLauncher::contentRoot() {
  // With the launcher itself at the top, null makes callers skip the section's move; otherwise
  // they would send the launcher to a frame number meant for the section.
  Clip* top = root();
  return top != this ? top : nullptr;
}

void ExerciseLauncher::openExercise() {
  ClipPtr screen = ClipRegistry::instance().create(row_.exerciseClass);
  addChild(screen);
  if (Clip* root = contentRoot()) root->gotoAndStop(row_.sectionBase + kFocusOffset);
  // The button exists on the idle frame only, so leaving that frame also keeps a second tap from
  // opening another screen.
  gotoAndStop(kOpenFrame);
}

}  // namespace gn::content::exercises
