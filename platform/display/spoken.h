#pragma once
// What assistive technology is told of the stage. The lessons and the shell say it of their
// own parts, in the language on show; the front ends only pass it on (the web page mirrors
// the keyboard's walk as buttons a screen reader names and presses, with a live region for
// what is announced and the page's title for the screen).

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace gn {

class DisplayObject;

/// A control as a screen reader names it.
struct SpokenControl {
  std::string name;       ///< as the screen shows it ("Start", "string 3, fret 5")
  bool isSwitch = false;  ///< a switch that is on or off, not a plain button
  bool on = false;        ///< a switch's state
  /// The language the name is in (ISO 639-1, "es") when it may not be the screen's: a
  /// language picker names each language in its own. Empty: the screen's language.
  std::string language;

  friend bool operator==(const SpokenControl&, const SpokenControl&) = default;
};

/// The spoken form of `part` at its hit area `area` (a part that answers in two places of
/// the fretboard names each place).
using SpokenName = std::function<SpokenControl(const DisplayObject& part, std::size_t area)>;

/// A control named `name` wherever it is.
inline SpokenName spokenAs(std::string name) {
  return [name = std::move(name)](const DisplayObject&, std::size_t) { return SpokenControl{.name = name}; };
}

/// The name of the screen an object shows (the page's title), asked of the topmost visible
/// object that gives one.
using ScreenTitle = std::function<std::string()>;

}  // namespace gn
