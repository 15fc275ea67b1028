#pragma once
// The More screen: an opener, then a page of links (the paid edition, rating this app) and
// two pages of the maker's other apps, each opened in the system browser.

#include <functional>
#include <string_view>

#include "display/clip.h"
#include "sections/more_screen_table.h"

namespace gn::content {

class MoreScreen : public Clip {
 public:
  static constexpr int kClosedFrame = 1;
  static constexpr int kMorePageFrame = 2;
  static constexpr int kGuitarAppsFrame = 5;
  static constexpr int kReadingAppsFrame = 10;

  /// `layout` must outlive the screen (one of the constexpr layouts, or a test's static).
  explicit MoreScreen(const MoreScreenLayout& layout);

 private:
  /// Binds a tap on `partName` of the page shown now, for as long as the page is shown.
  void onPageTap(const char* partName, std::function<void()> action);
  void goToPage(int frame);
  static void openLink(std::string_view address);
};

}  // namespace gn::content
