/*
 * Turns a named key press into an action on the stage: moving or tapping the focused control,
 * scrolling, or an outcome such as quitting that is only reported back. A chord written as text is
 * first split into a key name and modifiers, the two things a press takes. A separate check tells
 * whether a name is a known key, which splitting doesn't test. Names match whatever their case.
 */
#include "display/keyboard.h"

#include <algorithm>
#include <cctype>

#include "display/stage.h"
#include "display/stage_shape.h"

namespace gn {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  // The sizes must match first, since this form of `std::equal` reads as many characters from `b`
  // as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // `std::tolower` is undefined for negative values, which a plain `char` can hold.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool isAnyOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return sameName(name, n); });
}

constexpr float kLineScroll = 60;
constexpr float kPageScroll = 400;
constexpr float kWholeScroll = 100000;

KeyOutcome handled(bool answered) { return answered ? KeyOutcome::Handled : KeyOutcome::Ignored; }

}  // namespace

KeyOutcome pressKey(Stage& stage, std::string_view name, KeyModifiers mods) {
  // Comes before the name is looked at, so even an ignored key counts.
  stage.setKeyboardAtHand(true);
  Focus& focus = stage.focus();
  // With Ctrl held nothing below is reached: Ctrl+Tab is ignored and doesn't move the focus.
  if (mods.ctrl) return isAnyOf(name, {"Q", "W"}) ? KeyOutcome::Quit : KeyOutcome::Ignored;
  if (sameName(name, "F11")) return KeyOutcome::ToggleFullScreen;
  if (sameName(name, "Tab")) return handled(focus.move(mods.shift ? FocusMove::Previous : FocusMove::Next));
  if (sameName(name, "Left")) return handled(focus.move(FocusMove::Left));
  if (sameName(name, "Right")) return handled(focus.move(FocusMove::Right));
  // Up and Down move the focus; where nothing lies on that side they scroll a tall page.
  const Point middle = stageRect().center();
  // With nothing focused yet, `move` takes the first control and answers true, so that press
  // doesn't scroll.
  if (sameName(name, "Up")) return handled(focus.move(FocusMove::Up) || stage.scrollAt(middle, -kLineScroll));
  if (sameName(name, "Down"))
    return handled(focus.move(FocusMove::Down) || stage.scrollAt(middle, kLineScroll));
  if (sameName(name, "PageUp")) return handled(stage.scrollAt(middle, -kPageScroll));
  if (sameName(name, "PageDown")) return handled(stage.scrollAt(middle, kPageScroll));
  if (sameName(name, "Home")) return handled(stage.scrollAt(middle, -kWholeScroll));
  if (sameName(name, "End")) return handled(stage.scrollAt(middle, kWholeScroll));
  if (isAnyOf(name, {"Return", "Enter", "Keypad Enter", "Space"})) return handled(focus.activate());
  if (sameName(name, "Escape")) return handled(focus.back());
  return KeyOutcome::Ignored;
}

// `keyName` points into the text of `chord`, which must outlive it. After a false return, `mods`
// may be partly filled.
bool parseKeyChord(std::string_view chord, std::string_view& keyName, KeyModifiers& mods) {
  mods = {};
  // A '+' joins a modifier only with a name on both sides: "Keypad +" is one key.
  for (std::size_t plus = chord.find('+');
       plus != std::string_view::npos && plus > 0 && plus + 1 < chord.size(); plus = chord.find('+')) {
    const std::string_view modifier = chord.substr(0, plus);
    if (sameName(modifier, "Shift")) {
      mods.shift = true;
    } else if (isAnyOf(modifier, {"Ctrl", "Control"})) {
      mods.ctrl = true;
    } else {
      return false;
    }
    // "Ctrl++" leaves "+", where the loop stops because nothing precedes the sign, so the key is
    // "+".
    chord.remove_prefix(plus + 1);
  }
  keyName = chord;
  // "Shift+" is a modifier with no key after it, not a key of that name.
  if (keyName.size() > 1 && keyName.back() == '+') {
    const std::string_view before = keyName.substr(0, keyName.size() - 1);
    if (isAnyOf(before, {"Shift", "Ctrl", "Control"})) return false;
  }
  return !keyName.empty();
}

bool isKeyName(std::string_view name) {
  const auto printable = [](std::string_view one) {
    return one.size() == 1 && one[0] > ' ' && one[0] < 0x7F;
  };
  if (printable(name)) return true;
  // "Keypad 5" passes by its last character; "Keypad Enter" has a longer tail and needs its place
  // in the list.
  if (name.size() > 7 && sameName(name.substr(0, 7), "Keypad ") && printable(name.substr(7))) return true;
  return isAnyOf(name,
                 {"Tab", "Return", "Enter",  "Keypad Enter", "Space", "Escape", "Backspace", "Left", "Right",
                  "Up",  "Down",   "PageUp", "PageDown",     "Home",  "End",    "F1",        "F2",   "F3",
                  "F4",  "F5",     "F6",     "F7",           "F8",    "F9",     "F10",       "F11",  "F12"});
}

}  // namespace gn
