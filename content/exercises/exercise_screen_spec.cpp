#include "exercises/exercise_screen_spec.h"

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/section_shown.h"
#include "common/text_layout.h"
#include "display/clip.h"
#include "exercises/error_clip.h"
#include "exercises/exercise_layout.h"
#include "exercises/exercise_screen.h"
#include "exercises/note_clip.h"
#include "music/fretboard_drawing.h"
#include "music/note_labels.h"
#include "music/place_marker.h"
#include "music/spoken_words.h"

namespace gn::content::exercises {
namespace {

constexpr Color kStartFill{46, 140, 87};
constexpr Color kStartText{255, 255, 255};

Rect localArea(const DisplayObject& object) { return object.hitArea(); }

/// A control named by a word of the drill screens in the section's language.
SpokenName spokenWord(std::string_view music::UiWords::*word) {
  return [word](const DisplayObject& part, std::size_t) {
    return SpokenControl{.name = std::string(music::uiWords(artworkLanguage(part)).*word)};
  };
}

// A slot is named by the place it stands on ("string 1, fret 14"), and by its half of a
// black key's place, never by the note it answers.
SpokenName slotSpoken(music::NoteName answers, int range) {
  return [answers, range](const DisplayObject& part, std::size_t area) {
    const Language language = artworkLanguage(part);
    const std::vector<music::FretPlace> places = layout::answerPlaces(answers, range);
    if (area >= places.size()) return SpokenControl{};
    std::string name = music::spokenPlace(places[area], language);
    if (answers.accidental != music::Accidental::Natural) {
      const music::UiWords& words = music::uiWords(language);
      name += ", ";
      name += answers.accidental == music::Accidental::Sharp ? words.sharp : words.flat;
    }
    return SpokenControl{.name = name};
  };
}

// A slot shows where it can be tapped without telling its note, in each of its places: drawn
// from its areas and the stage's shape only.
Artwork slotArt(music::Accidental accidental) {
  return [accidental](Canvas& canvas, const DisplayObject& slot) {
    for (const Rect& r : slot.hitAreas())
      music::drawPlaceCue(canvas, r, accidental, layout::drill().uprightNeck);
  };
}

void drawStartControl(Canvas& canvas, const DisplayObject& control) {
  const Rect r = localArea(control);
  canvas.fillRoundedRect(r, 20, kStartFill);
  const float t = r.h * 0.36F;
  const float tx = r.x + 36;
  const float cy = r.y + r.h / 2;
  for (float dy = -t / 2; dy <= t / 2; dy += 1) {  // the play triangle, one line per pixel row
    const float reach = t * 0.9F * (1 - std::abs(dy) / (t / 2));
    canvas.line({tx, cy + dy}, {tx + reach, cy + dy}, kStartText, 1.5F);
  }
  // The word stands right of the triangle; a long one ("Commencer") is set smaller to fit.
  const std::string_view word = music::uiWords(artworkLanguage(control)).start;
  const Rect box{tx + t + 14, r.y, r.x + r.w - 16 - (tx + t + 14), r.h};
  TextStyle label{.size = 34, .color = kStartText, .font = Font::SansBold, .align = Align::Center};
  look::fitText(canvas, word, box.w, label, 18);
  canvas.textInBox(word, box, label);
}

// The mark of a timed screen: a stopwatch and the words "with time".
void drawTimedMark(Canvas& canvas, const DisplayObject& mark) {
  const Rect r{0, 0, layout::drill().bottomLeftControl.w, layout::drill().bottomLeftControl.h};
  const Color ink{120, 50, 30};
  const float d = r.h * 0.6F;
  const Rect face{r.x + 16, r.y + (r.h - d) / 2 + 4, d, d};
  canvas.strokeEllipse(face, ink, 3);
  canvas.line({face.center().x, face.y - 7}, {face.center().x, face.y}, ink, 4);
  canvas.line(face.center(), {face.center().x, face.y + d * 0.22F}, ink, 3);
  canvas.line(face.center(), {face.center().x + d * 0.25F, face.center().y}, ink, 3);
  const TextStyle label{.size = 26, .color = ink, .font = Font::Sans, .align = Align::Left};
  canvas.textInBox(music::uiWords(artworkLanguage(mark)).withTime, {r.x + 30 + d, r.y, r.w - d - 30, r.h},
                   label);
}

std::vector<PartSpec> buildParts(const ExerciseClass& settings) {
  std::vector<PartSpec> parts;
  parts.push_back({.kind = PartKind::Button,
                   .name = "btn_cerrar_ej",
                   .firstFrame = ExerciseScreen::kIntroFrame,
                   .lastFrame = ExerciseScreen::kEndFrame,
                   .place = layout::drill().closeButton,
                   .placesNow = [] { return std::vector<Rect>{layout::drill().closeButton}; },
                   .label = "\u2715",
                   .look = {.fill = {250, 250, 252}, .border = {150, 150, 165}, .labelSize = 40},
                   .backControl = true,
                   .spoken = spokenWord(&music::UiWords::close)});
  parts.push_back({.kind = PartKind::Clip,
                   .name = "btn_play_ej_esp_1",
                   .firstFrame = ExerciseScreen::kIntroFrame,
                   .lastFrame = ExerciseScreen::kIntroFrame,
                   .place = layout::drill().startControl,
                   .placesNow = [] { return std::vector<Rect>{layout::drill().startControl}; },
                   .art = drawStartControl,
                   .spoken = spokenWord(&music::UiWords::start)});
  parts.push_back(
      {.kind = PartKind::TextField,
       .name = "score_txt",
       .firstFrame = kFirstQuestionFrame,
       .lastFrame = kLastQuestionFrame,
       .place = layout::drill().scoreField,
       .placesNow = [] { return std::vector<Rect>{layout::drill().scoreField}; },
       .label = scoreText(0),
       .textStyle = {.size = 48, .color = {30, 30, 40}, .font = Font::SansBold, .align = Align::Right}});
  // Slot i keeps its name from range 1; it stands wherever the question it answers is
  // played. The bare neck of exercises 4 to 6 draws nothing on the places.
  for (int slot = 1; slot <= kQuestionCount; ++slot) {
    const music::NoteName answers =
        questionNote(settings.range, questionForSlot(slot, settings.slotRotation));
    const int range = settings.range;
    // The slot follows its places when the neck is mirrored for a left-handed player.
    auto places = [answers, range] { return layout::answerAreas(answers, range); };
    const std::vector<Rect> areas = places();
    parts.push_back({.kind = PartKind::Button,
                     .name = slotName(slot),
                     .firstFrame = kFirstQuestionFrame,
                     .lastFrame = kLastQuestionFrame,
                     .place = areas.front(),
                     .morePlaces = std::vector<Rect>(areas.begin() + 1, areas.end()),
                     .placesNow = places,
                     .look = {.transparent = true},
                     .art = settings.neck == Neck::Bare ? Artwork{} : slotArt(answers.accidental),
                     .artFromAreasOnly = true,
                     .spoken = slotSpoken(answers, range)});
  }
  for (int question = 1; question <= kQuestionCount; ++question) {
    const music::NoteName note = questionNote(settings.range, question);
    const int range = settings.range;
    parts.push_back({.kind = PartKind::Clip,
                     .name = noteClipName(questionNoteText(range, question)),
                     .firstFrame = questionFrame(question),
                     .lastFrame = questionFrame(question),
                     .make = [note, range] { return ClipPtr(Clip::create<NoteClip>(note, range)); }});
  }
  const Rect corner = layout::drill().bottomLeftControl;
  const auto cornerNow = [] { return std::vector<Rect>{layout::drill().bottomLeftControl}; };
  if (settings.timing == Timing::Timed) {
    parts.push_back({.kind = PartKind::Clip,
                     .name = "btn_error_ej_esp_1",
                     .firstFrame = kFirstQuestionFrame,
                     .lastFrame = kLastQuestionFrame,
                     .place = {corner.x, corner.y, 0, 0},
                     .placesNow =
                         [] {
                           const Rect now = layout::drill().bottomLeftControl;
                           return std::vector<Rect>{{now.x, now.y, 0, 0}};
                         },
                     .art = drawTimedMark});
  } else {
    // One error clip per question: a skip belongs to the question it skips, so a run
    // started on one question can never end the next one.
    for (int question = 1; question <= kQuestionCount; ++question) {
      parts.push_back({.kind = PartKind::Clip,
                       .name = std::string(kErrorClipName),
                       .firstFrame = questionFrame(question),
                       .lastFrame = questionFrame(question),
                       .place = corner,
                       .placesNow = cornerNow,
                       .className = std::string(ErrorClip::kClassName)});
    }
  }
  return parts;
}

}  // namespace

const ClipSpec& exerciseScreenSpec(const ExerciseClass& settings) {
  static std::array<std::unique_ptr<const ClipSpec>, kExerciseClassCount> specs;
  const auto index = static_cast<std::size_t>(&settings - kExerciseClasses.data());
  if (&settings < kExerciseClasses.data() || index >= specs.size()) {
    throw std::invalid_argument(
        "exercise settings must be a row of kExerciseClasses; find it with findExerciseClass");
  }
  if (!specs[index]) {
    specs[index] = std::make_unique<const ClipSpec>(ClipSpec{.className = std::string(settings.className),
                                                             .totalFrames = ExerciseScreen::kFrameCount,
                                                             .parts = buildParts(settings),
                                                             .art = {},
                                                             .placesFollow = music::fretboardPlacesRevision});
  }
  return *specs[index];
}

}  // namespace gn::content::exercises
