#include "sections/section_screen_drawing.h"

#include <string>

#include "common/screen_layout.h"
#include "exercises/range_label.h"
#include "music/note_labels.h"
#include "sections/section_look.h"
#include "sections/section_words.h"

namespace gn::content {
namespace {

// The clock beside a row's label and where the label's words begin, from the column's left.
struct RowLabelLook {
  float clockRadius;
  float textLeft;
};
constexpr RowLabelLook kRoomyLabel{13, 38};
/// For a column too narrow for a word of its labels beside the full-size clock.
constexpr RowLabelLook kCompactLabel{10, 28};

// A small clock beside the timed row; the untimed row's clock is struck through.
void drawClock(Canvas& canvas, Point centre, float r, bool struck) {
  const float ring = r * 2.5F / 13;
  const float hand = r - r * 6 / 13;
  canvas.fillEllipse({centre.x - r, centre.y - r, 2 * r, 2 * r}, look::kTitleInk);
  canvas.fillEllipse({centre.x - r + ring, centre.y - r + ring, 2 * (r - ring), 2 * (r - ring)},
                     look::kScreenBackground);
  canvas.line(centre, {centre.x, centre.y - hand}, look::kTitleInk, 2.5F);
  canvas.line(centre, {centre.x + hand, centre.y}, look::kTitleInk, 2.5F);
  if (struck)
    canvas.line({centre.x - r - 2, centre.y + r + 2}, {centre.x + r + 2, centre.y - r - 2}, {180, 50, 40}, 3);
}

constexpr TextStyle kRowLabelStyle{
    .size = 21, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Left};
constexpr float kRowLabelLine = 23;

/// The label's style in a column `width` px wide: bold on one line, smaller down to the
/// smallest text if need be; else (a phone's narrow column) regular, on two lines.
TextStyle rowLabelStyle(Canvas& canvas, std::string_view label, float width, bool& wrapped) {
  TextStyle style = kRowLabelStyle;
  look::fitText(canvas, label, width, style);
  wrapped = canvas.measureText(label, style).w > width;
  if (wrapped) style.font = Font::Sans;
  return style;
}

/// Whether every word of `label` fits `width` as the row's label sets it.
bool wordsFit(Canvas& canvas, std::string_view label, float width) {
  bool wrapped = false;
  const TextStyle style = rowLabelStyle(canvas, label, width, wrapped);
  if (!wrapped) return true;
  for (std::size_t at = 0; at < label.size();) {
    std::size_t end = label.find(' ', at);
    if (end == std::string_view::npos) end = label.size();
    if (canvas.measureText(label.substr(at, end - at), style).w > width) return false;
    at = end + 1;
  }
  return true;
}

void drawRowLabel(Canvas& canvas, Rect area, std::string_view label, Timing timing,
                  const RowLabelLook& look) {
  drawClock(canvas, {area.x + 3 + look.clockRadius, area.y + area.h / 2}, look.clockRadius,
            timing == Timing::Untimed);
  const float width = area.w - look.textLeft;
  bool wrapped = false;
  const TextStyle style = rowLabelStyle(canvas, label, width, wrapped);
  if (wrapped) {
    look::drawWrapped(canvas, label, {area.x + look.textLeft, area.y + area.h / 2 - kRowLabelLine, width, 0},
                      style, kRowLabelLine);
    return;
  }
  canvas.textInBox(label, {area.x + look.textLeft, area.y, width, area.h}, style);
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
  // Both rows' clocks are of one size: the smaller one when a word of either label would
  // not fit beside the full-size one.
  const float labelWidth = layout::rowLabel(0).w;
  bool roomy = true;
  for (const Timing timing : kTimings)
    roomy = roomy && wordsFit(canvas, music::timingWords(ui, timing), labelWidth - kRoomyLabel.textLeft);
  for (int row = 0; row < layout::launcherRows(); ++row) {
    const Timing timing = layout::rowTiming(row);
    drawRowLabel(canvas, layout::rowLabel(row), music::timingWords(ui, timing), timing,
                 roomy ? kRoomyLabel : kCompactLabel);
  }
}

}  // namespace gn::content
