/*
 * Draws progress tallies on a canvas: a map of the neck, the scale and no-data key that explain
 * its colours, a list of missed notes, and two plots by day. The functions hold no state and work
 * from their arguments and the constants here, so they can be called in any order. Map cells,
 * scale and the bars beside missed notes share one gradient, so changing it keeps them in step.
 * The input lists are not sorted here: missed notes are expected with the most misses first, days
 * with the newest first.
 */
#include "progress/progress_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "exercises/range_label.h"
#include "music/fretboard.h"
#include "music/note_labels.h"
#include "progress/progress_words.h"

namespace gn::content::progress_screen {
namespace {

constexpr int kFretColumns = 25;  // the open string and frets 1 to 24
constexpr Color kInk{35, 35, 50};
constexpr Color kSoftInk{90, 90, 105};
constexpr Color kWood{92, 64, 44};
// Shared by the map's empty cells and the swatch in drawNoDataKey(), which explains them; the two
// have to stay the same colour.
constexpr Color kUndrilled{128, 100, 78};
constexpr Color kFretWire{196, 186, 170};
constexpr Color kGrid{214, 208, 196};
constexpr Color kPlotGround{252, 250, 245};
constexpr Color kBad{205, 60, 48};
constexpr Color kMiddling{232, 168, 40};
constexpr Color kGood{46, 150, 84};
// One colour per range, told apart without colour vision too: each also has its own mark.
constexpr std::array<Color, 3> kRangeColors{{{40, 110, 190}, {200, 110, 30}, {120, 60, 160}}};
// The medians that get the worst and best colours. They also supply the scale's labels, and
// kSlowMs is the least span of the time plot's axis.
constexpr float kSlowMs = 5000;
constexpr float kFastMs = 1000;

// Blends each channel separately. The difference y - x is computed as int, so it may be negative
// when a channel falls from a to b; t has to stay within 0 to 1 for the result to fit a byte.
Color mix(Color a, Color b, float t) {
  const auto channel = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// 0 is the worst, 1 the best.
Color scaleColor(float goodness) {
  // Clamped first because timeGoodness() can leave the range. Each half of the range then gets its
  // own full blend: 0.75 becomes mix(kMiddling, kGood, 0.5), which is {139, 159, 62}.
  goodness = std::clamp(goodness, 0.0F, 1.0F);
  return goodness < 0.5F ? mix(kBad, kMiddling, goodness * 2) : mix(kMiddling, kGood, goodness * 2 - 1);
}

// Linear between the two limits: 5000 ms gives 0, 2000 ms gives 0.75 and 1000 ms gives 1. A median
// of 6000 ms gives -0.25, which scaleColor() clamps to the worst colour.
float timeGoodness(int medianMs) { return (kSlowMs - static_cast<float>(medianMs)) / (kSlowMs - kFastMs); }

TextStyle small(Color color = kSoftInk, Align align = Align::Left) {
  return {.size = 20, .color = color, .font = Font::Sans, .align = align};
}

// Dividing by a double keeps the fraction, so 1500 ms is passed on as 1.5.
std::string seconds(int ms, Language language) { return music::secondsText(ms / 1000.0, language) + " s"; }

// A small mark of a range's own shape: a dot, a square, a diamond.
void rangeMark(Canvas& canvas, int range, Point at, Color color) {
  constexpr float r = 5;
  switch (range) {
    case 1:
      canvas.fillEllipse({at.x - r, at.y - r, 2 * r, 2 * r}, color);
      break;
    case 2:
      canvas.fillRect({at.x - r, at.y - r, 2 * r, 2 * r}, color);
      break;
    default:
      canvas.strokeEllipse({at.x - r, at.y - r, 2 * r, 2 * r}, color, 3);
      break;
  }
}

}  // namespace

Color measureColor(Measure measure, const progress::Tally& tally) {
  if (measure == Measure::Accuracy) return scaleColor(static_cast<float>(tally.accuracy()));
  // On the time map, a place answered only wrongly therefore looks the same as one with no tally.
  if (tally.rights == 0) return kUndrilled;  // never found: no time to show
  return scaleColor(timeGoodness(tally.medianMs));
}

void drawNeckMap(Canvas& canvas, Rect area, const std::vector<progress::PlaceTally>& places, Measure measure,
                 bool leftHanded, Language language, bool fretNumbers) {
  constexpr float kNames = 64;
  const float numbers = fretNumbers ? 26 : 0;
  const Rect board{area.x + kNames, area.y, area.w - kNames, area.h - numbers};
  const float column = board.w / kFretColumns;
  const float row = board.h / music::kStringCount;
  const auto columnX = [&](int fret) {
    // Mirrors the columns for a left-handed neck: the open string moves from index 0 to index 24,
    // the right end. The string names stay on the left either way.
    const int index = leftHanded ? kFretColumns - 1 - fret : fret;
    return board.x + column * static_cast<float>(index);
  };
  canvas.fillRoundedRect({board.x - 4, board.y - 4, board.w + 8, board.h + 8}, 8, kWood);
  for (int string = 1; string <= music::kStringCount; ++string) {
    const float y = board.y + row * static_cast<float>(string - 1);
    canvas.textInBox(music::noteLabel(music::kOpenStrings[static_cast<std::size_t>(string)], language),
                     {area.x, y, kNames - 10, row}, small(kInk, Align::Right));
    // Paints every cell as undrilled first, since `places` may lack some of them. The 1 px inset
    // on each side lets the wood show through as a grid.
    for (int fret = 0; fret < kFretColumns; ++fret) {
      canvas.fillRect({columnX(fret) + 1, y + 1, column - 2, row - 2}, kUndrilled);
    }
  }
  for (const progress::PlaceTally& p : places) {
    // The tallies come from outside this function, so places off the drawn neck are skipped rather
    // than painted beyond the board.
    if (p.place.string < 1 || p.place.string > music::kStringCount || p.place.fret < 0 ||
        p.place.fret >= kFretColumns)
      continue;
    const float y = board.y + row * static_cast<float>(p.place.string - 1);
    canvas.fillRect({columnX(p.place.fret) + 1, y + 1, column - 2, row - 2}, measureColor(measure, p.tally));
  }
  // The nut, between the open strings and fret 1, and the frets' wires.
  for (int fret = 1; fret < kFretColumns; ++fret) {
    // A wire belongs on the side of its fret nearer the open string. Mirrored, that is the
    // column's right edge: fret 1 sits at index 23, so its wire falls between indexes 23 and 24.
    // Drawing the wires after the cells keeps them from being painted over.
    const float x = leftHanded ? columnX(fret) + column : columnX(fret);
    canvas.line({x, board.y}, {x, board.y + board.h}, kFretWire, fret == 1 ? 4 : 1);
  }
  if (!fretNumbers) return;
  for (const int fret : {0, 3, 5, 7, 9, 12, 15, 17, 19, 21, 24}) {
    canvas.textInBox(std::to_string(fret), {columnX(fret), board.y + board.h + 6, column, numbers - 6},
                     small(kSoftInk, Align::Center));
  }
}

void drawScale(Canvas& canvas, Rect area, Measure measure, Language language) {
  const std::string worst =
      measure == Measure::Accuracy ? "0 %" : seconds(static_cast<int>(kSlowMs), language);
  const std::string best =
      measure == Measure::Accuracy ? "100 %" : seconds(static_cast<int>(kFastMs), language);
  constexpr float kLabel = 64;
  canvas.textInBox(worst, {area.x, area.y, kLabel - 8, area.h}, small(kSoftInk, Align::Right));
  const Rect bar{area.x + kLabel, area.y + area.h / 2 - 8, area.w - 2 * kLabel, 16};
  constexpr int kSteps = 40;
  for (int i = 0; i < kSteps; ++i) {
    const float w = bar.w / kSteps;
    // Dividing by kSteps - 1 makes the last step exactly 1, so the bar ends in the full best
    // colour. The extra half pixel of width overlaps the next step and hides seams.
    canvas.fillRect({bar.x + w * static_cast<float>(i), bar.y, w + 0.5F, bar.h},
                    scaleColor(static_cast<float>(i) / (kSteps - 1)));
  }
  canvas.textInBox(best, {bar.x + bar.w + 8, area.y, kLabel - 8, area.h}, small());
}

void drawNoDataKey(Canvas& canvas, Rect area, std::string_view label) {
  TextStyle style = small();
  while (style.size > 20 && canvas.measureText(label, style).w > area.w - 40) style.size -= 1;
  // The 40 px hold the 28 px swatch, an 8 px gap and 4 px of slack for the text. Capping the width
  // keeps the swatch from starting left of the area, while the whole key stays flush with its
  // right edge.
  const float width = std::min(canvas.measureText(label, style).w, area.w - 40);
  const float x = area.x + area.w - width - 40;
  canvas.fillRect({x, area.y + area.h / 2 - 9, 28, 18}, kUndrilled);
  canvas.textInBox(label, {x + 36, area.y, width + 4, area.h}, style);
}

void drawMissedNotes(Canvas& canvas, Rect area, const std::vector<progress::NoteTally>& notes,
                     Language language, int count) {
  const ProgressWords& words = progressWords(language);
  canvas.textInBox(words.mostMissed, {area.x, area.y, area.w, 32},
                   {.size = 24, .color = kInk, .font = Font::SansBold, .align = Align::Left});
  float y = area.y + 40;
  int shown = 0;
  for (const progress::NoteTally& n : notes) {
    // Stopping at the first note without misses is right only for a list sorted by misses, most
    // first. Names that can't be parsed are passed over without using up a row.
    if (shown == count || n.tally.misses() == 0) break;
    const auto note = music::parseNoteName(n.note);
    if (!note) continue;
    const Rect line{area.x, y, area.w, 34};
    canvas.fillRoundedRect({line.x, line.y + 3, 10, line.h - 6}, 4, measureColor(Measure::Accuracy, n.tally));
    canvas.textInBox(music::noteLabelWithOctave(*note, language), {line.x + 20, line.y, 90, line.h},
                     {.size = 22, .color = kInk, .font = Font::SansBold, .align = Align::Left});
    // Only the misses are filled into the phrase; the total is appended, so the wording in each
    // language must end where that number goes.
    std::string detail =
        music::filledIn(words.missedOf, std::to_string(n.tally.misses())) + std::to_string(n.tally.questions);
    if (n.tally.rights > 0) detail += "  \u00B7  " + seconds(n.tally.medianMs, language);
    canvas.textInBox(detail, {line.x + 116, line.y, line.w - 116, line.h}, small(kSoftInk));
    // Rows are 34 px high with 4 px between them. The area's height is not consulted, so `count`
    // has to suit it: five rows end 226 px below area.y.
    y += 38;
    ++shown;
  }
}

void drawDays(Canvas& canvas, Rect area, const std::vector<progress::DayTally>& days, Language language) {
  const ProgressWords& words = progressWords(language);
  canvas.textInBox(words.lastDays, {area.x, area.y, 300, 32},
                   {.size = 24, .color = kInk, .font = Font::SansBold, .align = Align::Left});
  // The ranges' key, beside the heading; in a narrow area (a phone held upright) under it,
  // and the two plots one over the other.
  const bool narrow = area.w < 600;
  // The heading's 300 px and three key entries of 96 px need 588 px, so they share a line from a
  // width of 600 up.
  const float keyY = narrow ? area.y + 34 : area.y;
  float keyX = area.x + area.w;
  // Entries are placed from the right edge leftwards, so counting down makes them read 1, 2, 3
  // from left to right.
  for (int range = 3; range >= 1; --range) {
    const std::string label = exercises::fretSpanLabel(range);
    keyX -= 96;
    const Color color = kRangeColors[static_cast<std::size_t>(range - 1)];
    canvas.line({keyX, keyY + 16}, {keyX + 22, keyY + 16}, color, 3);
    rangeMark(canvas, range, {keyX + 11, keyY + 16}, color);
    canvas.textInBox(label, {keyX + 26, keyY, 70, 32}, small(kInk));
  }

  // The time axis spans at least 5 s, so quick days aren't stretched to full height, and it grows
  // for a slower median. With a slowest of 7000 ms, 3500 ms sits at half height.
  int slowest = static_cast<int>(kSlowMs);
  for (const progress::DayTally& d : days) slowest = std::max(slowest, d.tally.medianMs);
  const float gap = 64;
  const float top = area.y + (narrow ? 104 : 70);
  // Each plot has its label 34 px above it and its days' words 28 px under it.
  const float plotW = narrow ? area.w - 56 : (area.w - gap - 56) / 2;
  // The 62 px between stacked plots are the upper one's 28 px of words plus the lower one's 34 px
  // label. With a height of 500, each plot gets 153 px: the first spans 104 to 257, the second 319
  // to 472, and its words end at 500.
  const float plotH = narrow ? (area.h - 104 - 28 - 62) / 2 : area.h - 70 - 28;
  const Point second = narrow ? Point{area.x + 56, top + plotH + 62} : Point{area.x + 56 + plotW + gap, top};
  struct Plot {
    Rect box;
    std::string high, low;
    bool time;
  };
  const std::array<Plot, 2> plots{{
      {{area.x + 56, top, plotW, plotH}, "100 %", "0 %", false},
      {{second.x, second.y, plotW, plotH}, seconds(slowest, language), "0 s", true},
  }};
  for (const Plot& plot : plots) {
    const Rect b = plot.box;
    canvas.fillRect(b, kPlotGround);
    for (int i = 0; i <= 4; ++i) {
      const float y = b.y + b.h * static_cast<float>(i) / 4;
      canvas.line({b.x, y}, {b.x + b.w, y}, kGrid, 1);
    }
    canvas.textInBox(plot.high, {b.x - 60, b.y - 10, 56, 20}, small(kSoftInk, Align::Right));
    canvas.textInBox(plot.low, {b.x - 60, b.y + b.h - 10, 56, 20}, small(kSoftInk, Align::Right));
    canvas.textInBox(words.daysAgo, {b.x, b.y + b.h + 4, b.w / 2, 24}, small());
    canvas.textInBox(words.today, {b.x + b.w / 2, b.y + b.h + 4, b.w / 2, 24}, small(kSoftInk, Align::Right));
    for (int range = 1; range <= 3; ++range) {
      const Color color = kRangeColors[static_cast<std::size_t>(range - 1)];
      std::optional<Point> previous;
      // Oldest day first, so the line runs from left to right.
      for (auto it = days.rbegin(); it != days.rend(); ++it) {
        // A day without a right answer has no median, so the time plot leaves it out and the line
        // joins the days on either side.
        if (it->range != range || (plot.time && it->tally.rights == 0)) continue;
        // Placed by date rather than by position in the list, so missed days leave their gap:
        // today lands on the right edge and kDays - 1 days ago on the left.
        const float x = b.x + b.w * static_cast<float>(progress::ProgressView::kDays - 1 - it->daysAgo) /
                                  static_cast<float>(progress::ProgressView::kDays - 1);
        const float value = plot.time ? static_cast<float>(it->tally.medianMs) / static_cast<float>(slowest)
                                      : static_cast<float>(it->tally.accuracy());
        // Canvas y grows downwards, hence 1 - value. Higher means better on the accuracy plot but
        // slower on the time plot.
        const Point at{x, b.y + b.h * (1 - std::clamp(value, 0.0F, 1.0F))};
        if (previous) canvas.line(*previous, at, color, 3);
        rangeMark(canvas, range, at, color);
        previous = at;
      }
    }
  }
  canvas.textInBox(words.firstTry, {plots[0].box.x - 56, plots[0].box.y - 34, plotW + 56, 24}, small(kInk));
  canvas.textInBox(words.median, {plots[1].box.x - 56, plots[1].box.y - 34, plotW + 56, 24}, small(kInk));
}

}  // namespace gn::content::progress_screen
