#include "sections/note_sheet_drawing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/screen_layout.h"
#include "exercises/note_catalogue.h"
#include "exercises/range_label.h"
#include "music/fretboard.h"
#include "music/fretboard_drawing.h"
#include "music/note_labels.h"
#include "music/pitch_spelling.h"
#include "music/staff_drawing.h"
#include "music/tab_drawing.h"
#include "sections/section_look.h"
#include "sections/section_words.h"

namespace gn::content {
namespace {

using music::FretPlace;
using music::FretWindow;
using music::NoteName;

constexpr float kStaffLeft = 44;
constexpr float kStaffWidth = 1192;
constexpr float kFirstNoteX = kStaffLeft + 92;
constexpr float kLastNoteX = kStaffLeft + kStaffWidth - 22;
constexpr float kTabSpacing = 10;
constexpr Color kSharedInk{176, 84, 30};
constexpr float kLabelHeight = 26;
constexpr float kTabGap = 16;
// The systems share the page between the header and the bottom row of buttons.
constexpr float kSystemsTop = 128;
constexpr float kSystemsBottom = 628;
constexpr float kSystemGap = 6;
constexpr int kTopLineStep = music::diatonicStep(music::noteName("F5"));

struct SheetNote {
  NoteName note;
  FretPlace place;
  bool shared;  ///< the pitch this window plays in two places
};

// The notes of one string in the window, low to high, a black key sharp then flat.
std::vector<SheetNote> notesOnString(int string, FretWindow window) {
  std::vector<SheetNote> notes;
  for (int fret = window.firstFret; fret <= window.lastFret; ++fret) {
    const FretPlace place{string, fret};
    const bool shared = (string == 3 && fret == window.lastFret) || (string == 2 && fret == window.firstFret);
    const int pitch = music::pitchAt(place);
    notes.push_back({music::sharpNameOf(pitch), place, shared});
    if (music::flatNameOf(pitch) != music::sharpNameOf(pitch))
      notes.push_back({music::flatNameOf(pitch), place, shared});
  }
  return notes;
}

// The whole neck from the nut to fret 24, with the range's frets lit.
void drawNeckMap(Canvas& canvas, Rect area, FretWindow window) {
  constexpr int kFrets = 24;
  const music::FretboardGeometry g = music::FretboardGeometry::asSet(area, {0, kFrets});
  canvas.fillRoundedRect(area, 4, {96, 62, 38});
  const float litLeft = std::min(g.fretColumn(window.firstFret).x, g.fretColumn(window.lastFret).x);
  const Rect lit{litLeft, area.y - 4, g.columnWidth() * static_cast<float>(window.fretCount()), area.h + 8};
  canvas.fillRoundedRect(lit, 4, look::kHighlight);
  for (int fret = 0; fret < kFrets; ++fret) {
    const float x = g.wireX(fret);
    canvas.line({x, area.y}, {x, area.y + area.h}, {205, 205, 200}, fret == 0 ? 4.0F : 1.5F);
  }
  for (int string = 1; string <= music::kStringCount; ++string) {
    const float y = g.stringY(string);
    canvas.line({area.x, y}, {area.x + area.w, y}, {225, 215, 190}, 1);
  }
  const TextStyle number{
      .size = 15, .color = look::kMutedInk, .font = Font::SansBold, .align = Align::Center};
  for (const int fret : {0, 5, 12, 24, window.firstFret, window.lastFret}) {
    const bool inWindow = fret == window.firstFret || fret == window.lastFret;
    if (!inWindow && fret >= window.firstFret - 2 && fret <= window.lastFret + 2) continue;
    TextStyle style = number;
    if (inWindow) style.color = look::kTitleInk;
    canvas.text(std::to_string(fret), {g.columnCentreX(fret), area.y + area.h + 6}, style);
  }
}

using Strings = std::initializer_list<int>;
constexpr Strings kLowStrings{6, 5, 4};
constexpr Strings kHighStrings{3, 2, 1};

int highestStepOn(Strings strings, FretWindow window) {
  int highest = 0;
  for (const int string : strings) {
    highest =
        std::max(highest, music::diatonicStep(music::flatNameOf(music::pitchAt({string, window.lastFret}))));
  }
  return highest;
}

// Room above the staff for the highest note's ledger lines, and one space more.
float roomAbove(int highestStep, float spacing) {
  return static_cast<float>(std::max(highestStep - kTopLineStep, 0)) * spacing / 2 + spacing;
}

float belowStaff(float spacing, Track track) {
  const float names = spacing * 1.4F + 26;
  return names + (track == Track::ZoomTab ? kTabGap + 5 * kTabSpacing + 12 : 22);
}

float systemHeight(Strings strings, FretWindow window, float spacing, Track track) {
  return kLabelHeight + roomAbove(highestStepOn(strings, window), spacing) + 4 * spacing +
         belowStaff(spacing, track);
}

// The widest staff spacing at which both systems fit on the page: high ranges need many
// ledger lines.
float spacingToFit(FretWindow window, Track track) {
  float spacing = 15;
  while (spacing > 8 && systemHeight(kLowStrings, window, spacing, track) + kSystemGap +
                                systemHeight(kHighStrings, window, spacing, track) >
                            kSystemsBottom - kSystemsTop) {
    spacing -= 0.5F;
  }
  return spacing;
}

// One system: a staff carrying the notes of `strings`, grouped by string, with names and
// frets under the notes, or tablature in track zoom_tab. Returns the bottom of the system.
float drawSystem(Canvas& canvas, float top, Strings strings, FretWindow window, float spacing,
                 Language language, Track track) {
  const SectionWords& words = sectionWords(language);
  std::vector<std::vector<SheetNote>> groups;
  std::size_t columns = 0;
  for (const int string : strings) {
    groups.push_back(notesOnString(string, window));
    columns += groups.back().size();
  }
  const float above = roomAbove(highestStepOn(strings, window), spacing);
  const music::StaffGeometry staff{kStaffLeft, kStaffWidth, top + kLabelHeight + above + 4 * spacing,
                                   spacing};
  music::drawTrebleStaff(canvas, staff);

  const float groupGap = 0.8F;
  const float step = (kLastNoteX - kFirstNoteX) /
                     (static_cast<float>(columns - 1) + groupGap * static_cast<float>(groups.size() - 1));
  const float nameY = staff.bottomLineY + spacing * 1.4F;
  const float belowNames = nameY + 26;
  const float staffTop = staff.bottomLineY - 4 * spacing;
  const TextStyle nameStyle{
      .size = 19, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Center};
  const TextStyle fretStyle{.size = 15, .color = look::kMutedInk, .font = Font::Sans, .align = Align::Center};
  const TextStyle labelStyle{
      .size = 17, .color = look::kNotesTile, .font = Font::SansBold, .align = Align::Center};

  const music::TabGeometry tab{kStaffLeft, kStaffWidth, belowNames + kTabGap, kTabSpacing};
  if (track == Track::ZoomTab)
    music::drawTabStaff(canvas, tab, look::kMutedInk, look::kTitleInk, look::kCard);

  float x = kFirstNoteX;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::vector<SheetNote>& group = groups[g];
    const float groupLeft = x;
    for (const SheetNote& n : group) {
      const Color ink = n.shared ? kSharedInk : music::kInk;
      music::drawNote(canvas, staff, n.note, x, ink);
      TextStyle name = nameStyle;
      if (n.shared) name.color = kSharedInk;
      canvas.text(music::noteLabel(n.note, language), {x, nameY}, name);
      if (track == Track::ZoomTab) {
        music::drawTabFret(canvas, tab, n.place, x, look::kTitleInk, look::kCard);
      } else {
        canvas.text(std::to_string(n.place.fret), {x, belowNames}, fretStyle);
      }
      x += step;
    }
    const float groupRight = x - step;
    const std::string label = std::string(words.string) + " " + std::to_string(group.front().place.string);
    canvas.text(label, {(groupLeft + groupRight) / 2, top}, labelStyle);
    canvas.line({groupLeft - 8, top + kLabelHeight - 4}, {groupRight + 8, top + kLabelHeight - 4},
                look::kNotesTile, 2);
    if (g + 1 < groups.size()) {
      const float barX = x - step + step * (groupGap + 1) / 2;
      canvas.line({barX, staffTop}, {barX, staff.bottomLineY}, music::kInk, 1.5F);
    }
    x += step * groupGap;
  }
  // The frets row is labelled once, at the left, under the clef.
  if (track == Track::Zoom) canvas.text(words.fret, {kStaffLeft + 40, belowNames}, fretStyle);
  return staff.bottomLineY + belowStaff(spacing, track);
}

}  // namespace

void drawNoteSheetPage(Canvas& canvas, int page, Language language, Track track) {
  const int range = std::clamp(page, 1, exercises::kRangeCount);
  const FretWindow window = exercises::kRangeFrets[static_cast<std::size_t>(range - 1)];
  const SectionWords& words = sectionWords(language);
  const music::UiWords& ui = music::uiWords(language);

  canvas.fillRect(layout::kFullScreen, look::kScreenBackground);
  look::drawCard(canvas, {16, 12, 1248, 624});

  const std::string title = std::string(words.range) + " " + std::to_string(range) + " · " +
                            std::string(ui.frets) + " " + std::to_string(window.firstFret) + "–" +
                            std::to_string(window.lastFret) + " · " +
                            exercises::rangeSpanLabel(range, language);
  canvas.text(title, {layout::kRightOfShellControl, 26},
              {.size = 30, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Left});
  canvas.text(words.blackKeyHint, {layout::kRightOfShellControl, 66},
              {.size = 18, .color = look::kMutedInk, .font = Font::Sans});
  canvas.text(std::to_string(range) + " / 3", {1236, 30},
              {.size = 22, .color = look::kMutedInk, .font = Font::SansBold, .align = Align::Right});
  drawNeckMap(canvas, {860, 70, 372, 34}, window);

  const float spacing = spacingToFit(window, track);
  const float lowBottom = drawSystem(canvas, kSystemsTop, kLowStrings, window, spacing, language, track);
  drawSystem(canvas, lowBottom + kSystemGap, kHighStrings, window, spacing, language, track);

  // The one pitch this window plays on two strings, in its own colour on both.
  const TextStyle shared{.size = 18, .color = kSharedInk, .font = Font::SansBold, .align = Align::Center};
  const NoteName sharedNote = music::sharpNameOf(music::pitchAt({2, window.firstFret}));
  canvas.text(music::noteLabel(sharedNote, language) + " = " + std::string(words.sameNote), {640, 664},
              shared);
}

}  // namespace gn::content
