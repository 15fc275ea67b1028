#include "sections/note_sheet_drawing.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/screen_layout.h"
#include "exercises/note_catalogue.h"
#include "exercises/range_label.h"
#include "music/fretboard.h"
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

// Engraved for a phone: 20 px between staff lines and between tablature lines.
constexpr float kSpace = 20;
constexpr float kTabSpace = 18;
// A narrow page's staff starts nearer the edge and its notes nearer the clef, to give each
// note of its row the room of its name.
float staffLeft() { return sheetLayout().narrow ? 20 : 44; }
float firstNoteX() { return staffLeft() + (sheetLayout().narrow ? 100 : 134); }
// The staves run across the viewport, 56 px shorter.
float staffWidth() { return sheetLayout().viewport.w - 56; }
float lastNoteX() { return staffLeft() + staffWidth() - (sheetLayout().narrow ? 24 : 30); }
constexpr Color kSharedInk{166, 74, 24};
constexpr float kLabelHeight = 30;
constexpr float kNamesHeight = 28;
constexpr float kFretsHeight = 28;
constexpr float kTabGap = 26;
constexpr float kRowGap = 18;
constexpr float kTopPadding = 14;
constexpr int kTopLineStep = music::diatonicStep(music::noteName("F5"));

// One written note. A black key yields two of these with the same place, so entries count columns
// on the staff, not frets.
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
    // The G string is tuned four semitones below the B string, so in a window of five frets its
    // last fret sounds like the B string's first: with frets 0 to 4, string 3 fret 4 equals open
    // string 2. The test relies on that window width.
    const bool shared = (string == 3 && fret == window.lastFret) || (string == 2 && fret == window.firstFret);
    const int pitch = music::pitchAt(place);
    notes.push_back({music::sharpNameOf(pitch), place, shared});
    if (music::flatNameOf(pitch) != music::sharpNameOf(pitch))
      notes.push_back({music::flatNameOf(pitch), place, shared});
  }
  return notes;
}

using Strings = std::vector<int>;
// Two strings a row, so that every note has room for its accidental before it; one on a
// narrow page.
const std::vector<Strings>& rows() {
  static const std::vector<Strings> pairs{{6, 5}, {4, 3}, {2, 1}};
  static const std::vector<Strings> singles{{6}, {5}, {4}, {3}, {2}, {1}};
  return sheetLayout().narrow ? singles : pairs;
}

int highestStepOn(const Strings& strings, FretWindow window) {
  int highest = 0;
  for (const int string : strings) {
    highest =
        std::max(highest, music::diatonicStep(music::flatNameOf(music::pitchAt({string, window.lastFret}))));
  }
  return highest;
}

// Room above the staff for the highest note's ledger lines and the flat before it.
float roomAbove(int highestStep) {
  // Half a space per step above the top line, nothing for lower notes, plus a margin of two
  // spaces. A♭5 lies two steps over F5, which gives 2 * 20 / 2 + 40 = 60 px; a row topped by D♭4
  // gets 40.
  return static_cast<float>(std::max(highestStep - kTopLineStep, 0)) * kSpace / 2 + 2 * kSpace;
}

// Measured from the staff's bottom line. The names end 58 px down; fret numbers bring that to 86,
// while the gap, five tablature spaces and one spare space bring it to 58 + 26 + 90 + 18 = 192.
float belowStaff(Track track) {
  const float names = kSpace * 1.5F + kNamesHeight;
  return names + (track == Track::ZoomTab ? kTabGap + 5 * kTabSpace + kTabSpace : kFretsHeight);
}

float rowHeight(const Strings& strings, FretWindow window, Track track) {
  return kLabelHeight + roomAbove(highestStepOn(strings, window)) + 4 * kSpace + belowStaff(track);
}

// Pages count from 1 and the table from 0. A page out of range is clamped, so page 0 gives the
// first window.
FretWindow windowOf(int page) {
  return exercises::kRangeFrets[static_cast<std::size_t>(std::clamp(page, 1, exercises::kRangeCount) - 1)];
}

// One row: a staff carrying the notes of `strings`, grouped by string, with names and frets
// under the notes, or tablature in track zoom_tab. Returns the bottom of the row.
float drawRow(Canvas& canvas, float top, const Strings& strings, FretWindow window, Language language,
              Track track) {
  const SectionWords& words = sectionWords(language);
  std::vector<std::vector<SheetNote>> groups;
  std::size_t columns = 0;
  for (const int string : strings) {
    groups.push_back(notesOnString(string, window));
    columns += groups.back().size();
  }
  const float above = roomAbove(highestStepOn(strings, window));
  const music::StaffGeometry staff{staffLeft(), staffWidth(), top + kLabelHeight + above + 4 * kSpace,
                                   kSpace};
  music::drawTrebleStaff(canvas, staff);

  const float groupGap = 1.2F;
  const float step = (lastNoteX() - firstNoteX()) /
                     (static_cast<float>(columns - 1) + groupGap * static_cast<float>(groups.size() - 1));
  const float nameY = staff.bottomLineY + kSpace * 1.5F;
  const float belowNames = nameY + kNamesHeight;
  const float staffTop = staff.bottomLineY - 4 * kSpace;
  const TextStyle nameStyle{
      .size = 22, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Center};
  const TextStyle fretStyle{.size = 20, .color = look::kMutedInk, .font = Font::Sans, .align = Align::Center};
  const TextStyle labelStyle{
      .size = 21, .color = look::kNotesTile, .font = Font::SansBold, .align = Align::Center};

  const music::TabGeometry tab{staffLeft(), staffWidth(), belowNames + kTabGap, kTabSpace};
  if (track == Track::ZoomTab)
    music::drawTabStaff(canvas, tab, look::kMutedInk, look::kTitleInk, look::kCard);

  float x = firstNoteX();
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
    canvas.line({groupLeft - 20, top + kLabelHeight - 4}, {groupRight + 20, top + kLabelHeight - 4},
                look::kNotesTile, 2);
    if (g + 1 < groups.size()) {
      const float barX = x - step + step * (groupGap + 1) / 2;
      canvas.line({barX, staffTop}, {barX, staff.bottomLineY}, music::kInk, 2);
    }
    x += step * groupGap;
  }
  // The frets row is labelled once, at the left, under the clef.
  if (track == Track::Zoom) {
    canvas.text(words.fret, {staffLeft() + 44, belowNames},
                {.size = 20, .color = look::kMutedInk, .font = Font::Sans, .align = Align::Center});
  }
  return staff.bottomLineY + belowStaff(track);
}

// The bar beside the staves that shows how much of them is on screen, and where.
void drawScrollBar(Canvas& canvas, float height, float scroll) {
  const Rect v = sheetLayout().viewport;
  if (height <= v.h) return;
  const Rect track{v.x + v.w - 14, v.y + 8, 8, v.h - 16};
  canvas.fillRoundedRect(track, 4, {226, 220, 206});
  const float thumbH = std::max(48.0F, track.h * v.h / height);
  const float thumbY = track.y + (track.h - thumbH) * scroll / (height - v.h);
  canvas.fillRoundedRect({track.x, thumbY, track.w, thumbH}, 4, look::kMutedInk);
}

}  // namespace

float noteSheetHeight(int page, Track track) {
  float height = kTopPadding;
  for (const Strings& row : rows()) height += rowHeight(row, windowOf(page), track) + kRowGap;
  return height;
}

void drawNoteSheetPage(Canvas& canvas, int page, Language language, Track track, float scroll,
                       bool keyHints) {
  const int range = std::clamp(page, 1, exercises::kRangeCount);
  const FretWindow window = windowOf(page);
  const SectionWords& words = sectionWords(language);
  const music::UiWords& ui = music::uiWords(language);
  const Rect v = sheetLayout().viewport;

  // The staves first, scrolled; then the heading and the buttons' band drawn over what of
  // them lies outside the card.
  canvas.fillRect(layout::fullScreen(), look::kScreenBackground);
  look::drawCard(canvas, v);
  float top = v.y + kTopPadding - scroll;
  for (const Strings& row : rows()) {
    const float height = rowHeight(row, window, track);
    if (top + height > v.y - kSpace && top < v.y + v.h + kSpace)
      drawRow(canvas, top, row, window, language, track);
    top += height + kRowGap;
  }
  const Size stage = stageSize();
  canvas.fillRect({0, 0, stage.w, v.y + 1}, look::kScreenBackground);
  canvas.fillRect({0, v.y + v.h - 1, stage.w, stage.h - v.y - v.h + 1}, look::kScreenBackground);
  canvas.line({v.x + 10, v.y + 0.75F}, {v.x + v.w - 10, v.y + 0.75F}, look::kCardBorder, 1.5F);
  canvas.line({v.x + 10, v.y + v.h - 0.75F}, {v.x + v.w - 10, v.y + v.h - 0.75F}, look::kCardBorder, 1.5F);
  drawScrollBar(canvas, noteSheetHeight(page, track), scroll);

  const std::string title = std::string(words.range) + " " + std::to_string(range) + " · " +
                            std::string(ui.frets) + " " + exercises::fretSpanLabel(range) + " · " +
                            exercises::rangeSpanLabel(range, language);
  const bool narrow = sheetLayout().narrow;
  // A narrow page's title and hint stand under the shell's controls, across the stage.
  const float headingLeft = narrow ? 12 : layout::kRightOfShellControl;
  TextStyle titleStyle{.size = 28, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Left};
  if (narrow) look::fitText(canvas, title, stage.w - 2 * headingLeft, titleStyle, 24);
  canvas.text(title, {headingLeft, narrow ? 84.0F : 8.0F}, titleStyle);
  // What Esc does here, where there is a keyboard: the sheets close from their first page
  // only, as their buttons do.
  const float right = sheetLayout().right;
  float escapeLeft = right;
  if (keyHints) {
    const std::string_view escape = page == 1 ? words.escapeClose : words.escapeBack;
    const TextStyle escapeStyle{
        .size = 20, .color = look::kMutedInk, .font = Font::Sans, .align = Align::Right};
    canvas.text(escape, {right, 44}, escapeStyle);
    escapeLeft = right - canvas.measureText(escape, escapeStyle).w - 24;
  }
  TextStyle hint{.size = 20, .color = look::kMutedInk, .font = Font::Sans};
  if (narrow) {
    look::drawWrapped(canvas, words.blackKeyHint, {headingLeft, 124, stage.w - 2 * headingLeft, 0}, hint, 25);
  } else {
    look::fitText(canvas, words.blackKeyHint, escapeLeft - layout::kRightOfShellControl, hint);
    canvas.text(words.blackKeyHint, {layout::kRightOfShellControl, 44}, hint);
  }
  canvas.text(std::to_string(range) + " / 3", {right, 10},
              {.size = 24, .color = look::kMutedInk, .font = Font::SansBold, .align = Align::Right});

  // The one pitch this window plays on two strings, in its own colour on both.
  const TextStyle shared{.size = 20, .color = kSharedInk, .font = Font::SansBold, .align = Align::Center};
  const NoteName sharedNote = music::sharpNameOf(music::pitchAt({2, window.firstFret}));
  canvas.text(music::noteLabel(sharedNote, language) + " = " + std::string(words.sameNote),
              {stage.w / 2, sheetLayout().sharedY}, shared);
  // Which octave numbering the names above use, and that they name the written note.
  TextStyle octaves{.size = 20, .color = look::kMutedInk, .font = Font::Sans, .align = Align::Center};
  const float footerWidth = sheetLayout().footerTextWidth;
  if (narrow) {
    look::drawWrapped(canvas, ui.octaveNumbers,
                      {(stage.w - footerWidth) / 2, sheetLayout().octavesY, footerWidth, 0}, octaves, 25);
    return;
  }
  look::fitText(canvas, ui.octaveNumbers, footerWidth, octaves);
  canvas.text(ui.octaveNumbers, {stage.w / 2, sheetLayout().octavesY}, octaves);
}

}  // namespace gn::content
