#include "sections/section_screen_drawing.h"

#include <string>

#include "common/screen_layout.h"
#include "exercises/range_label.h"
#include "music/note_labels.h"
#include "sections/section_look.h"
#include "sections/section_words.h"

namespace gn::content {
namespace {

// A small clock beside the timed row; the untimed row's clock is struck through.
void drawClock(Canvas& canvas, Point centre, bool struck) {
  constexpr float r = 13;
  canvas.fillEllipse({centre.x - r, centre.y - r, 2 * r, 2 * r}, look::kTitleInk);
  canvas.fillEllipse({centre.x - r + 2.5F, centre.y - r + 2.5F, 2 * r - 5, 2 * r - 5},
                     look::kScreenBackground);
  canvas.line(centre, {centre.x, centre.y - r + 6}, look::kTitleInk, 2.5F);
  canvas.line(centre, {centre.x + r - 6, centre.y}, look::kTitleInk, 2.5F);
  if (struck)
    canvas.line({centre.x - r - 2, centre.y + r + 2}, {centre.x + r + 2, centre.y - r - 2}, {180, 50, 40}, 3);
}

void drawRowLabel(Canvas& canvas, Rect area, std::string_view label, Timing timing) {
  drawClock(canvas, {area.x + 16, area.y + area.h / 2}, timing == Timing::Untimed);
  TextStyle style{.size = 21, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Left};
  look::fitText(canvas, label, area.w - 38, style);
  if (canvas.measureText(label, style).w > area.w - 38) {
    // A phone's narrow column: the words on two lines, in the regular weight.
    constexpr float kLine = 23;
    style.font = Font::Sans;
    look::drawWrapped(canvas, label, {area.x + 38, area.y + area.h / 2 - kLine, area.w - 38, 0}, style,
                      kLine);
    return;
  }
  canvas.textInBox(label, {area.x + 38, area.y, area.w - 38, area.h}, style);
}

}  // namespace

void drawSectionScreen(Canvas& canvas, Language language, Track track) {
  const SectionWords& words = sectionWords(language);
  const music::UiWords& ui = music::uiWords(language);
  canvas.fillRect(layout::fullScreen(), look::kScreenBackground);

  const Rect title = layout::section().sectionTitle;
  const TextStyle titleStyle{
      .size = 30, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Left};
  const std::string appTitle(words.appTitle);
  const std::string_view subtitle = track == Track::ZoomTab ? words.trackTab : words.trackStaff;
  const TextStyle subtitleStyle{
      .size = 22, .color = look::kMutedInk, .font = Font::Sans, .align = Align::Left};
  if (title.h >= 2 * titleStyle.size) {
    // A narrow stage's title gives the track its own line under the app's name.
    canvas.textInBox(appTitle, {title.x, title.y, title.w, title.h / 2}, titleStyle);
    canvas.textInBox(subtitle, {title.x, title.y + title.h / 2, title.w, title.h / 2}, subtitleStyle);
  } else {
    canvas.textInBox(appTitle, title, titleStyle);
    const float subtitleX = title.x + canvas.measureText(appTitle, titleStyle).w + 16;
    canvas.textInBox(subtitle, {subtitleX, title.y + 4, title.w, title.h}, subtitleStyle);
  }

  // Column headings: the notes each column drills; the launchers give the frets.
  const Rect headings = layout::section().columnHeadings;
  // On a phone's narrower columns the headings are set in the regular weight, to fit.
  const TextStyle heading{.size = 20,
                          .color = look::kTitleInk,
                          .font = layout::gridByRange() ? Font::Sans : Font::SansBold,
                          .align = Align::Center};
  const int columns = layout::gridByRange() ? 3 : 6;
  for (int exercise = 1; exercise <= columns; ++exercise) {
    const Rect column = layout::launcherButton(exercise, Timing::Timed);
    canvas.textInBox(exercises::rangeSpanLabel((exercise - 1) % 3 + 1, language),
                     {column.x - 4, headings.y, column.w + 8, headings.h}, heading);
  }
  for (int row = 0; row < layout::launcherRows(); ++row) {
    const Timing timing = layout::rowTiming(row);
    drawRowLabel(canvas, layout::rowLabel(row), music::timingWords(ui, timing), timing);
  }
}

}  // namespace gn::content
