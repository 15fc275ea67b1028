// The More screen: its four pages, handlers that act only while their page is shown, the
// ten store links of the two layouts opened in a new browser window, and a link the
// browser refuses (traced, nothing opened, the page stays).

#include "sections/more_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/browser.h"
#include "build_settings.h"
#include "display/clip_registry.h"
#include "stand_in_root.h"
#include "trace/trace.h"

namespace gn::content {
namespace {

using Addresses = std::vector<std::string>;

// Each test works through two members: world, which holds the stage and the services, and screen,
// which points at the More screen made last. A test may call create again and again; screen then
// points at the new one.
class MoreScreenTest : public ::testing::Test {
 protected:
  void create(std::string_view className) { screen = world.add(ClipRegistry::instance().create(className)); }
  // Takes a layout straight from the test, with no lookup by class name in the registry, so a test
  // can use links of its own.
  void create(const MoreScreenLayout& links) { screen = world.add(Clip::create<MoreScreen>(links)); }
  /// Taps the parts named in order, each on the page shown at that moment.
  void tap(std::initializer_list<const char*> parts) {
    // Each part is looked up just before its tap, because the tap before it may have changed the
    // page and with it the children. A missing part ends only this helper, not the test that
    // called it.
    for (const char* part : parts) {
      DisplayObject* target = screen->child(part);
      ASSERT_NE(target, nullptr) << part << " on frame " << screen->currentFrame();
      world.stage.tap(*target);
    }
  }

  testing::StandInWorld world;
  Clip* screen = nullptr;
};

TEST_F(MoreScreenTest, StartsClosedWithOnlyItsOpener) {
  for (const MoreScreenLayout* links : kMoreLayouts) {
    create(links->className);
    EXPECT_EQ(screen->currentFrame(), MoreScreen::kClosedFrame);
    EXPECT_FALSE(screen->isPlaying());
    EXPECT_NE(screen->child("btn_mas"), nullptr);
    // The close button must be absent here, not merely idle: child returns null for a part the
    // current frame does not have.
    EXPECT_EQ(screen->child("btn_cerrar_mas"), nullptr);
  }
}

TEST_F(MoreScreenTest, PagesFollowTheirTransitionsInBothLayouts) {
  struct Walk {
    std::vector<const char*> taps;
    // The frame expected after the last tap: 1 is closed, 2 the More page, 5 the guitar apps and
    // 10 the reading apps.
    int page;
  };
  // The same close button does two things by page: from 5 or 10 it leads to 2, and from 2 to 1. So
  // btn_mas, btn_guit and two closes run 2, 5, 2, 1.
  const std::vector<Walk> walks{
      {{"btn_mas"}, 2},
      {{"btn_mas", "btn_cerrar_mas"}, 1},
      {{"btn_mas", "btn_guit"}, 5},
      {{"btn_mas", "btn_lec"}, 10},
      // After a visit to an apps page and back, the close button closes again…
      {{"btn_mas", "btn_guit", "btn_cerrar_mas", "btn_cerrar_mas"}, 1},
      {{"btn_mas", "btn_lec", "btn_cerrar_mas", "btn_cerrar_mas"}, 1},
      // …and on an apps page it still only leads back.
      {{"btn_mas", "btn_lec", "btn_cerrar_mas", "btn_guit", "btn_cerrar_mas"}, 2},
      {{"btn_mas", "btn_guit", "btn_cerrar_mas", "btn_lec", "btn_cerrar_mas", "btn_guit"}, 5},
  };
  for (const MoreScreenLayout* links : kMoreLayouts) {
    for (const Walk& walk : walks) {
      // Each walk starts on a new closed screen, so no walk depends on where the one before it
      // ended.
      create(links->className);
      for (const char* part : walk.taps) tap({part});
      EXPECT_EQ(screen->currentFrame(), walk.page)
          << links->className << " after " << walk.taps.size() << " taps";
    }
  }
  // Checked once, after all walks: turning pages must open no address and must not move the root
  // clip.
  EXPECT_TRUE(world.services.browser.takeOpened().empty());
  EXPECT_TRUE(world.root->entered.empty());
}

TEST_F(MoreScreenTest, EachLinkButtonOpensItsStorePageAndThePageStays) {
  struct Link {
    const char* page;  // the More page's button that leads there, or null for the More page
    const char* button;
    const char* first;
    const char* second;
  };
  // The first and second addresses belong to the two layouts. They differ only on the reading
  // page: btn_1 there opens reading app 1 in the first layout and app 4 in the second. The names
  // btn_1 to btn_3 occur on both apps pages, so a row needs its page as well.
  const std::vector<Link> links{
      {nullptr, "btn_pro", settings::kLinkProEdition, settings::kLinkProEdition},
      {nullptr, "btn_vot", settings::kLinkRateApp, settings::kLinkRateApp},
      {"btn_guit", "btn_1", settings::kLinkGuitarApp1, settings::kLinkGuitarApp1},
      {"btn_guit", "btn_2", settings::kLinkGuitarApp2, settings::kLinkGuitarApp2},
      {"btn_guit", "btn_3", settings::kLinkGuitarApp3, settings::kLinkGuitarApp3},
      {"btn_lec", "btn_1", settings::kLinkReadingApp1, settings::kLinkReadingApp4},
      {"btn_lec", "btn_2", settings::kLinkReadingApp2, settings::kLinkReadingApp3},
      {"btn_lec", "btn_3", settings::kLinkReadingApp3, settings::kLinkReadingApp5},
  };
  for (const Link& link : links) {
    for (const MoreScreenLayout* layout : kMoreLayouts) {
      SCOPED_TRACE(std::string(layout->className) + " " + link.button);
      create(layout->className);
      tap({"btn_mas"});
      if (link.page != nullptr) tap({link.page});
      // Read after the way to the page and before the link taps, so the last check compares the
      // page with itself.
      const int page = screen->currentFrame();
      // Two taps must give the same address twice: this shows that a tap opens exactly one window
      // and that the button still works after it.
      tap({link.button, link.button});
      // The layouts are told apart by address, which works because kMoreLayouts holds pointers to
      // the layout objects themselves.
      const std::string expected = layout == &kFirstMoreLayout ? link.first : link.second;
      EXPECT_EQ(world.services.browser.takeOpened(), (Addresses{expected, expected}));
      EXPECT_EQ(screen->currentFrame(), page);
    }
  }
}

TEST_F(MoreScreenTest, EnteringAPageAgainStillOpensOneAddressPerTap) {
  create("CLIPMASCOSASESP_81");
  // The frames run 2, 5, 2, 5, 2, 1, 2, so the More page is entered four times. If each entry
  // added a handler without dropping the old one, the single tap on btn_pro would open several
  // windows.
  tap({"btn_mas", "btn_guit", "btn_cerrar_mas", "btn_guit", "btn_cerrar_mas", "btn_cerrar_mas", "btn_mas"});
  tap({"btn_pro"});
  EXPECT_EQ(world.services.browser.takeOpened(), (Addresses{settings::kLinkProEdition}));
  tap({"btn_guit", "btn_1"});
  // Taking the opened addresses also empties the list, so only the guitar link is expected here
  // and not the earlier one.
  EXPECT_EQ(world.services.browser.takeOpened(), (Addresses{settings::kLinkGuitarApp1}));
  EXPECT_EQ(screen->child("btn_1")->tapHandlerCount(), 1U);
}

TEST_F(MoreScreenTest, ALinkTheBrowserRefusesIsTracedOpensNothingAndThePageStays) {
  // Only the first guitar link starts with http instead of https; that is the one the browser is
  // to refuse. The second is used below to show that the page still works.
  static const MoreScreenLayout kMalformed{
      "CLIPMASCOSASTEST",
      "https://play.google.com/store/apps/details?id=com.example.guitarnotes.pro",
      "https://play.google.com/store/apps/details?id=com.example.guitarnotes",
      {"http://play.google.com/store/apps/details?id=com.example.guitarchords",
       "https://play.google.com/store/apps/details?id=com.example.guitarscales",
       "https://play.google.com/store/apps/details?id=com.example.guitartuner"},
      {{{1, "a"}, {2, "b"}, {3, "c"}}},
  };
  std::vector<std::string> lines;
  // The sink writes into the local lines, so the previous sink must be put back before this
  // function ends. It is set before the screen is made, so the count of one line also covers
  // making the screen and turning its pages.
  const trace::Sink previous =
      world.services.trace.setSink([&](std::string_view line) { lines.emplace_back(line); });
  create(kMalformed);
  tap({"btn_mas", "btn_guit", "btn_1"});
  world.services.trace.setSink(previous);

  EXPECT_TRUE(world.services.browser.takeOpened().empty());
  EXPECT_EQ(screen->currentFrame(), MoreScreen::kGuitarAppsFrame);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_NE(lines[0].find("Browser refused"), std::string::npos) << lines[0];
  // After a refusal the other buttons of the page must go on working.
  tap({"btn_2"});
  EXPECT_EQ(world.services.browser.takeOpened(), (Addresses{std::string(kMalformed.guitarApps[1])}));
}

TEST_F(MoreScreenTest, TheConfiguredLinksAreAllAddressesTheBrowserOpens) {
  const std::vector<const char*> settingsLinks{settings::kLinkProEdition,  settings::kLinkRateApp,
                                               settings::kLinkGuitarApp1,  settings::kLinkGuitarApp2,
                                               settings::kLinkGuitarApp3,  settings::kLinkReadingApp1,
                                               settings::kLinkReadingApp2, settings::kLinkReadingApp3,
                                               settings::kLinkReadingApp4, settings::kLinkReadingApp5};
  // Opens the links directly, without a screen, so a bad value in the settings fails here under
  // its own address.
  for (const char* link : settingsLinks) EXPECT_TRUE(browser::open(link, "_blank")) << link;
  EXPECT_EQ(world.services.browser.takeOpened().size(), settingsLinks.size());
}

}  // namespace
}  // namespace gn::content
