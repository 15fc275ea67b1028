#include "ads/ad_overlays.h"

#include <array>
#include <memory>
#include <string_view>

#include "display/button.h"
#include "display/stage_shape.h"

namespace gn::ads {
namespace {

constexpr Color kInk{32, 33, 36};
constexpr Color kMuted{95, 99, 104};
constexpr Color kAccent{26, 115, 232};
constexpr Color kWhite{255, 255, 255};

struct PageLayout {
  Rect dialog;       ///< the card the page's texts stand on
  Rect closeButton;  ///< where its close button stands
  std::string_view closeLabel;
  std::string_view title;
  std::array<std::string_view, 5> lines;
};

/// The dialogs' cards, centred on the stage of whatever shape, and their lines: on a phone
/// held upright the cards narrower and the lines shorter.
struct DialogWords {
  Size consentSize, servicesSize;
  std::array<std::string_view, 5> consentLines, servicesLines;
};

constexpr DialogWords kWideDialogs{
    {640, 380},
    {600, 280},
    {"This app shows adverts to stay free.", "Our advertising partner asks for your consent",
     "to use data from this device to choose them.", "", ""},
    {"This device needs an update of Google Play services.", "Adverts may not show until then.", "", "", ""}};

constexpr std::array<DialogWords, 3> kDialogWords{{
    kWideDialogs,
    kWideDialogs,
    {{500, 420},
     {500, 340},
     {"This app shows adverts to stay", "free. Our advertising partner", "asks for your consent to use",
      "data from this device to", "choose them."},
     {"This device needs an update of", "Google Play services. Adverts", "may not show until then.", "", ""}},
}};

Rect centredOnStage(Size size) {
  const Size stage = stageSize();
  return {(stage.w - size.w) / 2, (stage.h - size.h) / 2, size.w, size.h};
}

/// The advert's card on each shape of stage: where its picture, its words and its button stand,
/// relative to the card, and its ✕ clear of the card's corner.
struct AdvertLayout {
  Rect card;
  Rect close;
  Rect picture;  ///< relative to the card
  Point words;   ///< the "Ad" badge's corner; the title and lines follow under it
  std::array<std::string_view, 6> lines;
  Rect shop;  ///< relative to the card
};

constexpr std::array<std::string_view, 6> kAdvertLines{
    "Strings, picks and straps for every guitarist.",
    "Your music shop, open seven days a week.",
    "Close this advert with \u2715 to go back to your lesson.",
    "",
    "",
    ""};

constexpr std::array<AdvertLayout, 3> kAdvertLayouts{{
    {{160, 110, 960, 500},
     {1196, 24, 60, 60},
     {40, 40, 220, 220},
     {290, 44},
     kAdvertLines,
     {290, 390, 260, 64}},
    // A phone held sideways, 1170 × 540: the card lower, the ✕ beside its corner.
    {{105, 60, 960, 420},
     {1090, 12, 64, 64},
     {40, 40, 220, 220},
     {290, 44},
     kAdvertLines,
     {290, 316, 260, 64}},
    // A phone held upright, 540 × 1170: the picture above the words, the lines shorter.
    {{20, 110, 500, 960},
     {460, 20, 64, 64},
     {140, 40, 220, 220},
     {32, 300},
     {"Strings, picks and straps", "for every guitarist.", "Your music shop, open", "seven days a week.",
      "Close this advert with \u2715", "to go back to your lesson."},
     {120, 840, 260, 64}},
}};

const AdvertLayout& advertLayout() { return forShape(kAdvertLayouts); }

PageLayout layoutOf(ModalPage::Kind kind) {
  switch (kind) {
    case ModalPage::Kind::Interstitial:
      return {advertLayout().card, advertLayout().close, "\u2715", "Sample advert", {}};
    case ModalPage::Kind::ConsentForm: {
      const DialogWords& words = forShape(kDialogWords);
      const Rect dialog = centredOnStage(words.consentSize);
      return {dialog,
              {dialog.x + dialog.w / 2 - 120, dialog.y + dialog.h - 84, 240, 60},
              "Continue",
              "Your privacy",
              words.consentLines};
    }
    case ModalPage::Kind::ServicesDialog: {
      const DialogWords& words = forShape(kDialogWords);
      const Rect dialog = centredOnStage(words.servicesSize);
      return {dialog,
              {dialog.x + dialog.w / 2 - 80, dialog.y + dialog.h - 80, 160, 56},
              "OK",
              "Google Play services",
              words.servicesLines};
    }
  }
  return {};
}

const ClipSpec& pageSpec() {
  // Static, so that it outlives the pages built from it. It lists no parts, because the
  // constructor adds the close button itself.
  static const ClipSpec spec{"AdvertPage", 1, {}, {}};
  return spec;
}

}  // namespace

void BannerStrip::setAdvert(bool hasAdvert, Rect area) {
  hasAdvert_ = hasAdvert;
  area_ = area;
  placedFor_ = stageShapeRevision();
  updateHitArea();
}

void BannerStrip::followShape() {
  if (!place_ || placedFor_ == stageShapeRevision()) return;
  placedFor_ = stageShapeRevision();
  area_ = place_();
  updateHitArea();
}

DisplayObject* BannerStrip::hitTest(Point local) {
  followShape();
  return DisplayObject::hitTest(local);
}

// Being covered leaves the advert and its area as they are, so uncovering the strip brings both
// back without another setAdvert.
void BannerStrip::setCovered(bool covered) {
  covered_ = covered;
  updateHitArea();
}

void BannerStrip::updateHitArea() {
  // A banner takes taps only where its advert shows; an empty one lets them through.
  setHitArea(hasAdvert_ && !covered_ ? area_ : Rect{});
}

void BannerStrip::onDraw(Canvas& canvas) {
  followShape();
  DisplayObject::onDraw(canvas);
  if (!hasAdvert_ || covered_) return;
  const Rect r = area_;
  canvas.fillRect(r, {248, 249, 250});
  canvas.strokeRect(r, {218, 220, 224});
  canvas.fillRoundedRect({r.x + 8, r.y + 8, 48, 28}, 4, {251, 188, 4});
  canvas.textInBox("Ad", {r.x + 8, r.y + 8, 48, 28}, {20, kInk, Font::SansBold, Align::Center});
  // A narrow banner (a phone held upright) keeps the shop's name, a shorter line and its
  // button, without the shop's picture.
  const bool narrow = r.w < 600;
  if (!narrow) {
    canvas.fillRoundedRect({r.x + 64, r.y + 10, 60, 60}, 10, {52, 168, 83});
    canvas.textInBox("\u266A", {r.x + 64, r.y + 10, 60, 60}, {34, kWhite, Font::Serif, Align::Center});
  }
  const float wordsX = r.x + (narrow ? 66 : 140);
  canvas.text(narrow ? "Music Corner" : "Music Corner \u2013 strings and picks", {wordsX, r.y + 10},
              {22, kInk, Font::SansBold});
  canvas.text(narrow ? "Strings and picks" : "Free delivery on your first order", {wordsX, r.y + 44},
              {20, kMuted, Font::Sans});
  const Rect open =
      narrow ? Rect{r.x + r.w - 98, r.y + 18, 88, 44} : Rect{r.x + r.w - 150, r.y + 18, 130, 44};
  canvas.fillRoundedRect(open, 22, kAccent);
  canvas.textInBox("Open", open, {20, kWhite, Font::SansBold, Align::Center});
}

ModalPage::ModalPage(Kind kind, std::function<void()> close) : Clip(pageSpec()), kind_(kind) {
  setBackdrop(true);
  const PageLayout layout = layoutOf(kind);
  const Rect at = layout.closeButton;
  auto button = std::make_shared<Button>(std::string(layout.closeLabel), Rect{0, 0, at.w, at.h});
  button->setName("close");
  button->setBackControl(true);
  if (kind == Kind::Interstitial) {
    button->look() = {{60, 64, 67}, {200, 200, 200}, kWhite, 30, at.w / 2, false};
  } else {
    button->look() = {kAccent, kAccent, kWhite, 24, 12, false};
  }
  button->onTap({this, "close"}, std::move(close));
  // The advert's ✕ is said as what it does; the dialogs' buttons by their labels.
  if (kind == Kind::Interstitial) button->setSpokenName(spokenAs("Close"));
  setScreenTitle([title = std::string(layout.title)] { return title; });
  addChild(button);
  followShape();
}

DisplayObject* ModalPage::closeButton() const { return child("close"); }

void ModalPage::followShape() {
  if (placedForRevision_ == stageShapeRevision()) return;
  placedForRevision_ = stageShapeRevision();
  setHitArea(stageRect());  // the page takes every tap while it shows
  const Rect at = layoutOf(kind_).closeButton;
  if (DisplayObject* button = closeButton()) {
    button->setPosition({at.x, at.y});
    button->setHitArea({0, 0, at.w, at.h});
  }
  if (auto* button = dynamic_cast<Button*>(closeButton()); button != nullptr && kind_ == Kind::Interstitial) {
    button->look().cornerRadius = at.w / 2;  // the ✕ is round
  }
}

DisplayObject* ModalPage::hitTest(Point local) {
  followShape();
  return Clip::hitTest(local);
}

void ModalPage::onDraw(Canvas& canvas) {
  followShape();
  Clip::onDraw(canvas);
  const PageLayout layout = layoutOf(kind_);
  const Rect d = layout.dialog;
  if (kind_ == Kind::Interstitial) {
    const AdvertLayout& advert = advertLayout();
    const auto at = [&d](Rect r) { return Rect{d.x + r.x, d.y + r.y, r.w, r.h}; };
    canvas.fillRect(stageRect(), {24, 26, 32});
    canvas.fillRoundedRect(d, 24, {250, 247, 240});
    canvas.fillRoundedRect(at(advert.picture), 20, {217, 119, 6});
    canvas.textInBox("\u266B", at(advert.picture), {150, kWhite, Font::Serif, Align::Center});
    const Point words{d.x + advert.words.x, d.y + advert.words.y};
    canvas.fillRoundedRect({words.x, words.y, 48, 26}, 4, {251, 188, 4});
    canvas.textInBox("Ad", {words.x, words.y, 48, 26}, {17, kInk, Font::SansBold, Align::Center});
    canvas.text("Music Corner", {words.x, words.y + 46}, {44, kInk, Font::SansBold});
    float y = words.y + 126;
    for (std::string_view line : advert.lines) {
      if (line.empty()) continue;
      canvas.text(line, {words.x, y}, {22, kMuted, Font::Sans});
      y += 38;
    }
    const Rect shop = at(advert.shop);
    canvas.fillRoundedRect(shop, 32, kAccent);
    canvas.textInBox("Visit the shop", shop, {24, kWhite, Font::SansBold, Align::Center});
    return;
  }
  canvas.fillRect(stageRect(), {0, 0, 0, 140});
  canvas.fillRoundedRect(d, 16, kWhite);
  canvas.text(layout.title, {d.x + 40, d.y + 32}, {32, kInk, Font::SansBold});
  float y = d.y + 96;
  for (std::string_view line : layout.lines) {
    if (line.empty()) continue;
    canvas.text(line, {d.x + 40, y}, {22, kMuted, Font::Sans});
    y += 36;
  }
}

}  // namespace gn::ads
