/*
 * Draws a settings row by measuring its label first and choosing a layout from the result. Without
 * a note, the label takes one line, two balanced lines, or three or more full-size lines where the
 * row is high enough; failing those, the two-line split is kept and its type shrunk. With a note,
 * the label stays on one line above it. Each path ends by drawing the switch, whose space at the
 * right is already left out of the label's width.
 */
#include "switch_row.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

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
  // An empty second line tells the caller that the label was not split. The views point into
  // `label`, so its text must outlive them.
  if (canvas.measureText(label, style).w <= width) return {label, {}};
  // Starting from the whole label means that one without spaces comes back as a single line, even
  // if it is too wide.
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

void drawSwitch(Canvas& canvas, Rect row, bool on) {
  // The track ends 24 px from the row's right edge. For a row at x 332, 616 wide, it runs from 828
  // to 924, and the 40 px knob starts at 832 when off or 880 when on, 4 px inside either end.
  const Rect track{row.x + row.w - 120, row.y + (row.h - 48) / 2, 96, 48};
  canvas.fillRoundedRect(track, 24, on ? kOn : kOff);
  const float knobX = on ? track.x + track.w - 44 : track.x + 4;
  canvas.fillEllipse({knobX, track.y + 4, 40, 40}, {255, 255, 255});
}

/// The label broken between words into lines no wider than `width`, each as long as fits.
std::vector<std::string> wrappedLines(Canvas& canvas, std::string_view label, float width,
                                      const TextStyle& style) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < label.size()) {
    std::size_t end = label.find(' ', at);
    if (end == std::string_view::npos) end = label.size();
    const std::string word(label.substr(at, end - at));
    const std::string longer = line.empty() ? word : line + " " + word;
    // A word wider than `width` still gets a line of its own, since an empty line takes whatever
    // comes first.
    if (!line.empty() && canvas.measureText(longer, style).w > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    // Steps over the space; after the last word this passes the label's end and stops the loop.
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

void drawSwitchRow(Canvas& canvas, Rect row, std::string_view label, std::string_view note, bool on) {
  canvas.fillRoundedRect(row, 18, kRow);
  // Stops 20 px short of the switch's track: a 616 px row leaves 452 px for the label, a 492 px
  // one 328 px.
  const Rect labelArea{row.x + 24, row.y, row.w - 164, row.h};
  TextStyle style{.size = kSwitchLabelSize, .color = kInk, .font = Font::SansBold, .align = Align::Left};
  if (note.empty()) {
    const auto lines = labelLines(canvas, label, labelArea.w, style);
    const float fullLine = style.size * 1.25F;
    // At size 30 a line is 37.5 px high, so three need 112.5 px: they fit the upright phone's 116
    // px rows but not the 88 or 82 px ones, which go on to shrink the type.
    if (const auto wrapped = wrappedLines(canvas, label, labelArea.w, style);
        wrapped.size() > 2 &&
        std::max(canvas.measureText(lines[0], style).w, canvas.measureText(lines[1], style).w) >
            labelArea.w &&
        static_cast<float>(wrapped.size()) * fullLine <= labelArea.h) {
      // A narrow row (a phone held upright) that is high enough: three lines at full size.
      const float top = labelArea.y + (labelArea.h - static_cast<float>(wrapped.size()) * fullLine) / 2;
      for (std::size_t i = 0; i < wrapped.size(); ++i) {
        canvas.textInBox(wrapped[i],
                         {labelArea.x, top + static_cast<float>(i) * fullLine, labelArea.w, fullLine}, style);
      }
      drawSwitch(canvas, row, on);
      return;
    }
    // Smaller, down to 20 px, only where even two lines do not fit.
    const auto widest = [&] {
      // `style` is captured by reference, so each call measures at the size reached so far. The
      // split itself stays as chosen at full size, and at 20 px shrinking stops even if a line is
      // still too wide.
      return std::max(canvas.measureText(lines[0], style).w, canvas.measureText(lines[1], style).w);
    };
    while (style.size > 20 && widest() > labelArea.w) style.size -= 2;
    if (lines[1].empty()) {
      canvas.textInBox(label, labelArea, style);
    } else {
      // Half the row's height caps each line so that two always fit inside it; an 88 px row at
      // size 30 keeps 37.5 px lines and starts them 6.5 px down.
      const float lineHeight = std::min(style.size * 1.25F, labelArea.h / 2);
      const float top = labelArea.y + (labelArea.h - 2 * lineHeight) / 2;
      canvas.textInBox(lines[0], {labelArea.x, top, labelArea.w, lineHeight}, style);
      canvas.textInBox(lines[1], {labelArea.x, top + lineHeight, labelArea.w, lineHeight}, style);
    }
  } else {
    while (style.size > 20 && canvas.measureText(label, style).w > labelArea.w) style.size -= 2;
    canvas.textInBox(label, {labelArea.x, row.y + 6, labelArea.w, row.h / 2}, style);
    const TextStyle noteStyle{.size = 20, .color = kWarning, .font = Font::Sans, .align = Align::Left};
    // The note is neither measured nor shrunk, so its fit at 20 px rests on the text the caller
    // passes.
    canvas.textInBox(note, {labelArea.x, row.y + row.h / 2, labelArea.w, row.h / 2 - 6}, noteStyle);
  }
  drawSwitch(canvas, row, on);
}

}  // namespace gn::shell
