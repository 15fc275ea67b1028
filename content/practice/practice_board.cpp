/*
 * Builds the clip on which a practice question is answered: a transparent button over each place
 * of the position, or a pad with one button per name. The choices select a BoardSpec, which is
 * built once and shared by boards with equal choices; it holds the parts and, under the same part
 * names, what each part stands for. The action of frame 1 looks the children up by name and
 * connects their taps to the owner's callbacks. The part name is the only link between a drawn
 * part and its answer, so the two must be registered together.
 */
#include "practice/practice_board.h"

#include <map>
#include <memory>
#include <tuple>
#include <variant>

#include "common/section_shown.h"
#include "common/text_layout.h"
#include "music/fretboard_drawing.h"
#include "music/note_labels.h"
#include "music/pitch_spelling.h"
#include "music/place_marker.h"
#include "music/spoken_words.h"
#include "practice/practice_layout.h"

namespace gn::content::practice {
namespace {

constexpr Color kNameFill{246, 242, 232};
constexpr Color kNameEdge{120, 104, 86};
constexpr Color kNameInk{40, 32, 26};
constexpr Color kBlackNameFill{62, 52, 46};
constexpr Color kBlackNameInk{250, 244, 232};

using Target = std::variant<std::pair<music::FretPlace, Half>, music::NoteName>;

// The keys of `targets` must equal the names of the parts in `spec`: a part without an entry is
// drawn but never connected to an answer.
struct BoardSpec {
  ClipSpec spec;
  std::map<std::string, Target, std::less<>> targets;
};

Artwork nameArt(music::NoteName name) {
  return [name](Canvas& canvas, const DisplayObject& button) {
    const Rect r = button.hitArea();
    const bool black = music::isBlackKey(name);
    canvas.fillRoundedRect(r, 12, kNameEdge);
    // Drawn 2 px inside the first fill, with the radius cut from 12 to 10, so that the edge colour
    // stays visible as an even border.
    canvas.fillRoundedRect({r.x + 2, r.y + 2, r.w - 4, r.h - 4}, 10, black ? kBlackNameFill : kNameFill);
    // The language is asked of the button at each draw, because the cached spec is not keyed by
    // language and cannot have it built in.
    const std::string label = music::noteLabel(name, artworkLanguage(button));
    TextStyle style{.size = 28,
                    .color = black ? kBlackNameInk : kNameInk,
                    .font = Font::SansBold,
                    .align = Align::Center};
    look::fitText(canvas, label, r.w - 8, style);
    canvas.textInBox(label, r, style);
  };
}

// The lambdas stored here capture position, name, notes, place and half by value: the spec
// outlives the `choices` it was built from.
std::unique_ptr<BoardSpec> buildSpec(const PracticeChoices& choices) {
  auto built = std::make_unique<BoardSpec>();
  built->spec = {.className = std::string(PracticeBoard::kClassName),
                 .totalFrames = 1,
                 .parts = {},
                 .art = {},
                 .placesFollow = music::fretboardPlacesRevision};
  std::vector<PartSpec>& parts = built->spec.parts;
  const Position position = choices.position;
  if (choices.direction == Direction::PlaceToName) {
    const NoteSet notes = choices.notes;
    for (const music::NoteName name : nameChoices(notes)) {
      const std::string partName = PracticeBoard::namePartName(name);
      // Used twice, for the place at build time and for `placesNow`, so the two cannot drift
      // apart. Passing `false` for the tablature is fine here, as the card depends only on the
      // kind of position.
      auto placeNow = [position, name, notes] {
        return layout::nameButton(layout::screenLayout(position, false).card, name, notes);
      };
      parts.push_back({.kind = PartKind::Clip,
                       .name = partName,
                       .place = placeNow(),
                       .placesNow = [placeNow] { return std::vector<Rect>{placeNow()}; },
                       .art = nameArt(name),
                       .spoken =
                           [name](const DisplayObject& part, std::size_t) {
                             return SpokenControl{.name = music::spokenNoteName(name, artworkLanguage(part))};
                           }});
      built->targets.emplace(partName, name);
    }
    return built;
  }
  // Every place of the position takes taps; a black key's place in halves when both of its
  // names are asked, so that the half tapped says which name was meant.
  const music::FretWindow frets = position.frets();
  for (int string = 1; string <= music::kStringCount; ++string) {
    for (int fret = frets.firstFret; fret <= frets.lastFret; ++fret) {
      const music::FretPlace place{string, fret};
      // On one string the loops still run over every string with frets 0 to 24, and this test
      // leaves the 25 places of the chosen string.
      if (!position.holds(place)) continue;
      // The sharp spelling serves only to find out whether the place is a black key; it is not
      // stored or shown.
      const music::NoteName note = music::sharpNameOf(music::pitchAt(place));
      std::vector<Half> halves{Half::Whole};
      // With all notes asked, a black key at string 1, fret 2 gives two parts, `place_1_2_sharp`
      // and `place_1_2_flat`. With naturals only it stays one whole part, so it can still be
      // tapped, as a wrong answer.
      if (choices.notes == NoteSet::All && music::isBlackKey(note)) halves = {Half::Sharp, Half::Flat};
      for (const Half half : halves) {
        // The part follows its place when the neck is mirrored for a left-handed player.
        auto areaNow = [position, place, half] {
          return std::vector<Rect>{
              layout::halfArea(layout::placeArea(layout::screenLayout(position, false), place), half)};
        };
        // Natural here means "not split", not that the place plays a natural: a black key's place
        // left whole gets it too.
        const music::Accidental cue = half == Half::Sharp  ? music::Accidental::Sharp
                                      : half == Half::Flat ? music::Accidental::Flat
                                                           : music::Accidental::Natural;
        const std::string partName = PracticeBoard::placePartName(place, half);
        parts.push_back({.kind = PartKind::Button,
                         .name = partName,
                         .place = areaNow().front(),
                         .placesNow = areaNow,
                         .look = {.transparent = true},
                         .art =
                             [cue](Canvas& canvas, const DisplayObject& part) {
                               music::drawPlaceCue(canvas, part.hitArea(), cue, layout::places().upright);
                             },
                         // Where it is, and which half: never the note it plays.
                         .spoken =
                             [place, cue](const DisplayObject& part, std::size_t) {
                               const Language language = artworkLanguage(part);
                               std::string name = music::spokenPlace(place, language);
                               if (cue != music::Accidental::Natural) {
                                 const music::UiWords& words = music::uiWords(language);
                                 name += ", ";
                                 name += cue == music::Accidental::Sharp ? words.sharp : words.flat;
                               }
                               return SpokenControl{.name = name};
                             }});
        // `emplace` keeps the first entry when a key repeats, so each place and half needs a part
        // name of its own.
        built->targets.emplace(partName, std::make_pair(place, half));
      }
    }
  }
  return built;
}

const BoardSpec& boardSpec(const PracticeChoices& choices) {
  // One spec per board that can be chosen (at most 27 positions, two note sets, two
  // directions), kept for the run as every clip spec is.
  static std::map<std::tuple<bool, int, int, int, int>, std::unique_ptr<BoardSpec>> specs;
  const Position p = choices.position;
  // The field that the kind of position does not use is set to 0, so a leftover value makes no
  // second spec: one string, string 3, with `firstFret` still 7 gives (true, 0, 3, …). The time
  // limit is left out because nothing on the board depends on it.
  const auto key = std::make_tuple(p.oneString, p.oneString ? 0 : p.firstFret, p.oneString ? p.string : 0,
                                   static_cast<int>(choices.notes), static_cast<int>(choices.direction));
  // A new key starts as a null pointer and is filled at once. If building throws, the slot stays
  // null and the next call tries again.
  auto& slot = specs[key];
  if (!slot) slot = buildSpec(choices);
  return *slot;
}

}  // namespace

PracticeBoard::PracticeBoard(const PracticeChoices& choices, Answers answers)
    : Clip(boardSpec(choices).spec), answers_(std::move(answers)) {
  // `targets` is held by reference, which works because cached specs are never erased; `choices`
  // itself must not be captured, as it may be gone when the action runs.
  frameAction(1, [this, &targets = boardSpec(choices).targets] {
    stop();
    for (const DisplayObjectPtr& part : children()) {
      const auto found = targets.find(part->name());
      if (found == targets.end()) continue;
      const Target target = found->second;
      part->onTap({this, "answerHandler"}, [this, target] {
        // The check for an unset callback is nested so that a place without a `place` callback
        // ends here. Joined into one condition, it would fall through to `std::get` for a name,
        // which throws on a place.
        if (const auto* place = std::get_if<std::pair<music::FretPlace, Half>>(&target)) {
          if (answers_.place) answers_.place(place->first, place->second);
        } else if (answers_.name) {
          answers_.name(std::get<music::NoteName>(target));
        }
      });
    }
  });
}

std::string PracticeBoard::placePartName(music::FretPlace place, Half half) {
  std::string name = "place_" + std::to_string(place.string) + "_" + std::to_string(place.fret);
  if (half == Half::Sharp) name += "_sharp";
  if (half == Half::Flat) name += "_flat";
  return name;
}

std::string PracticeBoard::namePartName(music::NoteName name) {
  std::string spelled = music::toString(name);
  // Removes exactly one character, so the octave must be a single digit. Names that differ only in
  // octave share one part name.
  spelled.pop_back();  // the octave
  return "name_" + spelled;
}

}  // namespace gn::content::practice
