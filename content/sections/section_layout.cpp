/*
 * Describes what stands on a section's screen: the drawn screen, then a menu clip that holds the
 * section's lesson clips. The menu specs of all sections are built together at first use and kept,
 * and each SectionMenu is created from a reference to its own.
 */
#include "sections/section_layout.h"

#include <array>
#include <string>

#include "exercises/launcher_table.h"
#include "sections/more_screen_table.h"
#include "sections/note_chart.h"
#include "sections/notes_panel_table.h"
#include "sections/section_menu.h"
#include "sections/section_screen_drawing.h"

namespace gn::content {
namespace {

// The menu's frames: its children stand on both frames that carry its wiring.
constexpr int kMenuFirstFrame = 1;
// Serves as the menu's totalFrames too, so SectionMenu, which asks for at least two frames, sets
// its action on frame 2 as well.
constexpr int kMenuLastFrame = 2;

PartSpec lessonClip(std::string name, std::string_view className) {
  // Every lesson clip has its origin at the stage origin and draws its own button where the
  // screen layout puts it.
  return {.kind = PartKind::Clip,
          .name = std::move(name),
          .firstFrame = kMenuFirstFrame,
          .lastFrame = kMenuLastFrame,
          .className = std::string(className)};
}

ClipSpec makeMenuSpec(Language language, Track track) {
  ClipSpec spec{.className = kSectionMenuClass, .totalFrames = kMenuLastFrame, .parts = {}, .art = {}};
  // Bottom to top; the menu changes the order as the user taps.
  spec.parts.push_back(lessonClip("note_chart", kNoteChartClass));
  for (const Timing timing : kTimings) {
    for (int exercise = 1; exercise <= 6; ++exercise) {
      const exercises::LauncherRow* row = exercises::findLauncher({language, track}, exercise, timing);
      // A section without a launcher for this exercise and timing gets no part for it, so menus
      // can differ in length.
      if (row != nullptr)
        spec.parts.push_back(lessonClip(exercises::launcherPartName(exercise, timing), row->className));
    }
  }
  spec.parts.push_back(lessonClip("notes_panel", notesPanelOf(language, track).panelClass));
  // The choice rests on the language alone: both tracks of a language share a layout.
  const MoreScreenLayout& more = language == Language::French ? kSecondMoreLayout : kFirstMoreLayout;
  spec.parts.push_back(lessonClip("more_screen", more.className));
  return spec;
}

// The index is worked out the same way when filling and when reading, two places to a language:
// English in ZoomTab is 2 * 1 + 1 = 3. A change to one formula must be made in the other.
const ClipSpec& menuSpec(Language language, Track track) {
  static const std::array<ClipSpec, kLanguageCount* kTrackCount> specs = [] {
    std::array<ClipSpec, kLanguageCount * kTrackCount> built;
    for (const Language l : kLanguages) {
      for (const Track t : kTracks)
        built[static_cast<std::size_t>(2 * languageIndex(l) + trackIndex(t))] = makeMenuSpec(l, t);
    }
    return built;
  }();
  return specs[static_cast<std::size_t>(2 * languageIndex(language) + trackIndex(track))];
}

}  // namespace

std::vector<PartSpec> sectionParts(Language language, Track track) {
  const int first = sectionBase(language, track);
  // Both ends count, so a section covers five frames: a base of 10 would give 10 to 14.
  const int last = first + 4;
  // The `make` lambda keeps this reference after the function has returned, which works because it
  // names an element of a static array.
  const ClipSpec& menu = menuSpec(language, track);
  return {
      {.kind = PartKind::Clip,
       .name = "section_screen",
       .firstFrame = first,
       .lastFrame = last,
       .art = [language, track](Canvas& canvas,
                                const DisplayObject&) { drawSectionScreen(canvas, language, track); }},
      {.kind = PartKind::Clip,
       .name = "section_menu",
       .firstFrame = first,
       .lastFrame = last,
       .make = [&menu] { return Clip::create<SectionMenu>(menu); }},
  };
}

}  // namespace gn::content
