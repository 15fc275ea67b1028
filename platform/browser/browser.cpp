/*
 * Checks an address against the configured store page, records it with the newest live browser
 * and, if that browser is set to do so, passes it to the system.
 */
#include "browser/browser.h"

#include <utility>

#include "browser/store_address.h"
#include "browser/system_browser.h"
#include "build_settings.h"
#include "trace/trace.h"

namespace gn::browser {
namespace {

constinit alive::AliveChain<Browser> browsers;

/// The address as one printable line, for the trace.
std::string printable(std::string_view address) {
  std::string line(address);
  for (char& c : line) {
    // The cast keeps bytes from 0x80 up, such as those of UTF-8 text, from comparing as negative
    // where `char` is signed.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return line;
}

}  // namespace

Browser::Browser() : alive_(browsers, *this) {}

Browser::~Browser() = default;

std::vector<std::string> Browser::takeOpened() { return std::exchange(opened_, {}); }

bool open(std::string_view address, std::string_view /*target*/) {
  if (const auto why = refusalReason(address, settings::kStoreDetailsUrl)) {
    trace::write("Browser refused: " + *why + ": " + printable(address));
    return false;
  }
  Browser* const run = browsers.newest();
  if (run == nullptr) return false;
  Browser& b = *run;
  // Recorded before the hand-over, so `takeOpened` also lists an address whose opening failed.
  b.opened_.emplace_back(address);
  if (!b.systemBrowser_) return true;
  if (const auto failure = detail::openInSystemBrowser(b.opened_.back())) {
    trace::write("Browser failed: " + *failure);
    return false;
  }
  return true;
}

}  // namespace gn::browser
