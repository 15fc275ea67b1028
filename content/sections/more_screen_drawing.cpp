#include "sections/more_screen_drawing.h"

#include "common/screen_layout.h"
#include "sections/more_screen.h"
#include "sections/section_look.h"
#include "sections/section_words.h"

namespace gn::content {

void drawMorePageBackdrop(Canvas& canvas, int page, Language language) {
  const SectionWords& words = sectionWords(language);
  canvas.fillRect(layout::fullScreen(), look::kScreenBackground);
  look::drawCard(canvas, {40, layout::kBannerStrip.h + 12, 1200, 720 - layout::kBannerStrip.h - 28});
  const std::string_view title = page == MoreScreen::kGuitarAppsFrame    ? words.guitarApps
                                 : page == MoreScreen::kReadingAppsFrame ? words.readingApps
                                                                         : words.more;
  canvas.text(title, {80, layout::kBannerStrip.h + 36},
              {.size = 36, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Left});
}

}  // namespace gn::content
