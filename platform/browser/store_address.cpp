/*
 * Decides whether an address is exactly the store page, "?id=" and one app id. The configured page
 * is checked first, then the address is peeled from the front, and what remains must pass
 * `isAppId` as a whole, so extra parameters or a fragment are refused.
 */
#include "browser/store_address.h"

namespace gn::browser {
namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kIdQuery = "?id=";

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// The configured page must leave no room for anything but the id after it.
bool isPlainHttpsPage(std::string_view page) {
  if (!page.starts_with(kHttps) || page.size() == kHttps.size()) return false;
  const std::string_view rest = page.substr(kHttps.size());
  const std::string_view authority = rest.substr(0, rest.find('/'));
  // '@' and ':' are barred only before the first slash, where they would bring in a user or a
  // port; a path may hold them.
  return rest.find_first_of("?#%\\ ") == std::string_view::npos &&
         authority.find_first_of("@:") == std::string_view::npos;
}

}  // namespace

bool isAppId(std::string_view id) {
  int segments = 0;
  bool segmentStart = true;
  for (const char c : id) {
    if (c == '.') {
      if (segmentStart) return false;  // empty segment
      segmentStart = true;
      continue;
    }
    if (segmentStart) {
      if (!isLetter(c)) return false;
      ++segments;
      segmentStart = false;
    } else if (!isLetter(c) && !isDigit(c) && c != '_') {
      return false;
    }
  }
  // "com.example." ends right after a dot and fails the first test; "com" has one segment and
  // fails the second.
  return !segmentStart && segments >= 2;
}

std::optional<std::string> refusalReason(std::string_view address, std::string_view detailsPage) {
  if (!isPlainHttpsPage(detailsPage)) return "the store page setting is not a plain https address";
  if (!address.starts_with(kHttps)) return "not an https address";
  // The prefix test runs first, so `substr` never starts beyond the end of a short address.
  if (!address.starts_with(detailsPage) || !address.substr(detailsPage.size()).starts_with(kIdQuery)) {
    return "not the store's app-details page";
  }
  const std::string_view id = address.substr(detailsPage.size() + kIdQuery.size());
  if (id.empty()) return "no app id";
  if (!isAppId(id)) return "not a single well-formed app id";
  return std::nullopt;
}

}  // namespace gn::browser
