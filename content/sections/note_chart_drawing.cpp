#include "sections/note_chart_drawing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/screen_layout.h"
#include "music/note_labels.h"
#include "music/pitch_spelling.h"
#include "music/staff_drawing.h"
#include "music/tab_drawing.h"
#include "sections/note_chart_table.h"
#include "sections/section_look.h"
#include "sections/section_words.h"

namespace gn::content {
namespace {

constexpr Rect kArea = layout::kNoteChart;
constexpr Rect kBoard{kArea.x + 110, kArea.y + 92, 700, 180};
constexpr float kStaffLeft = kArea.x + 830;
constexpr float kStaffWidth = 210;
constexpr float kNameCentreX = kArea.x + 1130;
constexpr Color kLabelGround{66, 40, 24};
constexpr Color kNameOnWood{246, 236, 214};

// "Fa" for a white key, "Fa♯/Sol♭" for a black one.
std::string placeLabel(int pitch, Language language) {
  const music::NoteName sharp = music::sharpNameOf(pitch);
  const music::NoteName flat = music::flatNameOf(pitch);
  if (sharp == flat) return music::noteLabel(sharp, language);
  return music::noteLabel(sharp, language) + "/" + music::noteLabel(flat, language);
}

void drawNeck(Canvas& canvas, int segment, Language language) {
  const music::FretboardGeometry neck = chartFretboard();
  music::drawFretboard(canvas, neck);
  const TextStyle openStyle{
      .size = 15, .color = look::kMutedInk, .font = Font::SansBold, .align = Align::Center};
  const Rect openColumn = neck.placeRect({1, 0});
  canvas.text(sectionWords(language).open, {openColumn.x + openColumn.w / 2, kBoard.y - 26}, openStyle);
  const TextStyle stringStyle{
      .size = 17, .color = look::kMutedInk, .font = Font::SansBold, .align = Align::Right};
  for (int string = 1; string <= music::kStringCount; ++string) {
    canvas.textInBox(std::to_string(string),
                     {kArea.x + 20, neck.placeRect({string, 0}).y, 70, neck.rowHeight()}, stringStyle);
  }
  for (std::size_t i = 0; i < kChartButtons.size(); ++i) {
    const music::FretPlace place = chartPlace(i);
    const Rect cell = neck.placeRect(place);
    const bool lit = kChartButtons[i].segment == segment;
    const std::string label = placeLabel(music::pitchAt(place), language);
    TextStyle style{.size = 15, .color = kNameOnWood, .font = Font::SansBold, .align = Align::Center};
    // Each name sits on a pill of its own so the strings do not run through it.
    const Size size = canvas.measureText(label, style);
    const float w = std::max(size.w + 18, cell.h);
    const Rect pill{cell.x + (cell.w - w) / 2, cell.y + 2, w, cell.h - 4};
    canvas.fillRoundedRect(pill, pill.h / 2, lit ? look::kHighlight : kLabelGround);
    if (lit) style.color = look::kTitleInk;
    canvas.textInBox(label, cell, style);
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

void drawStaffPanel(Canvas& canvas, int segment, Language language, Track track) {
  const bool withTab = track == Track::ZoomTab;
  // With tablature the staff stands higher, so that the tab fits under its low ledger lines.
  const music::StaffGeometry staff{kStaffLeft, kStaffWidth, kArea.y + (withTab ? 170.0F : 208.0F), 14};
  const music::TabGeometry tab{kStaffLeft, kStaffWidth, kArea.y + 250, 10};
  music::drawTrebleStaff(canvas, staff);
  if (withTab) music::drawTabStaff(canvas, tab, look::kMutedInk, look::kTitleInk, look::kCard);
  const TextStyle nameStyle{
      .size = 34, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Center};
  if (segment == 0) {
    canvas.text("?", {kNameCentreX, kArea.y + 120},
                {.size = 40, .color = look::kMutedInk, .font = Font::SansBold, .align = Align::Center});
    return;
  }
  const int pitch = segmentPitch(segment);
  const music::NoteName sharp = music::sharpNameOf(pitch);
  const music::NoteName flat = music::flatNameOf(pitch);
  const std::vector<music::FretPlace> places = placesOf(segment);
  const float noteX = staff.noteX();
  float y = kArea.y + 96;
  if (sharp == flat) {
    canvas.text(music::noteLabel(sharp, language), {kNameCentreX, y}, nameStyle);
    y += 48;
    if (withTab && places.size() == 2) {
      // The tablature writes both places, each under a note of its own.
      for (std::size_t i = 0; i < places.size(); ++i) {
        const float x = i == 0 ? noteX - 44 : noteX + 36;
        music::drawNote(canvas, staff, sharp, x);
        music::drawTabFret(canvas, tab, places[i], x, look::kTitleInk, look::kCard);
      }
    } else {
      music::drawNote(canvas, staff, sharp, noteX);
      if (withTab) music::drawTabFret(canvas, tab, places.front(), noteX, look::kTitleInk, look::kCard);
    }
  } else {
    // A black key is written two ways; both stand side by side, and both names are given.
    music::drawNote(canvas, staff, sharp, noteX - 44);
    music::drawNote(canvas, staff, flat, noteX + 36);
    if (withTab) {
      music::drawTabFret(canvas, tab, places.front(), noteX - 44, look::kTitleInk, look::kCard);
      music::drawTabFret(canvas, tab, places.front(), noteX + 36, look::kTitleInk, look::kCard);
    }
    canvas.text(music::noteLabel(sharp, language), {kNameCentreX, y}, nameStyle);
    canvas.text(music::noteLabel(flat, language), {kNameCentreX, y + 44}, nameStyle);
    y += 92;
  }
  const TextStyle placeStyle{
      .size = 15, .color = look::kMutedInk, .font = Font::Sans, .align = Align::Center};
  for (const music::FretPlace place : places) {
    canvas.text(placeText(place, language), {kNameCentreX, y + 8}, placeStyle);
    y += 22;
  }
}

}  // namespace

music::FretboardGeometry chartFretboard() { return {kBoard, kChartFrets}; }

void drawNoteChart(Canvas& canvas, int segment, Language language, Track track) {
  look::drawCard(canvas, kArea);
  const SectionWords& words = sectionWords(language);
  canvas.text(words.chartTitle, {kArea.x + 24, kArea.y + 12},
              {.size = 21, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Left});
  canvas.text(words.chartHint, {kArea.x + 24, kArea.y + 40},
              {.size = 16, .color = look::kMutedInk, .font = Font::Sans, .align = Align::Left});
  drawNeck(canvas, segment, language);
  drawStaffPanel(canvas, segment, language, track);
}

}  // namespace gn::content
