// The browser hands on accepted addresses only, and says why it refuses the others.

#include "browser/browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_settings.h"
#include "trace/trace.h"

namespace gn::browser {
namespace {

// Two accepted and two refused addresses take turns, so a refusal that stopped later openings, or
// an acceptance that wrote a trace line, would upset the counts below.
TEST(Browser, RecordsAcceptedAddressesAndTracesEachRefusal) {
  // Declared before the run whose sink refers to it: locals go in reverse order, so the list
  // outlives the sink.
  std::vector<std::string> lines;
  trace::RunTrace run;
  run.setSink([&lines](std::string_view l) { lines.emplace_back(l); });
  Browser browser;  // a run's, recording only

  EXPECT_TRUE(open(settings::kLinkRateApp, "_blank"));
  EXPECT_FALSE(open("https://evil.example/?id=com.example.app", "_blank"));
  // The line break inside this address is what the last check in the loop below looks for: copied
  // raw into the trace, it would pass for a second line.
  EXPECT_FALSE(open("https://play.google.com/store/apps/details?id=x\nfake line", "_blank"));
  EXPECT_TRUE(open(settings::kLinkProEdition, "_blank"));

  EXPECT_EQ(browser.takeOpened(),
            (std::vector<std::string>{settings::kLinkRateApp, settings::kLinkProEdition}));
  // Taking the record also empties it, so the second call finds nothing.
  EXPECT_TRUE(browser.takeOpened().empty());
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) {
    EXPECT_TRUE(line.starts_with("Browser refused: ")) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "a trace line is one line";
  }
}

TEST(Browser, EveryConfiguredStoreLinkIsAccepted) {
  Browser browser;
  for (const char* link : {settings::kLinkProEdition, settings::kLinkRateApp, settings::kLinkGuitarApp1,
                           settings::kLinkGuitarApp2, settings::kLinkGuitarApp3, settings::kLinkReadingApp1,
                           settings::kLinkReadingApp2, settings::kLinkReadingApp3, settings::kLinkReadingApp4,
                           settings::kLinkReadingApp5}) {
    EXPECT_TRUE(open(link, "_blank")) << link;
  }
  // One record for each of the ten links above; a link added to the list needs this number raised
  // too.
  EXPECT_EQ(browser.takeOpened().size(), 10u);
}

TEST(Browser, TheNewestAliveRunsBrowserOpensAndWithoutARunNothingIs) {
  // Has to come before `first` is made, while no browser is alive.
  EXPECT_FALSE(open(settings::kLinkRateApp, "_blank")) << "no run: nothing to open with";
  Browser first;
  {
    // Ends with the inner block, which puts `first` back in force for the opening after it.
    Browser second;
    EXPECT_TRUE(open(settings::kLinkRateApp, "_blank"));
    EXPECT_EQ(second.takeOpened(), std::vector<std::string>{settings::kLinkRateApp});
  }
  EXPECT_TRUE(open(settings::kLinkProEdition, "_blank"));
  EXPECT_EQ(first.takeOpened(), std::vector<std::string>{settings::kLinkProEdition})
      << "the first run's browser opens again, and it saw nothing of the second's";
}

}  // namespace
}  // namespace gn::browser
