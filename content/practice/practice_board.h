#pragma once
// What a practice question is answered on: the places of the position (staff → place), each
// a part named `place_<string>_<fret>` (`…_sharp` and `…_flat` for the two halves of a black
// key's place when all notes are asked), or the pad of names (place → name), each a part
// named `name_<letter>` with `s` or `b` for a sharp or a flat (`name_F`, `name_Fs`, `name_Gb`).
// The board tells its owner what was tapped; it judges nothing itself.

#include <functional>
#include <string>

#include "display/clip.h"
#include "practice/practice_questions.h"

namespace gn::content::practice {

class PracticeBoard : public Clip {
 public:
  static constexpr std::string_view kClassName = "PracticeBoard";

  struct Answers {
    std::function<void(music::FretPlace, Half)> place;
    std::function<void(music::NoteName)> name;
  };

  /// The board of `choices`; `answers` hears each tap on one of its parts.
  PracticeBoard(const PracticeChoices& choices, Answers answers);

  /// The name of the part of a place (or of one half of it).
  static std::string placePartName(music::FretPlace place, Half half);
  /// The name of the pad's button of a name (its octave is not part of it).
  static std::string namePartName(music::NoteName name);

 private:
  Answers answers_;
};

}  // namespace gn::content::practice
