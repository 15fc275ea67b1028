/*
 * Keeps a page's buttons, focus, live region and title in step with the stage. A refresh walks the
 * controls, turns their stage areas into page positions and sends the list as JSON if it differs
 * from the last one, then moves the focus and speaks the gathered announcements. In the other
 * direction, a button's index is looked up in that last list and matched against a fresh walk
 * before the stage is touched.
 */
#include "web/control_mirror.h"

#include <emscripten.h>

#include <cstdio>
#include <string_view>

#include "display/keyboard.h"
#include "display/spoken_walk.h"
#include "display/stage.h"
#include "display/stage_shape.h"

namespace gn::web {
namespace {

constexpr std::string_view kAppName = "Guitar Notes";

// clang-format off
// (Inside EM_JS the preprocessor splits operators such as === and =>: the code avoids them.)
EM_JS(void, showMirror, (const char* json), {
  if (globalThis.GnMirror) GnMirror.show(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, focusMirror, (int index), {
  if (globalThis.GnMirror) GnMirror.focus(index);
});
EM_JS(void, announceOnPage, (const char* text), {
  if (globalThis.GnMirror) GnMirror.announce(UTF8ToString(text));
});
EM_JS(void, setPageTitle, (const char* title), { document.title = UTF8ToString(title); });
// clang-format on

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

void appendNumber(std::string& out, float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  out += text;
}

/// The buttons as the page script reads them: [{"name", "switch", "on", "lang", "x", "y", "w", "h"}],
/// "lang" empty where the name is in the page's language.
template <class Items>
std::string toJson(const Items& items) {
  std::string json = "[";
  for (const auto& item : items) {
    // Anything beyond the opening bracket means an item came before, so a comma is due.
    if (json.size() > 1) json += ',';
    json += "{\"name\":";
    appendJsonString(json, item.spoken.name);
    json += item.spoken.isSwitch ? ",\"switch\":true" : ",\"switch\":false";
    json += item.spoken.on ? ",\"on\":true" : ",\"on\":false";
    json += ",\"lang\":";
    appendJsonString(json, item.spoken.language);
    const char* keys[] = {",\"x\":", ",\"y\":", ",\"w\":", ",\"h\":"};
    const float values[] = {item.onPage.x, item.onPage.y, item.onPage.w, item.onPage.h};
    for (int i = 0; i < 4; ++i) {
      json += keys[i];
      appendNumber(json, values[i]);
    }
    json += '}';
  }
  return json + "]";
}

}  // namespace

ControlMirror::ControlMirror(Stage& stage) : stage_(stage) {
  // The callback holds `this`, so the destructor has to take it off the stage. Texts announced
  // between two refreshes are joined with spaces and spoken as one.
  stage_.setAnnouncer([this](std::string_view text) {
    if (text.empty()) return;
    if (!announced_.empty()) announced_ += ' ';
    announced_ += text;
  });
}

ControlMirror::~ControlMirror() { stage_.setAnnouncer(nullptr); }

void ControlMirror::refresh(Rect stageOnPage, bool changed) {
  const std::uint64_t shape = treeFingerprint(stage_);
  if (changed || shape != shape_ || !shown_) {
    shape_ = shape;
    // CSS pixels per stage unit. With a stage 400 wide shown 800 px wide from x = 5, the unit is 2
    // and a control at x = 10 lands at 5 + 10 × 2 = 25.
    const float unit = stageOnPage.w / stageSize().w;
    std::vector<Item> items;
    for (SpokenItem& s : spokenWalk(stage_)) {
      const Rect r = s.control.stageArea;
      items.push_back({s.control.object,
                       s.control.area,
                       std::move(s.spoken),
                       {stageOnPage.x + r.x * unit, stageOnPage.y + r.y * unit, r.w * unit, r.h * unit}});
    }
    // Positions are part of the comparison, so a moved or resized stage sends the list again.
    // `shown_` lets the first list through even when it is empty.
    if (items != items_ || !shown_) {
      items_ = std::move(items);
      shown_ = true;
      focusIndex_ = -1;  // the buttons may stand for other controls now
      showMirror(toJson(items_).c_str());
    }
    std::string title = screenTitleOf(stage_);
    title = title.empty() ? std::string(kAppName) : title + " \u2013 " + std::string(kAppName);
    if (title != title_) {
      title_ = std::move(title);
      setPageTitle(title_.c_str());
    }
  }
  // Runs after the list is sent, because the index it gives the page counts into the new buttons.
  followFocus(changed);
  if (!announced_.empty()) {
    announceOnPage(announced_.c_str());
    announced_.clear();
  }
}

void ControlMirror::followFocus(bool again) {
  const std::optional<Control> focused = stage_.focus().currentControl();
  // Stays -1 when nothing is focused or the focused control is not in the list, and the page is
  // told that too.
  int index = -1;
  for (std::size_t i = 0; focused && i < items_.size(); ++i) {
    if (items_[i].object == focused->object && items_[i].area == focused->area) {
      index = static_cast<int>(i);
      break;
    }
  }
  if (index == focusIndex_ && !again) return;
  focusIndex_ = index;
  focusMirror(index);
}

bool ControlMirror::focusItem(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return false;
  const Item& item = items_[static_cast<std::size_t>(index)];
  // `item.object` may point to a part that is gone, so it is only compared with what a new walk
  // finds; the focus is set from the walk's own control.
  for (const SpokenItem& s : spokenWalk(stage_)) {
    // The same part at the same place under the same name (a switch may have turned since).
    if (s.control.object == item.object && s.control.area == item.area && s.spoken.name == item.spoken.name) {
      stage_.focus().set(s.control.object, s.control.area);
      return true;
    }
  }
  return false;
}

bool ControlMirror::press(int index) {
  if (!focusItem(index)) return false;
  // The page is taken to have its focus on this button already, so a later refresh without input
  // does not send it there again.
  focusIndex_ = index;
  // The focus was put on the control just above, so Return reaches that one.
  pressKey(stage_, "Return");
  return true;
}

bool ControlMirror::focused(int index) {
  if (!focusItem(index)) return false;
  focusIndex_ = index;
  return true;
}

}  // namespace gn::web
