/*
 * Builds the tables from which the drill's screen is put together: the parts with their frames,
 * places, pictures and spoken names, and the choice buttons that read and change a
 * PracticeChoices. Pictures and spoken names keep no state of their own; whenever they are called
 * they find the screen through the part's parent and read its choices. The part list takes its
 * choice buttons from choiceButtons() and holds references into that table, so the table has to
 * stay in place as long as the parts do. A small clock clip, present while questions run, passes
 * its frame entries on to the screen as ticks.
 */
#include "practice/practice_screen_parts.h"

#include <cmath>

#include "common/section_shown.h"
#include "common/text_layout.h"
#include "music/note_labels.h"
#include "practice/practice_layout.h"
#include "practice/practice_screen.h"
#include "practice/practice_words.h"

namespace gn::content::practice {
namespace {

// Goes on top of kOpenEdge, since a chosen button shows that colour over its whole area.
constexpr Color kChosenInk{255, 255, 255};
constexpr Color kOpenFill{253, 251, 244};
constexpr Color kOpenEdge{34, 110, 118};
constexpr Color kOpenInk{30, 60, 64};
constexpr Color kStartFill{46, 140, 87};
constexpr Color kWhite{255, 255, 255};

const PracticeWords& words(Language language) { return practiceWords(language); }

// Limits are kept in whole tenths so they can be compared exactly; the division happens here, for
// display only. 15 gives 1.5, which is then written for the language.
std::string timeLabel(int tenths, Language language) {
  return music::secondsText(tenths / 10.0, language) + " s";
}

// A choice: filled when it is the one made, outlined when it is not.
void drawChoice(Canvas& canvas, Rect r, std::string_view label, bool chosen) {
  // The edge colour is laid over the whole button first. An open choice then gets an inner fill 3
  // units in on each side, with radius 14 - 3 = 11 so the border keeps its width round the
  // corners. A chosen one skips that step and stays solid.
  canvas.fillRoundedRect(r, 14, kOpenEdge);
  if (!chosen) canvas.fillRoundedRect({r.x + 3, r.y + 3, r.w - 6, r.h - 6}, 11, kOpenFill);
  // Not const: fitText lowers the size in this style when the label is too wide, and the measuring
  // and drawing below go by the size it leaves.
  TextStyle style{
      .size = 24, .color = chosen ? kChosenInk : kOpenInk, .font = Font::SansBold, .align = Align::Center};
  look::fitText(canvas, label, r.w - 16, style);
  // Measured again because fitText stops at a smallest size. A single long word has no space to
  // break at, so it goes on to the one-line drawing below.
  if (canvas.measureText(label, style).w > r.w - 16 && label.find(' ') != std::string_view::npos) {
    // Too long for one line even at the smallest size (a narrow button): two lines.
    const float lineHeight = style.size * 1.15F;
    // The top is set so that a block of two lines sits in the middle: with height 80 and size 20 a
    // line is 23 high, so the text starts (80 - 46) / 2 = 17 below the button's top.
    look::drawWrapped(canvas, label, {r.x + 8, r.y + (r.h - 2 * lineHeight) / 2, r.w - 16, 0}, style,
                      lineHeight);
    return;
  }
  canvas.textInBox(label, r, style);
}

// Holds a reference, so the button must be an element of choiceButtons() and not a temporary copy.
Artwork choiceArt(const ChoiceButton& button) {
  return [&button](Canvas& canvas, const DisplayObject& part) {
    const auto* screen = dynamic_cast<const PracticeScreen*>(part.parent());
    // The order of the tests matters: the position steps have an empty `chosen`, and calling an
    // empty std::function throws. They, and a part whose parent is no PracticeScreen, are drawn as
    // open.
    const bool chosen = screen != nullptr && button.chosen && button.chosen(screen->choices());
    drawChoice(canvas, part.hitArea(), button.label(artworkLanguage(part)), chosen);
  };
}

// A plain action button: filled green for the way on, outlined for the others.
Artwork actionArt(std::string_view (*label)(Language), bool forward) {
  // Both values are captured by copy, because the artwork is called long after actionArt has
  // returned. The label is a plain function pointer, so only lambdas without captures can be
  // passed for it.
  return [label, forward](Canvas& canvas, const DisplayObject& part) {
    const Rect r = part.hitArea();
    const std::string_view text = label(artworkLanguage(part));
    canvas.fillRoundedRect(r, 18, forward ? kStartFill : kOpenEdge);
    // The same layering as in drawChoice: 3 units in, and radius 18 - 3 = 15.
    if (!forward) canvas.fillRoundedRect({r.x + 3, r.y + 3, r.w - 6, r.h - 6}, 15, kOpenFill);
    TextStyle style{
        .size = 30, .color = forward ? kWhite : kOpenInk, .font = Font::SansBold, .align = Align::Center};
    look::fitText(canvas, text, r.w - 20, style);
    canvas.textInBox(text, r, style);
  };
}

// A choice says its label and, where one of its row is the one made, whether it is; the
// steps of the position say which way they go.
SpokenName choiceSpoken(const ChoiceButton& button) {
  return [&button](const DisplayObject& part, std::size_t) {
    const Language language = artworkLanguage(part);
    const auto* screen = dynamic_cast<const PracticeScreen*>(part.parent());
    // An empty `chosen` marks a step button. It has no on or off state, so it is announced as a
    // plain control and not as a switch. The position is read at the time of the call, so after a
    // step the name tells the new one.
    if (!button.chosen) {
      // "Position Frets 5–9 ◀": the heading, the position chosen and the way the step goes.
      std::string name(words(language).position);
      if (screen != nullptr) name += " " + positionName(screen->choices().position, language);
      return SpokenControl{.name = name + " " + button.label(language)};
    }
    return SpokenControl{.name = button.label(language),
                         .isSwitch = true,
                         .on = screen != nullptr && button.chosen(screen->choices())};
  };
}

// A plain action control, named by its words.
SpokenName actionSpoken(std::string_view (*label)(Language)) {
  return [label](const DisplayObject& part, std::size_t) {
    return SpokenControl{.name = std::string(label(artworkLanguage(part)))};
  };
}

// Both ends are included, so the same number twice means one frame only. Frames already set in the
// given spec are overwritten.
PartSpec onFrames(PartSpec part, int first, int last) {
  part.firstFrame = first;
  part.lastFrame = last;
  return part;
}

// A part with a fixed spot gives it twice: `place` is worked out once, when the list is built,
// while `placesNow` asks the layout again and so follows a turned stage. Both must name the same
// layout entry, or the part would jump when the places are asked for anew.
std::vector<PartSpec> buildParts() {
  using S = PracticeScreen;
  std::vector<PartSpec> parts;
  // Its range ends at the end frame, so the removal frame has no close button.
  parts.push_back({.kind = PartKind::Button,
                   .name = "btn_close",
                   .firstFrame = S::kChoicesFrame,
                   .lastFrame = S::kEndFrame,
                   .place = layout::places().closeButton,
                   .placesNow = [] { return std::vector<Rect>{layout::places().closeButton}; },
                   .label = "\u2715",
                   .look = {.fill = {250, 250, 252}, .border = {150, 150, 165}, .labelSize = 40},
                   .backControl = true,
                   .spoken =
                       [](const DisplayObject& part, std::size_t) {
                         // The visible label is only a sign, so the spoken name takes the word for
                         // closing in the learner's language.
                         return SpokenControl{.name =
                                                  std::string(music::uiWords(artworkLanguage(part)).close)};
                       }});
  // The loop variable has to be a reference: `placesNow`, the artwork and the spoken name keep its
  // address, and a copy would be gone after each round.
  for (const ChoiceButton& button : choiceButtons()) {
    parts.push_back(onFrames({.kind = PartKind::Clip,
                              .name = std::string(button.name),
                              .place = button.place(),
                              .placesNow = [&button] { return std::vector<Rect>{button.place()}; },
                              .art = choiceArt(button),
                              .spoken = choiceSpoken(button)},
                             S::kChoicesFrame, S::kChoicesFrame));
  }
  parts.push_back(onFrames({.kind = PartKind::Clip,
                            .name = "btn_start",
                            .place = layout::places().start,
                            .placesNow = [] { return std::vector<Rect>{layout::places().start}; },
                            .art = actionArt([](Language l) { return music::uiWords(l).start; }, true),
                            .spoken = actionSpoken([](Language l) { return music::uiWords(l).start; })},
                           S::kChoicesFrame, S::kChoicesFrame));
  // Skip and Next stand where the layout of the drill's position puts them; both layouts
  // have them under the card, as wide as it is, so each is placed for the narrower card and
  // still reads in the wider one.
  const auto bottomLeft = [] { return layout::screenLayout({.oneString = true}, false).bottomLeft; };
  // Skip and Next can share one rectangle because their frames do not overlap: Skip belongs to
  // frame 2, Next to frame 3.
  parts.push_back(onFrames({.kind = PartKind::Clip,
                            .name = "btn_skip",
                            .place = bottomLeft(),
                            .placesNow = [bottomLeft] { return std::vector<Rect>{bottomLeft()}; },
                            .art = actionArt([](Language l) { return music::uiWords(l).skip; }, false),
                            .spoken = actionSpoken([](Language l) { return music::uiWords(l).skip; })},
                           S::kQuestionFrame, S::kQuestionFrame));
  parts.push_back(onFrames({.kind = PartKind::Clip,
                            .name = "btn_next",
                            .place = bottomLeft(),
                            .placesNow = [bottomLeft] { return std::vector<Rect>{bottomLeft()}; },
                            .art = actionArt([](Language l) { return words(l).next; }, true),
                            .spoken = actionSpoken([](Language l) { return words(l).next; })},
                           S::kMissedFrame, S::kMissedFrame));
  // What is asked, as text for the console and assistive tools; the picture shows it.
  parts.push_back(
      onFrames({.kind = PartKind::TextField, .name = "question_txt"}, S::kQuestionFrame, S::kMissedFrame));
  // The range takes in the missed frame because time counts there too: in a timed drill a miss is
  // shown for a set time before the next question. On the choices and end frames there is no
  // clock, so it sends no ticks.
  parts.push_back(onFrames({.kind = PartKind::Clip,
                            .name = "clock",
                            .make = [] { return ClipPtr(Clip::create<PracticeClock>()); }},
                           S::kQuestionFrame, S::kMissedFrame));
  // Of the two ways on from the end, another round is the filled one and changing the choices the
  // outlined one.
  parts.push_back(onFrames({.kind = PartKind::Clip,
                            .name = "btn_again",
                            .place = layout::places().again,
                            .placesNow = [] { return std::vector<Rect>{layout::places().again}; },
                            .art = actionArt([](Language l) { return words(l).again; }, true),
                            .spoken = actionSpoken([](Language l) { return words(l).again; })},
                           S::kEndFrame, S::kEndFrame));
  parts.push_back(onFrames({.kind = PartKind::Clip,
                            .name = "btn_change",
                            .place = layout::places().changeChoices,
                            .placesNow = [] { return std::vector<Rect>{layout::places().changeChoices}; },
                            .art = actionArt([](Language l) { return words(l).changeChoices; }, false),
                            .spoken = actionSpoken([](Language l) { return words(l).changeChoices; })},
                           S::kEndFrame, S::kEndFrame));
  return parts;
}

// No parts and nothing to draw: the clip is there for its frame entries, which
// PracticeClock::onFrameEntered turns into ticks.
const ClipSpec& clockSpec() {
  static const ClipSpec spec{"PracticeClock", 2, {}, {}};
  return spec;
}

}  // namespace

// Each entry gives the part's name, its place, its label, the change a tap makes to the choices,
// and the test for whether it is the one made; the two position steps leave that test empty. The
// vector is built once and handed out const, which keeps the addresses held by the parts valid.
const std::vector<ChoiceButton>& choiceButtons() {
  static const std::vector<ChoiceButton> buttons = [] {
    std::vector<ChoiceButton> all{
        {"btn_five_frets", layout::fiveFrets, [](Language l) { return std::string(words(l).fiveFrets); },
         [](PracticeChoices& c) { c.position.oneString = false; },
         [](const PracticeChoices& c) { return !c.position.oneString; }},
        {"btn_one_string", layout::oneString, [](Language l) { return std::string(words(l).oneString); },
         [](PracticeChoices& c) { c.position.oneString = true; },
         [](const PracticeChoices& c) { return c.position.oneString; }},
        {"btn_position_back",
         [] { return layout::places().positionBack; },
         [](Language) { return std::string("\u25C0"); },
         [](PracticeChoices& c) { c.position = stepped(c.position, -1); },
         {}},
        {"btn_position_on",
         [] { return layout::places().positionOn; },
         [](Language) { return std::string("\u25B6"); },
         [](PracticeChoices& c) { c.position = stepped(c.position, 1); },
         {}},
        {"btn_naturals", [] { return layout::choiceButton(1, 0, layout::places().choiceWideWidth); },
         [](Language l) { return std::string(words(l).naturals); },
         [](PracticeChoices& c) { c.notes = NoteSet::Naturals; },
         [](const PracticeChoices& c) { return c.notes == NoteSet::Naturals; }},
        {"btn_all_notes", [] { return layout::choiceButton(1, 1, layout::places().choiceWideWidth); },
         [](Language l) { return std::string(words(l).allNotes); },
         [](PracticeChoices& c) { c.notes = NoteSet::All; },
         [](const PracticeChoices& c) { return c.notes == NoteSet::All; }},
        {"btn_staff_to_place", [] { return layout::choiceButton(3, 0, layout::places().choiceWideWidth); },
         [](Language l) { return std::string(words(l).staffToPlace); },
         [](PracticeChoices& c) { c.direction = Direction::StaffToPlace; },
         [](const PracticeChoices& c) { return c.direction == Direction::StaffToPlace; }},
        {"btn_place_to_name", [] { return layout::choiceButton(3, 1, layout::places().choiceWideWidth); },
         [](Language l) { return std::string(words(l).placeToName); },
         [](PracticeChoices& c) { c.direction = Direction::PlaceToName; },
         [](const PracticeChoices& c) { return c.direction == Direction::PlaceToName; }},
    };
    // The time row, one button per limit: "No limit", "3 s", "2 s", "1.5 s", "1 s".
    static constexpr std::array<std::string_view, kTimeLimits.size()> kTimeNames{
        "btn_time_none", "btn_time_3", "btn_time_2", "btn_time_1_5", "btn_time_1"};
    // Names and limits are matched by index, so kTimeNames must keep the order of kTimeLimits. A
    // limit added without a name still compiles, but its button gets an empty name.
    for (std::size_t i = 0; i < kTimeLimits.size(); ++i) {
      // The lambdas below outlive the loop, so they copy these two values instead of referring to
      // `i`. A limit of 0 means none and is shown in words, while 15 reads as a number of seconds.
      const int tenths = kTimeLimits[i];
      const int index = static_cast<int>(i);
      all.push_back({kTimeNames[i],
                     [index] { return layout::choiceButton(2, index, layout::places().choiceTimeWidth); },
                     [tenths](Language l) {
                       return tenths == 0 ? std::string(words(l).noLimit) : timeLabel(tenths, l);
                     },
                     [tenths](PracticeChoices& c) { c.timeLimitTenths = tenths; },
                     [tenths](const PracticeChoices& c) { return c.timeLimitTenths == tenths; }});
    }
    return all;
  }();
  return buttons;
}

// Built on the first call, which runs buildParts() and through it choiceButtons(), so neither
// table depends on the order in which files set up their statics. The removal frame is the last
// one, so its number is also the frame count.
const ClipSpec& practiceScreenSpec() {
  static const ClipSpec spec{
      std::string(PracticeScreen::kClassName), PracticeScreen::kRemovalFrame, buildParts(), {}};
  return spec;
}

PracticeClock::PracticeClock() : Clip(clockSpec()) {}

// Entries 1, 2 and 3 give no tick, one tick and a second tick. `started_` is not set back here, so
// one clock object leaves out a single entry in its life.
void PracticeClock::onFrameEntered(int /*frame*/) {
  // The first entry is the clock's creation, with the question: no time has passed yet.
  if (!started_) {
    started_ = true;
    return;
  }
  // Without a PracticeScreen as parent the cast gives null and the entry is dropped. The call
  // comes last, so nothing of the clock is used after the screen has acted on the tick.
  if (auto* screen = dynamic_cast<PracticeScreen*>(parent())) screen->tick();
}

}  // namespace gn::content::practice
