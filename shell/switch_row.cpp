#include "switch_row.h"

#include <algorithm>
#include <array>
#include <string>

namespace gn::shell {
namespace {

constexpr Color kInk{35, 35, 50};
constexpr Color kWarning{170, 60, 30};
constexpr Color kRow{238, 232, 220};
constexpr Color kOn{46, 140, 87};
constexpr Color kOff{170, 170, 178};

/// The label in one line, or in two broken at the space that leaves the longer line shortest.
std::array<std::string_view, 2> labelLines(Canvas& canvas, std::string_view label, float width,
                                           const TextStyle& style) {
  if (canvas.measureText(label, style).w <= width) return {label, {}};
  std::array<std::string_view, 2> best{label, {}};
  float bestWidth = canvas.measureText(label, style).w;
  for (std::size_t space = label.find(' '); space != std::string_view::npos;
       space = label.find(' ', space + 1)) {
    const std::string_view first = label.substr(0, space);
    const std::string_view second = label.substr(space + 1);
    const float wider = std::max(canvas.measureText(first, style).w, canvas.measureText(second, style).w);
    if (wider < bestWidth) {
      bestWidth = wider;
      best = {first, second};
    }
  }
  return best;
}

}  // namespace

void drawSwitchRow(Canvas& canvas, Rect row, std::string_view label, std::string_view note, bool on) {
  canvas.fillRoundedRect(row, 18, kRow);
  const Rect labelArea{row.x + 24, row.y, row.w - 164, row.h};
  TextStyle style{.size = kSwitchLabelSize, .color = kInk, .font = Font::SansBold, .align = Align::Left};
  if (note.empty()) {
    const auto lines = labelLines(canvas, label, labelArea.w, style);
    // Smaller, down to 20 px, only where even two lines do not fit.
    const auto widest = [&] {
      return std::max(canvas.measureText(lines[0], style).w, canvas.measureText(lines[1], style).w);
    };
    while (style.size > 20 && widest() > labelArea.w) style.size -= 2;
    if (lines[1].empty()) {
      canvas.textInBox(label, labelArea, style);
    } else {
      const float lineHeight = std::min(style.size * 1.25F, labelArea.h / 2);
      const float top = labelArea.y + (labelArea.h - 2 * lineHeight) / 2;
      canvas.textInBox(lines[0], {labelArea.x, top, labelArea.w, lineHeight}, style);
      canvas.textInBox(lines[1], {labelArea.x, top + lineHeight, labelArea.w, lineHeight}, style);
    }
  } else {
    while (style.size > 20 && canvas.measureText(label, style).w > labelArea.w) style.size -= 2;
    canvas.textInBox(label, {labelArea.x, row.y + 6, labelArea.w, row.h / 2}, style);
    const TextStyle noteStyle{.size = 20, .color = kWarning, .font = Font::Sans, .align = Align::Left};
    canvas.textInBox(note, {labelArea.x, row.y + row.h / 2, labelArea.w, row.h / 2 - 6}, noteStyle);
  }
  const Rect track{row.x + row.w - 120, row.y + (row.h - 48) / 2, 96, 48};
  canvas.fillRoundedRect(track, 24, on ? kOn : kOff);
  const float knobX = on ? track.x + track.w - 44 : track.x + 4;
  canvas.fillEllipse({knobX, track.y + 4, 40, 40}, {255, 255, 255});
}

}  // namespace gn::shell
