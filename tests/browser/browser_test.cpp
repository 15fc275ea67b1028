// The browser hands on accepted addresses only, and says why it refuses the others.

#include "browser/browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_settings.h"
#include "trace/trace.h"

namespace gn::browser {
namespace {

TEST(Browser, RecordsAcceptedAddressesAndTracesEachRefusal) {
  std::vector<std::string> lines;
  trace::RunTrace run;
  run.setSink([&lines](std::string_view l) { lines.emplace_back(l); });
  setHeadless(true);
  takeOpened();

  EXPECT_TRUE(open(settings::kLinkRateApp, "_blank"));
  EXPECT_FALSE(open("https://evil.example/?id=com.example.app", "_blank"));
  EXPECT_FALSE(open("https://play.google.com/store/apps/details?id=x\nfake line", "_blank"));
  EXPECT_TRUE(open(settings::kLinkProEdition, "_blank"));

  EXPECT_EQ(takeOpened(), (std::vector<std::string>{settings::kLinkRateApp, settings::kLinkProEdition}));
  EXPECT_TRUE(takeOpened().empty());
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) {
    EXPECT_TRUE(line.starts_with("Browser refused: ")) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "a trace line is one line";
  }
}

TEST(Browser, EveryConfiguredStoreLinkIsAccepted) {
  setHeadless(true);
  for (const char* link : {settings::kLinkProEdition, settings::kLinkRateApp, settings::kLinkGuitarApp1,
                           settings::kLinkGuitarApp2, settings::kLinkGuitarApp3, settings::kLinkReadingApp1,
                           settings::kLinkReadingApp2, settings::kLinkReadingApp3, settings::kLinkReadingApp4,
                           settings::kLinkReadingApp5}) {
    EXPECT_TRUE(open(link, "_blank")) << link;
  }
  EXPECT_EQ(takeOpened().size(), 10u);
}

}  // namespace
}  // namespace gn::browser
