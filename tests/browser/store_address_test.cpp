// Which addresses the browser may open.

#include "browser/store_address.h"

#include <gtest/gtest.h>

#include <string_view>

namespace gn::browser {
namespace {

// Passed as the configured page in the first two tests. The addresses below are spelled out in
// full instead of being built from it, so each row shows exactly what is compared.
constexpr std::string_view kPage = "https://play.google.com/store/apps/details";

// No refusal reason means the address is accepted. The four rows mark out the id rule: two or more
// parts joined by dots, each starting with a letter and going on with letters, digits or
// underscores. "a.b" shows that one letter a part is enough, and "Com.Example.App_1.x9" that
// capitals may be used.
TEST(StoreAddress, OpensTheStoresAppDetailsPageWithOneWellFormedId) {
  constexpr std::string_view good[] = {
      "https://play.google.com/store/apps/details?id=com.example.guitarnotes",
      "https://play.google.com/store/apps/details?id=com.example.guitar_notes2",
      "https://play.google.com/store/apps/details?id=a.b",
      "https://play.google.com/store/apps/details?id=Com.Example.App_1.x9",
  };
  for (std::string_view address : good) EXPECT_EQ(refusalReason(address, kPage), std::nullopt) << address;
}

TEST(StoreAddress, RefusesEverythingElse) {
  // Many rows alter one thing in a good address, so a failure points at the check that gave way.
  // For instance "com.1app" has its dot but its second part starts with a digit, while
  // "comexampleapp" has good characters but no dot.
  constexpr std::string_view bad[] = {
      "",
      "http://play.google.com/store/apps/details?id=com.example.app",
      "HTTPS://play.google.com/store/apps/details?id=com.example.app",
      "javascript:alert(1)",
      "file:///etc/passwd",
      // lookalike hosts
      "https://play.google.com.evil.example/store/apps/details?id=com.example.app",
      "https://play-google.com/store/apps/details?id=com.example.app",
      "https://evil.example/play.google.com/store/apps/details?id=com.example.app",
      // user info, port
      "https://user@play.google.com/store/apps/details?id=com.example.app",
      "https://play.google.com@evil.example/store/apps/details?id=com.example.app",
      "https://play.google.com:8443/store/apps/details?id=com.example.app",
      // path tricks
      "https://play.google.com/store/apps/details/../../evil?id=com.example.app",
      "https://play.google.com/store/apps/detailsX?id=com.example.app",
      "https://play.google.com/store/apps/details/?id=com.example.app",
      "https://play.google.com/store/apps/?id=com.example.app",
      // other or extra parameters, fragments, escapes
      "https://play.google.com/store/apps/details",
      "https://play.google.com/store/apps/details?",
      "https://play.google.com/store/apps/details?id=",
      "https://play.google.com/store/apps/details?ID=com.example.app",
      "https://play.google.com/store/apps/details?hl=en&id=com.example.app",
      "https://play.google.com/store/apps/details?id=com.example.app&hl=en",
      "https://play.google.com/store/apps/details?id=com.example.app&id=com.evil.app",
      "https://play.google.com/store/apps/details?id=com.example.app#reviews",
      "https://play.google.com/store/apps/details?id=com%2eexample.app",
      "https://play.google.com/store/apps/details?id=com.example.app%00",
      // badly formed ids
      "https://play.google.com/store/apps/details?id=comexampleapp",
      "https://play.google.com/store/apps/details?id=com..app",
      "https://play.google.com/store/apps/details?id=.com.app",
      "https://play.google.com/store/apps/details?id=com.app.",
      "https://play.google.com/store/apps/details?id=com.1app",
      "https://play.google.com/store/apps/details?id=_com.app",
      "https://play.google.com/store/apps/details?id=com.ex-ample",
      "https://play.google.com/store/apps/details?id=com.example app",
      "https://play.google.com/store/apps/details?id=com.example.app/",
      "https://play.google.com/store/apps/details?id=com.example.app\n",
  };
  // Asks only that there is some reason, which leaves the wording free to change.
  for (std::string_view address : bad) EXPECT_NE(refusalReason(address, kPage), std::nullopt) << address;
}

TEST(StoreAddress, RefusesAllWhenTheConfiguredPageIsNotPlainHttps) {
  constexpr std::string_view id = "?id=com.example.app";
  constexpr std::string_view pages[] = {"http://play.google.com/store/apps/details", "https://",
                                        "https://user@play.google.com/details", "https://host:99/details",
                                        "https://host/details?x=1"};
  for (std::string_view page : pages) {
    // The page becomes a std::string first because two string views cannot be joined with +.
    EXPECT_NE(refusalReason(std::string(page) + std::string(id), page), std::nullopt) << page;
  }
}

}  // namespace
}  // namespace gn::browser
