/*
 * Builds the clip behind the "more" button: a closed state that shows only the button, then
 * full-stage pages that each stand on a frame of their own. The layout passed in supplies the
 * class name, the link addresses and the choice of reading apps. From it makeSpec describes each
 * part with its frames, place, drawing and spoken name, and specOf keeps that description for
 * later screens of the same layout. The constructor then attaches taps frame by frame, finding the
 * parts by the names makeSpec gave them, so both must agree on names and frames. Places and words
 * are looked up when asked for, so they follow the stage's shape and the section's language.
 */
#include "sections/more_screen.h"

#include <map>
#include <memory>
#include <string>

#include "browser/browser.h"
#include "common/screen_layout.h"
#include "common/section_shown.h"
#include "display/clip_registry.h"
#include "sections/more_screen_drawing.h"
#include "sections/section_look.h"
#include "sections/section_words.h"

namespace gn::content {
namespace {

// No control stands in the banner strip.
struct MorePlaces {
  // Shared by the three pages, so it has to stay clear of both sets of tiles below.
  Rect closeButton;
  // By index: 0 btn_pro, 1 btn_vot, 2 btn_guit, 3 btn_lec.
  std::array<Rect, 4> moreTiles;
  // Used by the guitar page and the reading page alike; tile i belongs to the button named btn_
  // followed by i + 1.
  std::array<Rect, 3> appTiles;
};

// Upright, for example, the four tiles are 160 high and start 176 apart, which leaves gaps of 16;
// the last ends at 708 + 160 = 868, well above the button at 1060.
constexpr std::array<MorePlaces, 3> kMorePlaces{{
    {{1040, 112, 176, 64},
     {{{120, 230, 500, 170}, {660, 230, 500, 170}, {120, 440, 500, 170}, {660, 440, 500, 170}}},
     {{{240, 220, 800, 120}, {240, 370, 800, 120}, {240, 520, 800, 120}}}},
    // A phone held sideways, 1170 × 540.
    {{960, 96, 176, 64},
     {{{70, 180, 500, 150}, {600, 180, 500, 150}, {70, 344, 500, 150}, {600, 344, 500, 150}}},
     {{{185, 176, 800, 100}, {185, 290, 800, 100}, {185, 404, 800, 100}}}},
    // A phone held upright, 540 × 1170: the tiles one under another, the button under them.
    {{170, 1060, 200, 72},
     {{{24, 180, 492, 160}, {24, 356, 492, 160}, {24, 532, 492, 160}, {24, 708, 492, 160}}},
     {{{24, 180, 492, 140}, {24, 336, 492, 140}, {24, 492, 492, 140}}}},
}};

const MorePlaces& places() { return forShape(kMorePlaces); }
Rect closePlace() { return places().closeButton; }
// Gives a function instead of a Rect, so the place is looked up anew at each call and a turned
// phone gets its own row. The index is not checked: it must be below 4 here and below 3 in
// appPlace.
std::function<Rect()> tilePlace(std::size_t i) {
  return [i] { return places().moreTiles[i]; };
}
std::function<Rect()> appPlace(std::size_t i) {
  return [i] { return places().appTiles[i]; };
}

using WordsPick = std::string_view (*)(const SectionWords&, int app);

// A tile whose words come from the section the screen stands in.
Artwork tileArt(WordsPick title, WordsPick subtitle, Color fill, int app = 0) {
  // The picks are captured by value because the drawing function outlives this call.
  return [title, subtitle, fill, app](Canvas& canvas, const DisplayObject& self) {
    const SectionWords& words = sectionWords(artworkLanguage(self));
    // A null subtitle draws as an empty one; a null title would be called, so each tile needs a
    // title.
    look::drawTile(canvas, self.hitArea(), title(words, app), subtitle ? subtitle(words, app) : "", fill);
  };
}

// A control named by the words it shows, in the section's language.
SpokenName wordsName(WordsPick title, int app = 0) {
  return [title, app](const DisplayObject& self, std::size_t) {
    return SpokenControl{.name = std::string(title(sectionWords(artworkLanguage(self)), app))};
  };
}

// The close button of the More page and the back button of the two apps pages: one name,
// a separate part on each page.
PartSpec closeButton(int page) {
  // Only the word differs here. Where the button leads is set in the constructor: from the More
  // page to the closed frame, from an apps page back to the More page.
  const bool closes = page == MoreScreen::kMorePageFrame;
  const WordsPick word = closes ? WordsPick([](const SectionWords& w, int) { return w.close; })
                                : WordsPick([](const SectionWords& w, int) { return w.back; });
  return look::backControl(
      look::named(look::pageButton("btn_cerrar_mas", page, std::function<Rect()>(closePlace),
                                   [word](Canvas& canvas, const DisplayObject& self) {
                                     const SectionWords& words = sectionWords(artworkLanguage(self));
                                     look::drawNavButton(canvas, self.hitArea(), word(words, 0), false);
                                   }),
                  wordsName(word)));
}

ClipSpec makeSpec(const MoreScreenLayout& links) {
  const auto storeHint = [](const SectionWords& w, int) { return w.storeHint; };
  // The last page's frame number is also the frame count, so a page added after it must raise this
  // and the ground's lastFrame.
  ClipSpec spec{.className = std::string(links.className),
                .totalFrames = MoreScreen::kReadingAppsFrame,
                .parts = {},
                .art = {}};
  spec.parts.push_back(
      {.kind = PartKind::Clip,
       .name = "btn_mas",
       .firstFrame = MoreScreen::kClosedFrame,
       .lastFrame = MoreScreen::kClosedFrame,
       .place = layout::section().moreButton,
       .placesNow = [] { return std::vector<Rect>{layout::section().moreButton}; },
       .art = tileArt([](const SectionWords& w, int) { return w.more; }, nullptr, look::kMoreTile),
       .spoken = wordsName([](const SectionWords& w, int) { return w.more; })});
  // The pages' ground takes the taps that miss their buttons, so nothing below reacts.
  spec.parts.push_back({.kind = PartKind::Clip,
                        .name = "more_page",
                        .firstFrame = MoreScreen::kMorePageFrame,
                        .lastFrame = MoreScreen::kReadingAppsFrame,
                        .place = layout::fullScreen(),
                        .placesNow = [] { return std::vector<Rect>{layout::fullScreen()}; },
                        .art =
                            [](Canvas& canvas, const DisplayObject& self) {
                              // The ground is one part spanning all the pages, so the page to
                              // paint is read from the parent's current frame.
                              const Clip* screen = self.parent();
                              if (screen == nullptr) return;
                              drawMorePageBackdrop(canvas, screen->currentFrame(), artworkLanguage(self));
                            },
                        .backdrop = true});

  const int more = MoreScreen::kMorePageFrame;
  const WordsPick pro = [](const SectionWords& w, int) { return w.proEdition; };
  const WordsPick rate = [](const SectionWords& w, int) { return w.rateApp; };
  const WordsPick guitar = [](const SectionWords& w, int) { return w.guitarApps; };
  const WordsPick reading = [](const SectionWords& w, int) { return w.readingApps; };
  spec.parts.push_back(
      look::named(look::pageButton("btn_pro", more, tilePlace(0), tileArt(pro, storeHint, look::kLinkTile)),
                  wordsName(pro)));
  spec.parts.push_back(
      look::named(look::pageButton("btn_vot", more, tilePlace(1), tileArt(rate, storeHint, look::kLinkTile)),
                  wordsName(rate)));
  // This tile and the next lead to another page, not to a store, so they carry no store hint.
  spec.parts.push_back(
      look::named(look::pageButton("btn_guit", more, tilePlace(2), tileArt(guitar, nullptr, look::kMoreTile)),
                  wordsName(guitar)));
  spec.parts.push_back(
      look::named(look::pageButton("btn_lec", more, tilePlace(3), tileArt(reading, nullptr, look::kMoreTile)),
                  wordsName(reading)));
  spec.parts.push_back(closeButton(more));

  // Both apps pages reuse these names; the frame given to pageButton tells the parts apart.
  constexpr std::array<const char*, 3> kAppButtons{"btn_1", "btn_2", "btn_3"};
  // App numbers count from 1: app 1 reads name 0. A 0 would index far outside the names.
  const WordsPick guitarApp = [](const SectionWords& w, int app) {
    return w.guitarAppNames[static_cast<std::size_t>(app - 1)];
  };
  for (std::size_t i = 0; i < kAppButtons.size(); ++i) {
    // Tile i shows name i while its tap opens links.guitarApps[i], so the names and the addresses
    // must be in the same order.
    const int app = static_cast<int>(i) + 1;
    spec.parts.push_back(
        look::named(look::pageButton(kAppButtons[i], MoreScreen::kGuitarAppsFrame, appPlace(i),
                                     tileArt(guitarApp, storeHint, look::kLinkTile, app)),
                    wordsName(guitarApp, app)));
  }
  spec.parts.push_back(closeButton(MoreScreen::kGuitarAppsFrame));
  const WordsPick readingApp = [](const SectionWords& w, int app) {
    return w.readingAppNames[static_cast<std::size_t>(app - 1)];
  };
  for (std::size_t i = 0; i < kAppButtons.size(); ++i) {
    // Here the layout picks the app for each place: with app 3 in the first entry, btn_1 shows
    // name index 2 and opens that same entry's address.
    const int app = links.readingApps[i].app;
    spec.parts.push_back(
        look::named(look::pageButton(kAppButtons[i], MoreScreen::kReadingAppsFrame, appPlace(i),
                                     tileArt(readingApp, storeHint, look::kLinkTile, app)),
                    wordsName(readingApp, app)));
  }
  spec.parts.push_back(closeButton(MoreScreen::kReadingAppsFrame));
  return spec;
}

// One spec per layout, built on first use and kept for the program's life.
const ClipSpec& specOf(const MoreScreenLayout& links) {
  // Keyed by the layout's address, not its contents, so a layout must stay where it is for as long
  // as the program uses it.
  static std::map<const MoreScreenLayout*, std::unique_ptr<ClipSpec>> specs;
  std::unique_ptr<ClipSpec>& spec = specs[&links];
  if (!spec) spec = std::make_unique<ClipSpec>(makeSpec(links));
  return *spec;
}

struct Registration {
  ClipClassSet classes;
  Registration() {
    for (const MoreScreenLayout* links : kMoreLayouts) {
      // Captures the pointer by value, since the loop variable is gone by the time a screen is
      // created.
      classes.add(std::string(links->className), [links] { return Clip::create<MoreScreen>(*links); });
    }
  }
};
const Registration registration;

}  // namespace

// The frame actions below keep a reference to the layout itself, which must therefore outlive the
// screen.
MoreScreen::MoreScreen(const MoreScreenLayout& links) : Clip(specOf(links)) {
  setScreenTitle([this] {
    const SectionWords& words = sectionWords(artworkLanguage(*this));
    switch (currentFrame()) {
      case kMorePageFrame:
        return std::string(words.more);
      case kGuitarAppsFrame:
        return std::string(words.guitarApps);
      case kReadingAppsFrame:
        return std::string(words.readingApps);
      default:
        return std::string();
    }
  });
  // Without this stop the clip could play on into the page frames; the other pages are reached
  // through goToPage, which stops on arrival.
  frameAction(kClosedFrame, [this] {
    stop();
    onPageTap("btn_mas", [this] { goToPage(kMorePageFrame); });
  });
  frameAction(kMorePageFrame, [this, &links] {
    onPageTap("btn_pro", [&links] { openLink(links.proEdition); });
    onPageTap("btn_vot", [&links] { openLink(links.rateApp); });
    onPageTap("btn_guit", [this] { goToPage(kGuitarAppsFrame); });
    onPageTap("btn_lec", [this] { goToPage(kReadingAppsFrame); });
    onPageTap("btn_cerrar_mas", [this] { goToPage(kClosedFrame); });
  });
  // The names repeat on the reading page, so taps are attached on entering each frame, when that
  // page's own parts are the ones to find.
  frameAction(kGuitarAppsFrame, [this, &links] {
    onPageTap("btn_1", [&links] { openLink(links.guitarApps[0]); });
    onPageTap("btn_2", [&links] { openLink(links.guitarApps[1]); });
    onPageTap("btn_3", [&links] { openLink(links.guitarApps[2]); });
    onPageTap("btn_cerrar_mas", [this] { goToPage(kMorePageFrame); });
  });
  frameAction(kReadingAppsFrame, [this, &links] {
    onPageTap("btn_1", [&links] { openLink(links.readingApps[0].address); });
    onPageTap("btn_2", [&links] { openLink(links.readingApps[1].address); });
    onPageTap("btn_3", [&links] { openLink(links.readingApps[2].address); });
    onPageTap("btn_cerrar_mas", [this] { goToPage(kMorePageFrame); });
  });
}

// A name that matches no part is skipped silently and leaves a button that does nothing, so the
// names used above must be spelled as in makeSpec.
void MoreScreen::onPageTap(const char* partName, std::function<void()> action) {
  if (DisplayObject* part = child(partName)) onTapWhileFrame(*part, {this, partName}, std::move(action));
}

void MoreScreen::goToPage(int frame) { gotoAndStop(frame); }

void MoreScreen::openLink(std::string_view address) {
  // A refused or failed address is written to the trace by the browser; the page stays.
  browser::open(address, "_blank");
}

}  // namespace gn::content
