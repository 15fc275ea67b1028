/*
 * Lets an address through to the system browser only after `refusalReason` has passed it against
 * the configured store page. Accepted addresses and the headless switch sit in one shared state,
 * so `takeOpened` reports the same list whether or not a browser was started.
 */
#include "browser/browser.h"

#include <utility>

#include "browser/store_address.h"
#include "browser/system_browser.h"
#include "build_settings.h"
#include "trace/trace.h"

namespace gn::browser {
namespace {

struct State {
  bool headless = false;
  std::vector<std::string> opened;
};

/// The address as one printable line, for the trace.
std::string printable(std::string_view address) {
  std::string line(address);
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return line;
}

State& state() {
  static State s;
  return s;
}

}  // namespace

bool open(std::string_view address, std::string_view /*target*/) {
  if (const auto why = refusalReason(address, settings::kStoreDetailsUrl)) {
    trace::write("Browser refused: " + *why + ": " + printable(address));
    return false;
  }
  State& s = state();
  // Recorded before the browser is tried, so an address stays in the list even when opening it
  // then fails. The stored string also supplies the `std::string` that the next call needs.
  s.opened.emplace_back(address);
  if (s.headless) return true;
  if (const auto failure = detail::openInSystemBrowser(s.opened.back())) {
    trace::write("Browser failed: " + *failure);
    return false;
  }
  return true;
}

void setHeadless(bool headless) { state().headless = headless; }

std::vector<std::string> takeOpened() { return std::exchange(state().opened, {}); }

}  // namespace gn::browser
