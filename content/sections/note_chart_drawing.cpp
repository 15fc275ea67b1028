#include "sections/note_chart_drawing.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/screen_layout.h"
#include "display/stage_shape.h"
#include "music/note_labels.h"
#include "music/pitch_spelling.h"
#include "music/staff_drawing.h"
#include "music/tab_drawing.h"
#include "sections/note_chart_table.h"
#include "sections/section_look.h"
#include "sections/section_words.h"

namespace gn::content {
namespace {

// The neck on the left, rows at least 61 px tall so that every place can be hit on a phone;
// the title, the staff and the names of the tapped note on the right. On a phone held
// upright the title runs across the top and the names stand under the staff.
struct ChartShape {
  Rect board;      ///< relative to the chart's area
  float panelGap;  ///< between the board and the panel right of it
  float staffWidth;
  float space;           ///< between the staff's lines
  bool headingAcross;    ///< the title and hint over the board and the panel
  bool namesUnderStaff;  ///< the names under the staff, not beside it
};

constexpr std::array<ChartShape, 3> kChartShapes{{
    {{74, 34, 600, 384}, 36, 290, 18, false, false},
    // A phone held sideways, 1170 × 540.
    {{50, 36, 310, 372}, 22, 150, 14, false, false},
    // A phone held upright, 540 × 1170.
    {{38, 150, 310, 372}, 10, 148, 12, true, true},
}};

struct ChartLayout {
  Rect area, board;
  float panelLeft, panelWidth, staffLeft, staffWidth, nameCentreX;
  Rect heading;  ///< where the title and the hint are wrapped
  float space;
  bool namesUnderStaff;
};

ChartLayout chartLayout() {
  const Rect area = layout::section().noteChart;
  const ChartShape& shape = forShape(kChartShapes);
  const Rect board{area.x + shape.board.x, area.y + shape.board.y, shape.board.w, shape.board.h};
  const float panelLeft = board.x + board.w + shape.panelGap;
  const float panelWidth = area.x + area.w - (shape.namesUnderStaff ? 12 : 20) - panelLeft;
  const Rect heading = shape.headingAcross ? Rect{area.x + 20, area.y + 12, area.w - 40, 0}
                                           : Rect{panelLeft, area.y + 12, panelWidth, 0};
  const float nameCentreX = shape.namesUnderStaff ? panelLeft + shape.staffWidth / 2
                                                  : panelLeft + shape.staffWidth +
                                                        (area.x + area.w - panelLeft - shape.staffWidth) / 2;
  return {area,        board,   panelLeft,   panelWidth,           panelLeft, shape.staffWidth,
          nameCentreX, heading, shape.space, shape.namesUnderStaff};
}
constexpr Color kLabelGround{66, 40, 24};
constexpr Color kNameOnWood{246, 236, 214};

void drawNeck(Canvas& canvas, int segment, Language language) {
  const ChartLayout c = chartLayout();
  const music::FretboardGeometry neck = chartFretboard();
  music::drawFretboard(canvas, neck);
  // The open strings' column is headed by the word for it instead of a 0.
  const Rect openColumn = neck.placeRect({1, 0});
  const Rect heading{openColumn.x, c.board.y - 32, openColumn.w, 28};
  canvas.fillRect(heading, look::kCard);
  TextStyle openStyle{.size = 22, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Center};
  look::fitText(canvas, sectionWords(language).open, heading.w, openStyle);
  canvas.textInBox(sectionWords(language).open, heading, openStyle);
  const TextStyle stringStyle{
      .size = 22, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Right};
  for (int string = 1; string <= music::kStringCount; ++string) {
    canvas.textInBox(
        std::to_string(string),
        {c.area.x + 8, neck.placeRect({string, 0}).y, c.board.x - c.area.x - 28, neck.rowHeight()},
        stringStyle);
  }
  for (std::size_t i = 0; i < kChartButtons.size(); ++i) {
    const music::FretPlace place = chartPlace(i);
    const Rect cell = neck.placeRect(place);
    const bool lit = kChartButtons[i].segment == segment;
    // "Fa" for a white key; "Fa♯" over "Sol♭" for a black one.
    const std::vector<std::string> lines = music::pitchNameList(music::pitchAt(place), language);
    TextStyle style{.size = 20,
                    .color = lit ? look::kTitleInk : kNameOnWood,
                    .font = Font::SansBold,
                    .align = Align::Center};
    // Each name sits on a pill of its own so the strings do not run through it; the two names
    // of a black key stand one over the other.
    float w = cell.h * 0.62F;
    for (const std::string& line : lines) w = std::max(w, canvas.measureText(line, style).w + 18);
    const float lineHeight = 23;
    const float h = static_cast<float>(lines.size()) * lineHeight + 8;
    const Rect pill{cell.x + (cell.w - w) / 2, cell.y + (cell.h - h) / 2, w, h};
    canvas.fillRoundedRect(pill, std::min(pill.h / 2, 16.0F), lit ? look::kHighlight : kLabelGround);
    for (std::size_t l = 0; l < lines.size(); ++l) {
      canvas.textInBox(lines[l],
                       {pill.x, pill.y + 4 + static_cast<float>(l) * lineHeight, pill.w, lineHeight}, style);
    }
  }
}

// "string 3 · fret 4", "string 2 · open": where a place is, in the section's words.
std::string placeText(music::FretPlace place, Language language) {
  const SectionWords& words = sectionWords(language);
  const std::string fret =
      place.fret == 0 ? std::string(words.open) : std::string(words.fret) + " " + std::to_string(place.fret);
  return std::string(words.string) + " " + std::to_string(place.string) + " · " + fret;
}

// The places of the chart that play a segment: one, or two for the pitch that the G string's
// fourth fret and the open B string share.
std::vector<music::FretPlace> placesOf(int segment) {
  std::vector<music::FretPlace> places;
  for (std::size_t i = 0; i < kChartButtons.size(); ++i) {
    if (kChartButtons[i].segment == segment) places.push_back(chartPlace(i));
  }
  return places;
}

// The title and the hint, wrapped over the panel; returns the y under them.
float drawPanelHeading(Canvas& canvas, Language language) {
  const ChartLayout c = chartLayout();
  const SectionWords& words = sectionWords(language);
  const Rect box = c.heading;
  const float under = look::drawWrapped(
      canvas, words.chartTitle, box,
      {.size = 20, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Left}, 25);
  return look::drawWrapped(canvas, words.chartHint, {box.x, under + 2, box.w, 0},
                           {.size = 20, .color = look::kMutedInk, .font = Font::Sans, .align = Align::Left},
                           25);
}

void drawStaffPanel(Canvas& canvas, int segment, Language language, Track track) {
  const ChartLayout c = chartLayout();
  const bool withTab = track == Track::ZoomTab;
  const float headingBottom = drawPanelHeading(canvas, language);
  // The staff leaves room above for A♭5 on its ledger line; with tablature it stands higher,
  // so that the tab fits under its low ledger lines (down to E3).
  const bool wide = stageShape() == StageShape::Wide;
  const float kSpace = c.space;
  // Under a heading across the chart, the staff stands level with the board's top.
  const float staffTop = c.namesUnderStaff ? c.board.y - 4 * kSpace : headingBottom;
  const float bottomLine = std::max(staffTop + 6 * kSpace, withTab ? 0.0F : staffTop + 7 * kSpace);
  const music::StaffGeometry staff{c.staffLeft, c.staffWidth, bottomLine, kSpace};
  // The tablature keeps a phone's 14 px between its lines (its numbers 20 px) under a
  // narrower staff.
  const float tabSpace = std::max(kSpace, 14.0F);
  const music::TabGeometry tab{c.staffLeft, c.staffWidth, c.area.y + c.area.h - 20 - 5 * tabSpace, tabSpace};
  music::drawTrebleStaff(canvas, staff);
  if (withTab) music::drawTabStaff(canvas, tab, look::kMutedInk, look::kTitleInk, look::kCard);
  const TextStyle nameStyle{
      .size = 36, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Center};
  // Under the staff the names leave room for the low notes' ledger lines.
  const float namesTop = c.namesUnderStaff ? bottomLine + 4 * kSpace : headingBottom + 16;
  if (segment == 0) {
    canvas.text("?", {c.nameCentreX, namesTop},
                {.size = 44, .color = look::kMutedInk, .font = Font::SansBold, .align = Align::Center});
    return;
  }
  const int pitch = segmentPitch(segment);
  const music::NoteName sharp = music::sharpNameOf(pitch);
  const music::NoteName flat = music::flatNameOf(pitch);
  const std::vector<music::FretPlace> places = placesOf(segment);
  // Two notes side by side stand a head and an accidental's width apart; on a narrow staff
  // (names under it) as far right as they go, clear of the clef.
  const float right =
      c.namesUnderStaff ? staff.left + staff.width - 1.2F * kSpace : staff.noteX() + 2.2F * kSpace;
  const float left = right - 5.4F * kSpace;
  const float noteX = c.namesUnderStaff ? (left + right) / 2 : staff.noteX();
  float y = namesTop;
  if (sharp == flat) {
    canvas.text(music::noteLabel(sharp, language), {c.nameCentreX, y}, nameStyle);
    y += 50;
    if (withTab && places.size() == 2) {
      // The tablature writes both places, each under a note of its own.
      for (std::size_t i = 0; i < places.size(); ++i) {
        const float x = i == 0 ? left : right;
        music::drawNote(canvas, staff, sharp, x);
        music::drawTabFret(canvas, tab, places[i], x, look::kTitleInk, look::kCard);
      }
    } else {
      music::drawNote(canvas, staff, sharp, noteX);
      if (withTab) music::drawTabFret(canvas, tab, places.front(), noteX, look::kTitleInk, look::kCard);
    }
  } else {
    // A black key is written two ways; both stand side by side, and both names are given.
    music::drawNote(canvas, staff, sharp, left);
    music::drawNote(canvas, staff, flat, right);
    if (withTab) {
      music::drawTabFret(canvas, tab, places.front(), left, look::kTitleInk, look::kCard);
      music::drawTabFret(canvas, tab, places.front(), right, look::kTitleInk, look::kCard);
    }
    canvas.text(music::noteLabel(sharp, language), {c.nameCentreX, y}, nameStyle);
    canvas.text(music::noteLabel(flat, language), {c.nameCentreX, y + 46}, nameStyle);
    y += 96;
  }
  TextStyle placeStyle{.size = 20, .color = look::kMutedInk, .font = Font::Sans, .align = Align::Center};
  // Under a narrow staff the place's words take all the room right of the board.
  const float placeLeft = c.namesUnderStaff ? c.board.x + c.board.w + 6 : c.staffLeft + c.staffWidth;
  const float placeWidth = c.area.x + c.area.w - (c.namesUnderStaff ? 4 : 8) - placeLeft;
  for (const music::FretPlace place : places) {
    const std::string where = placeText(place, language);
    if (!wide) {
      // A phone's panel is narrow: the place takes two lines if it must.
      y = look::drawWrapped(canvas, where, {placeLeft, y + 8, placeWidth, 0}, placeStyle, 25) - 8;
      continue;
    }
    look::fitText(canvas, where, placeWidth, placeStyle);
    canvas.text(where, {c.nameCentreX, y + 8}, placeStyle);
    y += 26;
  }
}

}  // namespace

music::FretboardGeometry chartFretboard() {
  const ChartLayout c = chartLayout();
  return music::FretboardGeometry::asSet(c.board, kChartFrets, true);
}

void drawNoteChart(Canvas& canvas, int segment, Language language, Track track) {
  const ChartLayout c = chartLayout();
  look::drawCard(canvas, c.area);
  drawNeck(canvas, segment, language);
  drawStaffPanel(canvas, segment, language, track);
}

}  // namespace gn::content
