#include "navigation/home_screen.h"

#include <array>
#include <string_view>

#include "common/screen_layout.h"

namespace gn::content::home {
namespace {

constexpr Color kBackground{245, 240, 230};
constexpr Color kInk{40, 34, 30};
constexpr Color kMuted{110, 100, 90};
constexpr Color kCard{255, 252, 246};
constexpr Color kCardEdge{196, 170, 140};
constexpr Color kWood{150, 96, 52};
constexpr Color kWhite{255, 255, 255};

// Everything stands below the banner strip.
constexpr float kTitleY = layout::kBannerStrip.h + 30;

struct TrackText {
  std::string_view name;
  std::string_view line;  ///< what the track teaches, in one line
};

constexpr std::array<TrackText, kTrackCount> kTrackText{{
    {"Staff and fretboard", "The notes on the staff and where they sit on the fretboard"},
    {"Staff, fretboard and tab", "The same notes, with the tablature beside the staff"},
}};

/// A short line under each language's name, in that language.
constexpr std::array<std::string_view, kLanguageCount> kLanguageTagline{{
    "Las notas en la guitarra",
    "The notes on the guitar",
    "Le note sulla chitarra",
    "Les notes sur la guitare",
    "As notas na guitarra",
}};

/// The language's two-letter code, for its badge.
constexpr std::array<std::string_view, kLanguageCount> kBadge{{"ES", "EN", "IT", "FR", "PT"}};

constexpr std::string_view kChooseLanguage =
    "Elige tu idioma \u00b7 Choose your language \u00b7 Scegli la lingua \u00b7 Choisis ta langue \u00b7 "
    "Escolha o idioma";

const TrackText& textOf(Track t) { return kTrackText[static_cast<std::size_t>(trackIndex(t))]; }

void drawPage(Canvas& canvas) { canvas.fillRect({0, 0, kStageWidth, kStageHeight}, kBackground); }

// A small staff with a note, and below it a tablature staff when the track has one.
void drawTrackPicture(Canvas& canvas, Rect box, Track track) {
  const float left = box.x + 40;
  const float right = box.x + box.w - 40;
  for (int i = 0; i < 5; ++i) {
    const float y = box.y + static_cast<float>(i) * 12;
    canvas.line({left, y}, {right, y}, kInk, 1.5F);
  }
  canvas.text("\U0001D11E", {left + 2, box.y - 24}, {78, kInk, Font::Serif});
  canvas.fillEllipse({box.x + box.w / 2 - 10, box.y + 18, 20, 14}, kInk);
  canvas.line({box.x + box.w / 2 + 9, box.y + 24}, {box.x + box.w / 2 + 9, box.y - 16}, kInk, 2);
  if (track == Track::Zoom) {
    // A piece of the neck with the note's place marked.
    const Rect neck{left, box.y + 74, right - left, 50};
    canvas.fillRect(neck, {120, 78, 44});
    for (int i = 1; i < 6; ++i) {
      const float x = neck.x + static_cast<float>(i) * neck.w / 6;
      canvas.line({x, neck.y}, {x, neck.y + neck.h}, {214, 214, 214}, 3);
    }
    for (int i = 0; i < 6; ++i) {
      const float y = neck.y + 4 + static_cast<float>(i) * (neck.h - 8) / 5;
      canvas.line({neck.x, y}, {neck.x + neck.w, y}, {236, 230, 214}, 1.0F + static_cast<float>(i) * 0.3F);
    }
    canvas.fillEllipse({neck.x + neck.w * 2.5F / 6 - 9, neck.y + neck.h / 2 - 9, 18, 18}, {230, 90, 60});
  } else {
    const float top = box.y + 74;
    for (int i = 0; i < 6; ++i) {
      const float y = top + static_cast<float>(i) * 9;
      canvas.line({left, y}, {right, y}, kMuted, 1);
    }
    canvas.text("TAB", {left + 6, top + 6}, {16, kInk, Font::SansBold});
    canvas.textInBox("5", {box.x + box.w / 2 - 10, top + 9, 20, 18},
                     {17, kInk, Font::SansBold, Align::Center});
  }
}

void drawCard(Canvas& canvas, Rect r) {
  canvas.fillRoundedRect({r.x + 4, r.y + 6, r.w, r.h}, 22, {220, 208, 190});
  canvas.fillRoundedRect(r, 22, kCardEdge);
  canvas.fillRoundedRect({r.x + 3, r.y + 3, r.w - 6, r.h - 6}, 20, kCard);
}

}  // namespace

Rect trackButtonPlace(Track track) {
  return {100 + static_cast<float>(trackIndex(track)) * 560, 250, 520, 340};
}

Rect languageButtonPlace(Language language) {
  return {70 + static_cast<float>(languageIndex(language)) * 232, 330, 212, 220};
}

Artwork trackButtonArt(Track track) {
  return [track](Canvas& canvas, const DisplayObject& button) {
    const Rect r = button.hitArea();
    drawCard(canvas, r);
    drawTrackPicture(canvas, {r.x, r.y + 70, r.w, 120}, track);
    canvas.text(textOf(track).name, {r.x + r.w / 2, r.y + 214}, {32, kInk, Font::SansBold, Align::Center});
    canvas.text(textOf(track).line, {r.x + r.w / 2, r.y + 262}, {17, kMuted, Font::Sans, Align::Center});
  };
}

Artwork languageButtonArt(Language language, Track /*track*/) {
  return [language](Canvas& canvas, const DisplayObject& button) {
    const Rect r = button.hitArea();
    drawCard(canvas, r);
    const Rect badge{r.x + r.w / 2 - 44, r.y + 26, 88, 88};
    canvas.fillEllipse(badge, kWood);
    canvas.textInBox(kBadge[static_cast<std::size_t>(languageIndex(language))], badge,
                     {34, kWhite, Font::SansBold, Align::Center});
    canvas.text(info(language).ownName, {r.x + r.w / 2, r.y + 130},
                {30, kInk, Font::SansBold, Align::Center});
    canvas.text(kLanguageTagline[static_cast<std::size_t>(languageIndex(language))],
                {r.x + r.w / 2, r.y + 176}, {15, kMuted, Font::Sans, Align::Center});
  };
}

void drawHome(Canvas& canvas) {
  drawPage(canvas);
  canvas.text("Guitar Notes", {kStageWidth / 2, kTitleY}, {60, kInk, Font::SansBold, Align::Center});
  canvas.text("Learn the name of every note on the fretboard. Pick a way to study:",
              {kStageWidth / 2, kTitleY + 82}, {24, kMuted, Font::Sans, Align::Center});
}

void drawPicker(Canvas& canvas, Track track) {
  drawPage(canvas);
  canvas.text(textOf(track).name, {kStageWidth / 2, kTitleY}, {48, kInk, Font::SansBold, Align::Center});
  canvas.text(textOf(track).line, {kStageWidth / 2, kTitleY + 66}, {22, kMuted, Font::Sans, Align::Center});
  canvas.text(kChooseLanguage, {kStageWidth / 2, kTitleY + 150}, {20, kInk, Font::Sans, Align::Center});
}

void drawSectionBackground(Canvas& canvas) { drawPage(canvas); }

}  // namespace gn::content::home
