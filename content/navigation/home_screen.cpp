#include "navigation/home_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/screen_layout.h"
#include "common/text_layout.h"
#include "display/stage_shape.h"
#include "music/fretboard.h"
#include "music/fretboard_drawing.h"
#include "music/staff_drawing.h"
#include "music/tab_drawing.h"

namespace gn::content::home {
namespace {

constexpr Color kBackground{245, 240, 230};
constexpr Color kInk{40, 34, 30};
constexpr Color kMuted{110, 100, 90};
constexpr Color kCard{255, 252, 246};
constexpr Color kCardEdge{196, 170, 140};
constexpr Color kWood{150, 96, 52};
constexpr Color kWhite{255, 255, 255};
constexpr Color kNeckWood{120, 78, 44};
constexpr Color kMarker{230, 90, 60};

// Everything stands below the banner strip; on a phone's stage the cards leave the "My
// progress" control's place free.
struct HomeLayout {
  float titleY, lineY;                       ///< the home's title and line
  float pickerTitleY, pickerLineY, chooseY;  ///< the picker's title, line and call
  Rect firstTrack;  ///< the first track's card; the second stands `trackStep` from it
  Point trackStep;
  Rect firstLanguage;  ///< the first language's card: the row's top and the cards' height
  float textWidth;     ///< the width the titles and lines are broken into (the wider stages' keep one line)
  bool languagesInColumn;  ///< the language cards one under another, as wide as the stage allows
};

constexpr std::array<HomeLayout, 3> kHomeLayouts{{
    {110, 192, 110, 176, 260, {100, 250, 520, 340}, {560, 0}, {70, 330, 212, 220}, 4000, false},
    // A phone held sideways, 1170 × 540.
    {86, 148, 86, 144, 192, {45, 184, 520, 344}, {560, 0}, {15, 226, 212, 220}, 4000, false},
    // A phone held upright, 540 × 1170: the cards one under another.
    {170, 250, 96, 216, 284, {30, 334, 480, 360}, {0, 390}, {30, 410, 480, 130}, 500, true},
}};

const HomeLayout& homeLayout() { return forShape(kHomeLayouts); }

struct TrackText {
  std::string_view name;
  std::string_view line;  ///< what the track teaches, in one line
};

constexpr std::array<TrackText, kTrackCount> kTrackText{{
    {"Staff and fretboard", "The notes on the staff and where they sit on the fretboard"},
    {"Staff, fretboard and tab", "The same notes, with their tablature under the staff"},
}};

/// The language's badge: its ISO code in capitals, "ES".
std::string badgeText(Language language) {
  std::string code(info(language).isoCode);
  for (char& c : code) c = static_cast<char>(c - 'a' + 'A');
  return code;
}

/// The pickers' title in every language: "Elige tu idioma · Choose your language · …".
std::string chooseLanguageLine() {
  std::string line;
  for (const LanguageInfo& l : kLanguageInfo) {
    if (!line.empty()) line += " \u00b7 ";
    line += l.chooseLanguage;
  }
  return line;
}

const TrackText& textOf(Track t) { return kTrackText[static_cast<std::size_t>(trackIndex(t))]; }

void drawPage(Canvas& canvas) { canvas.fillRect(stageRect(), kBackground); }

// The note both cards teach: G on the staff's second line, as written for guitar, stopped
// on the D string at the fifth fret.
constexpr music::NoteName kCardNote = music::noteName("G4");
constexpr music::FretPlace kCardPlace{4, 5};
static_assert(music::pitchAt(kCardPlace) == music::writtenPitch(kCardNote));

constexpr int kCardFrets = 5;  // the neck from the nut to the fifth fret

// A piece of the neck, high E string on top as the tablature reads, the card's place marked.
music::FretboardGeometry cardNeck(Rect neck) {
  return music::FretboardGeometry::asSet(neck, {1, kCardFrets});
}

void drawNeckPiece(Canvas& canvas, Rect neck) {
  const music::FretboardGeometry g = cardNeck(neck);
  canvas.fillRect(neck, kNeckWood);
  for (const int fret : {3, 5}) {
    const float cx = g.columnCentreX(fret);
    canvas.fillEllipse({cx - 4, neck.y + neck.h / 2 - 4, 8, 8}, {236, 230, 214, 110});
  }
  const float nutX = g.wireX(0);
  canvas.line({nutX, neck.y}, {nutX, neck.y + neck.h}, {240, 235, 220}, 5);
  for (int fret = 1; fret <= kCardFrets; ++fret) {
    const float x = g.wireX(fret);
    canvas.line({x, neck.y}, {x, neck.y + neck.h}, {214, 214, 214}, 2.5F);
  }
  for (int string = 1; string <= music::kStringCount; ++string) {
    const float y = g.stringY(string);
    canvas.line({neck.x, y}, {neck.x + neck.w, y}, {236, 230, 214}, 0.8F + static_cast<float>(string) * 0.3F);
  }
  const float cx = g.columnCentreX(kCardPlace.fret);
  const float cy = g.stringY(kCardPlace.string);
  canvas.fillEllipse({cx - 8, cy - 8, 16, 16}, kMarker);
}

// The note on a small staff and its place on a piece of the neck; the tab track writes the
// same place in tablature under them.
void drawTrackPicture(Canvas& canvas, Rect box, Track track) {
  // Without the tablature the picture stands lower, in the middle of its box.
  const bool withTab = track == Track::ZoomTab;
  const float top = withTab ? box.y - 8 : box.y + 20;
  const float left = box.x + 40;
  const float width = box.w - 80;
  // With the tablature the staff and the neck are drawn smaller, so that the tab keeps the
  // 18 px between its lines that every tablature of the app has.
  const music::StaffGeometry staff{.left = left,
                                   .width = width,
                                   .bottomLineY = top + (withTab ? 44.0F : 52.0F),
                                   .spacing = withTab ? 11.0F : 13.0F};
  music::drawTrebleStaff(canvas, staff, kInk);
  const Rect neck{left + 70, top + (withTab ? 56.0F : 70.0F), width - 140, withTab ? 36.0F : 40.0F};
  drawNeckPiece(canvas, neck);
  // Note, place and tab number stand in one column, so they read as one note.
  const float noteX = cardNeck(neck).columnCentreX(kCardPlace.fret);
  music::drawNote(canvas, staff, kCardNote, noteX, kInk);
  if (!withTab) {
    // The fret of the marked place, under the neck.
    canvas.text(std::to_string(kCardPlace.fret), {noteX, neck.y + neck.h + 4},
                {look::kSmallestText, kMuted, Font::SansBold, Align::Center});
  } else {
    const music::TabGeometry tab{.left = left, .width = width, .topLineY = top + 104, .spacing = 18};
    music::drawTabStaff(canvas, tab, kMuted, kInk, kCard);
    music::drawTabFret(canvas, tab, kCardPlace, noteX, kInk, kCard);
  }
}

void drawCard(Canvas& canvas, Rect r) {
  canvas.fillRoundedRect({r.x + 4, r.y + 6, r.w, r.h}, 22, {220, 208, 190});
  canvas.fillRoundedRect(r, 22, kCardEdge);
  canvas.fillRoundedRect({r.x + 3, r.y + 3, r.w - 6, r.h - 6}, 20, kCard);
}

}  // namespace

Rect trackButtonPlace(Track track) {
  Rect r = homeLayout().firstTrack;
  r.x += static_cast<float>(trackIndex(track)) * homeLayout().trackStep.x;
  r.y += static_cast<float>(trackIndex(track)) * homeLayout().trackStep.y;
  return r;
}

Rect languageButtonPlace(Language language) {
  const Rect first = homeLayout().firstLanguage;
  if (homeLayout().languagesInColumn) {
    // One column of cards, 16 px apart.
    constexpr float kColumnGap = 16;
    return {first.x, first.y + static_cast<float>(languageIndex(language)) * (first.h + kColumnGap), first.w,
            first.h};
  }
  // One row of cards, 20 px apart, centred; as wide as 212 px or as the row leaves room for.
  constexpr float kGap = 20;
  constexpr float kCount = kLanguageCount;
  const float stageWidth = stageSize().w;
  const float width = std::min(212.0F, (stageWidth - 80 - (kCount - 1) * kGap) / kCount);
  const float left = (stageWidth - (kCount * width + (kCount - 1) * kGap)) / 2;
  return {left + static_cast<float>(languageIndex(language)) * (width + kGap), first.y, width, first.h};
}

std::string_view trackName(Track track) { return textOf(track).name; }

Artwork trackButtonArt(Track track) {
  return [track](Canvas& canvas, const DisplayObject& button) {
    const Rect r = button.hitArea();
    drawCard(canvas, r);
    // The picture takes what the words under it leave of the card.
    drawTrackPicture(canvas, {r.x, r.y + 44 - (340 - r.h) / 4, r.w, r.h - 160}, track);
    canvas.text(textOf(track).name, {r.x + r.w / 2, r.y + r.h - 104},
                {32, kInk, Font::SansBold, Align::Center});
    look::drawWrapped(canvas, textOf(track).line, {r.x + 24, r.y + r.h - 66, r.w - 48, 0},
                      {look::kSmallestText, kMuted, Font::Sans, Align::Center}, 25);
  };
}

Artwork languageButtonArt(Language language, Track /*track*/) {
  return [language](Canvas& canvas, const DisplayObject& button) {
    const Rect r = button.hitArea();
    drawCard(canvas, r);
    if (r.w > 2 * r.h) {
      // A wide, low card: the badge on the left, the name and the line beside it.
      const Rect badge{r.x + 24, r.y + (r.h - 88) / 2, 88, 88};
      canvas.fillEllipse(badge, kWood);
      canvas.textInBox(badgeText(language), badge, {34, kWhite, Font::SansBold, Align::Center});
      const float left = badge.x + badge.w + 24;
      canvas.text(info(language).ownName, {left, r.y + 20}, {30, kInk, Font::SansBold, Align::Left});
      look::drawWrapped(canvas, info(language).tagline, {left, r.y + 62, r.x + r.w - 20 - left, 0},
                        {look::kSmallestText, kMuted, Font::Sans, Align::Left}, 25);
      return;
    }
    const Rect badge{r.x + r.w / 2 - 44, r.y + 26, 88, 88};
    canvas.fillEllipse(badge, kWood);
    canvas.textInBox(badgeText(language), badge, {34, kWhite, Font::SansBold, Align::Center});
    canvas.text(info(language).ownName, {r.x + r.w / 2, r.y + 122},
                {30, kInk, Font::SansBold, Align::Center});
    look::drawWrapped(canvas, info(language).tagline, {r.x + 12, r.y + 160, r.w - 24, 0},
                      {look::kSmallestText, kMuted, Font::Sans, Align::Center}, 25);
  };
}

void drawHome(Canvas& canvas) {
  drawPage(canvas);
  const float middle = stageSize().w / 2;
  const HomeLayout& l = homeLayout();
  canvas.text("Guitar Notes", {middle, l.titleY}, {60, kInk, Font::SansBold, Align::Center});
  look::drawWrapped(canvas, "Learn the name of every note on the fretboard. Pick a way to study:",
                    {middle - l.textWidth / 2, l.lineY, l.textWidth, 0},
                    {24, kMuted, Font::Sans, Align::Center}, 32);
}

void drawPicker(Canvas& canvas, Track track) {
  drawPage(canvas);
  const float middle = stageSize().w / 2;
  const HomeLayout& l = homeLayout();
  const float left = middle - l.textWidth / 2;
  look::drawWrapped(canvas, textOf(track).name, {left, l.pickerTitleY, l.textWidth, 0},
                    {48, kInk, Font::SansBold, Align::Center}, 58);
  look::drawWrapped(canvas, textOf(track).line, {left, l.pickerLineY, l.textWidth, 0},
                    {22, kMuted, Font::Sans, Align::Center}, 28);
  look::drawWrapped(canvas, chooseLanguageLine(), {left, l.chooseY, l.textWidth, 0},
                    {20, kInk, Font::Sans, Align::Center}, 26);
}

void drawSectionBackground(Canvas& canvas) { drawPage(canvas); }

}  // namespace gn::content::home
