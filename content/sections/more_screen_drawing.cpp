/*
 * Paints the ground of a More page from back to front: the screen fill, then the card, then the
 * title on top.
 */
#include "sections/more_screen_drawing.h"

#include "common/screen_layout.h"
#include "sections/more_screen.h"
#include "sections/section_look.h"
#include "sections/section_words.h"

namespace gn::content {

void drawMorePageBackdrop(Canvas& canvas, int page, Language language) {
  const SectionWords& words = sectionWords(language);
  canvas.fillRect(layout::fullScreen(), look::kScreenBackground);
  const Rect card = layout::section().pageCard;
  look::drawCard(canvas, card);
  // Frame 5 takes the guitar title and frame 10 the reading title; any other value, 2 included,
  // falls through to the general one.
  const std::string_view title = page == MoreScreen::kGuitarAppsFrame    ? words.guitarApps
                                 : page == MoreScreen::kReadingAppsFrame ? words.readingApps
                                                                         : words.more;
  canvas.text(title, {card.x + 40, card.y + 24},
              {.size = 36, .color = look::kTitleInk, .font = Font::SansBold, .align = Align::Left});
}

}  // namespace gn::content
