#pragma once
// The two link layouts of the More screen. They differ only on the reading-apps page; the
// addresses are build settings.

#include <array>
#include <string_view>

#include "build_settings.h"

namespace gn::content {

/// A reading app's store page and which of the maker's five reading apps it is (1 to 5),
/// for its name on the page.
struct ReadingAppLink {
  int app;
  std::string_view address;
};

struct MoreScreenLayout {
  std::string_view className;
  std::string_view proEdition;
  std::string_view rateApp;
  std::array<std::string_view, 3> guitarApps;  ///< btn_1 to btn_3 of the guitar-apps page
  std::array<ReadingAppLink, 3> readingApps;   ///< btn_1 to btn_3 of the reading-apps page
};

inline constexpr MoreScreenLayout kFirstMoreLayout{
    "CLIPMASCOSASESP_81",
    settings::kLinkProEdition,
    settings::kLinkRateApp,
    {settings::kLinkGuitarApp1, settings::kLinkGuitarApp2, settings::kLinkGuitarApp3},
    {{{1, settings::kLinkReadingApp1}, {2, settings::kLinkReadingApp2}, {3, settings::kLinkReadingApp3}}},
};

inline constexpr MoreScreenLayout kSecondMoreLayout{
    "CLIPMASCOSASFRAN_196",
    settings::kLinkProEdition,
    settings::kLinkRateApp,
    {settings::kLinkGuitarApp1, settings::kLinkGuitarApp2, settings::kLinkGuitarApp3},
    {{{4, settings::kLinkReadingApp4}, {3, settings::kLinkReadingApp3}, {5, settings::kLinkReadingApp5}}},
};

inline constexpr std::array<const MoreScreenLayout*, 2> kMoreLayouts{&kFirstMoreLayout, &kSecondMoreLayout};

}  // namespace gn::content
