#include "sections/note_chart_drawing.h"

#include <string>

#include "common/screen_layout.h"
#include "music/note_labels.h"
#include "music/staff_drawing.h"
#include "sections/note_chart_table.h"
#include "sections/pitch_spelling.h"
#include "sections/section_look.h"
#include "sections/section_words.h"

namespace gn::content {
namespace {

constexpr Rect kArea = layout::kNoteChart;
constexpr Rect kBoard{kArea.x + 110, kArea.y + 92, 700, 180};
constexpr float kStaffLeft = kArea.x + 850;
constexpr float kStaffWidth = 320;
constexpr Color kNameOnWood{246, 236, 214};

// "Fa" for a white key, "Fa♯/Sol♭" for a black one.
std::string placeLabel(int pitch, Language language) {
  const music::NoteName sharp = sharpNameOf(pitch);
  const music::NoteName flat = flatNameOf(pitch);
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
    if (lit) {
      const Size size = canvas.measureText(label, style);
      const float w = std::max(size.w + 22, cell.h + 6);
      canvas.fillRoundedRect({cell.x + (cell.w - w) / 2, cell.y + 1, w, cell.h - 2}, (cell.h - 2) / 2,
                             look::kHighlight);
      style.color = look::kTitleInk;
    }
    canvas.textInBox(label, cell, style);
  }
}

void drawStaffPanel(Canvas& canvas, int segment, Language language) {
  const music::StaffGeometry staff{kStaffLeft, kStaffWidth, kArea.y + 208, 14};
  music::drawTrebleStaff(canvas, staff);
  const TextStyle nameStyle{
      .size = 30, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Center};
  const float centre = kStaffLeft + kStaffWidth * 0.62F;
  const float nameY = kArea.y + 272;
  if (segment == 0) {
    canvas.text("?", {centre, nameY},
                {.size = 30, .color = look::kMutedInk, .font = Font::SansBold, .align = Align::Center});
    return;
  }
  const int pitch = segmentPitch(segment);
  const music::NoteName sharp = sharpNameOf(pitch);
  const music::NoteName flat = flatNameOf(pitch);
  if (sharp == flat) {
    music::drawNote(canvas, staff, sharp, centre);
  } else {
    // A black key is written two ways; both stand side by side.
    music::drawNote(canvas, staff, sharp, centre - 48);
    music::drawNote(canvas, staff, flat, centre + 40);
  }
  canvas.text(placeLabel(pitch, language), {centre, nameY}, nameStyle);
}

}  // namespace

music::FretboardGeometry chartFretboard() { return {kBoard, kChartFrets}; }

void drawNoteChart(Canvas& canvas, int segment, Language language) {
  look::drawCard(canvas, kArea);
  const SectionWords& words = sectionWords(language);
  canvas.text(words.chartTitle, {kArea.x + 24, kArea.y + 12},
              {.size = 21, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Left});
  canvas.text(words.chartHint, {kArea.x + 24, kArea.y + 40},
              {.size = 16, .color = look::kMutedInk, .font = Font::Sans, .align = Align::Left});
  drawNeck(canvas, segment, language);
  drawStaffPanel(canvas, segment, language);
}

}  // namespace gn::content
