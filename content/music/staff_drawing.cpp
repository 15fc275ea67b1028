#include "music/staff_drawing.h"

#include "music/note_labels.h"

namespace gn::music {
namespace {

constexpr int kBottomLineStep = diatonicStep(noteName("E4"));
constexpr int kTopLineStep = diatonicStep(noteName("F5"));

}  // namespace

float StaffGeometry::yOfStep(int step) const {
  return bottomLineY - static_cast<float>(step - kBottomLineStep) * spacing / 2;
}

void drawTrebleStaff(Canvas& canvas, const StaffGeometry& staff, Color ink) {
  for (int line = 0; line < 5; ++line) {
    const float y = staff.bottomLineY - static_cast<float>(line) * staff.spacing;
    canvas.line({staff.left, y}, {staff.left + staff.width, y}, ink, 2);
  }
  // FreeSerif's clef at 6.16 spaces: its spiral centres on the G4 line, it reaches about
  // a space above the top line and its tail two spaces below the bottom one.
  const TextStyle clef{
      .size = staff.spacing * 6.16F, .color = ink, .font = Font::Serif, .align = Align::Left};
  const Point clefAt{staff.left + staff.spacing * 0.3F, staff.bottomLineY - staff.spacing * 5.55F};
  canvas.text(kGClef, clefAt, clef);
  // The guitar's clef: a small 8 under the tail says the music sounds an octave lower.
  const TextStyle eight{
      .size = staff.spacing * 1.25F, .color = ink, .font = Font::Serif, .align = Align::Center};
  const float clefCentre = clefAt.x + canvas.measureText(kGClef, clef).w * 0.5F;
  canvas.textInBox("8",
                   {clefCentre - staff.spacing, staff.bottomLineY + staff.spacing * 1.85F, 2 * staff.spacing,
                    staff.spacing * 1.0F},
                   eight);
}

void drawNote(Canvas& canvas, const StaffGeometry& staff, NoteName note, float x, Color ink) {
  const int step = diatonicStep(note);
  const float s = staff.spacing;
  const float headW = s * 1.5F;
  const float headH = s * 1.0F;
  // A ledger line reaches well past both sides of the head, so that it reads as a line.
  const float ledgerHalf = headW / 2 + s * 0.45F;
  // Ledger lines fall on every line position between the staff and the note.
  for (int ledger = kTopLineStep + 2; ledger <= step; ledger += 2) {
    const float y = staff.yOfStep(ledger);
    canvas.line({x - ledgerHalf, y}, {x + ledgerHalf, y}, ink, 2);
  }
  for (int ledger = kBottomLineStep - 2; ledger >= step; ledger -= 2) {
    const float y = staff.yOfStep(ledger);
    canvas.line({x - ledgerHalf, y}, {x + ledgerHalf, y}, ink, 2);
  }
  const float y = staff.yOfStep(step);
  canvas.fillEllipse({x - headW / 2, y - headH / 2, headW, headH}, ink);
  // The hollow of a whole note leans, thicker at the sides than at top and bottom.
  const float hollowW = headW * 0.42F;
  const float hollowH = headH * 0.72F;
  canvas.fillEllipse({x - hollowW / 2, y - hollowH / 2, hollowW, hollowH}, kPaper);
  // A note on a line shows that line through its hollow; without it a line note would look
  // like a note in a space.
  if ((step - kBottomLineStep) % 2 == 0) {
    canvas.line({x - hollowW / 2, y}, {x + hollowW / 2, y}, ink, 2);
  }

  if (note.accidental == Accidental::Natural) return;
  const bool sharp = note.accidental == Accidental::Sharp;
  const TextStyle sign{.size = s * 2.6F, .color = ink, .font = Font::Serif, .align = Align::Center};
  // A flat's bowl sits on the note's line or space, so the glyph stands higher than a sharp.
  const float top = sharp ? y - s * 1.67F : y - s * 1.75F;
  // The sign stands clear of the ledger lines, as engraved music places it.
  canvas.text(sharp ? kSharpSign : kFlatSign, {x - headW / 2 - s * 1.0F, top}, sign);
}

}  // namespace gn::music
