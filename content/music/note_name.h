#pragma once
// A note as the app's part names write it: letter A to G, then "s" (sharp) or "b" (flat)
// if any, then one octave digit that goes up between B and C ("E4", "Fs4", "Gb4", "C5").
// The pitch is the written pitch of guitar music as a MIDI-style number (C4 = 60); the
// guitar sounds an octave below what is written.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace gn::music {

enum class Letter { C, D, E, F, G, A, B };
enum class Accidental { Natural, Sharp, Flat };

struct NoteName {
  Letter letter = Letter::C;
  Accidental accidental = Accidental::Natural;
  int octave = 4;
  friend constexpr bool operator==(NoteName, NoteName) = default;
};

/// Steps of each letter above C, in semitones.
inline constexpr std::array<int, 7> kLetterSemitones{0, 2, 4, 5, 7, 9, 11};
inline constexpr std::string_view kLetterChars = "CDEFGAB";

constexpr int letterIndex(Letter l) { return static_cast<int>(l); }

/// Parses "E4", "Fs4", "Gb4". Only the ten accidentals the app uses are accepted: E and B
/// never carry a sharp, F and C never a flat.
constexpr std::optional<NoteName> parseNoteName(std::string_view text) {
  if (text.size() < 2 || text.size() > 3) return std::nullopt;
  const std::size_t letterAt = kLetterChars.find(text[0]);
  if (letterAt == std::string_view::npos) return std::nullopt;
  NoteName note{static_cast<Letter>(letterAt), Accidental::Natural, 0};
  if (text.size() == 3) {
    if (text[1] == 's' && note.letter != Letter::E && note.letter != Letter::B) {
      note.accidental = Accidental::Sharp;
    } else if (text[1] == 'b' && note.letter != Letter::F && note.letter != Letter::C) {
      note.accidental = Accidental::Flat;
    } else {
      return std::nullopt;
    }
  }
  const char digit = text.back();
  if (digit < '0' || digit > '9') return std::nullopt;
  note.octave = digit - '0';
  return note;
}

/// Parses a name known at compile time; an invalid name does not compile in constant
/// expressions.
consteval NoteName noteName(std::string_view text) { return parseNoteName(text).value(); }

/// Written pitch, MIDI numbering: C4 = 60, A4 = 69.
constexpr int writtenPitch(NoteName n) {
  const int alteration = n.accidental == Accidental::Sharp ? 1 : n.accidental == Accidental::Flat ? -1 : 0;
  return 12 * (n.octave + 1) + kLetterSemitones[static_cast<std::size_t>(letterIndex(n.letter))] + alteration;
}

/// Diatonic step number (C0 = 0, D0 = 1, … C4 = 28): where the note sits on a staff.
constexpr int diatonicStep(NoteName n) { return 7 * n.octave + letterIndex(n.letter); }

constexpr bool isBlackKey(NoteName n) { return n.accidental != Accidental::Natural; }

/// The app's own spelling again: "Fs4".
inline std::string toString(NoteName n) {
  std::string s(1, kLetterChars[static_cast<std::size_t>(letterIndex(n.letter))]);
  if (n.accidental == Accidental::Sharp) s += 's';
  if (n.accidental == Accidental::Flat) s += 'b';
  s += static_cast<char>('0' + n.octave);
  return s;
}

static_assert(writtenPitch(noteName("C4")) == 60);
static_assert(writtenPitch(noteName("Fs4")) == writtenPitch(noteName("Gb4")));
static_assert(writtenPitch(noteName("B4")) + 1 == writtenPitch(noteName("C5")));
static_assert(!parseNoteName("Es4") && !parseNoteName("Cb5") && !parseNoteName("H4") && !parseNoteName("C"));

}  // namespace gn::music
