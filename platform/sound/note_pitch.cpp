#include "sound/note_pitch.h"

#include <array>

namespace gn::sound {
namespace {

/// Semitones above C of the natural notes A to G.
constexpr std::array<int, 7> kLetterSemitone = {9, 11, 0, 2, 4, 5, 7};
constexpr int kHighestMidiKey = 127;

}  // namespace

std::optional<int> writtenMidi(std::string_view noteName) {
  if (noteName.size() < 2 || noteName.size() > 3) return std::nullopt;
  const char letter = noteName.front();
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kLetterSemitone[static_cast<std::size_t>(letter - 'A')];
  if (noteName.size() == 3) {
    switch (noteName[1]) {
      case 's':
        ++semitone;
        break;
      case 'b':
        --semitone;
        break;
      default:
        return std::nullopt;
    }
  }
  const char octave = noteName.back();
  if (octave < '0' || octave > '9') return std::nullopt;
  // The octave number changes between B and C, so "Cb5" is the key just below C5, and
  // "Bs4" the key of C5.
  const int key = 12 * (octave - '0' + 1) + semitone;
  if (key > kHighestMidiKey) return std::nullopt;
  return key;
}

std::optional<int> guitarMidi(std::string_view noteName) {
  const std::optional<int> written = writtenMidi(noteName);
  if (!written || *written + kGuitarTransposition < 0) return std::nullopt;
  return *written + kGuitarTransposition;
}

}  // namespace gn::sound
