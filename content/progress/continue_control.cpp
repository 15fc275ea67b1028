#include "progress/continue_control.h"

#include <array>
#include <optional>
#include <string>

#include "common/section_numbering.h"
#include "display/stage_shape.h"
#include "progress/progress_screen.h"
#include "progress/progress_words.h"
#include "store/progress.h"

namespace gn::content::progress_screen {
namespace {

constexpr Color kControl{48, 48, 56};
constexpr Color kControlInk{230, 230, 235};

constexpr std::array<std::string_view, kTrackCount> kTrackWords{"zoom", "zoom_tab"};

// The section the store remembers, if it names one of ours.
std::optional<Section> remembered() {
  const auto last = progress::lastSection();
  if (!last) return std::nullopt;
  std::optional<Section> section;
  for (const Track track : kTracks) {
    if (kTrackWords[static_cast<std::size_t>(trackIndex(track))] != last->first) continue;
    for (const Language language : kLanguages) {
      if (info(language).isoCode == last->second) section = Section{language, track};
    }
  }
  return section;
}

}  // namespace

ContinueControl::ContinueControl(std::weak_ptr<Clip> root, std::weak_ptr<ProgressScreen> screen)
    : Button("", {}), root_(std::move(root)), screen_(std::move(screen)) {
  setName("continue");
  follow();
}

Rect continuePlace() {
  // On a phone's stage the foot of the home screen is taken by the tracks' cards: the
  // control stands under the shell's controls, across from "My progress" held sideways,
  // across the stage held upright (My progress is at the foot there).
  constexpr std::array<Rect, 3> kPlaces{{kContinueControl, {12, 86, 330, 61}, {12, 88, 516, 64}}};
  return forShape(kPlaces);
}

void ContinueControl::follow() {
  const Rect place = continuePlace();
  setPosition({place.x, place.y});
  setHitArea({0, 0, place.w, place.h});
}

bool ContinueControl::shows() const {
  const auto root = root_.lock();
  const auto screen = screen_.lock();
  if (!root || root->removed() || !screen || screen->isOpen()) return false;
  return root->currentFrame() == kHomeFrame && remembered().has_value();
}

void ContinueControl::resume() {
  const auto root = root_.lock();
  const auto section = remembered();
  // The same frame the section's picker button leads to.
  if (root && section && shows()) root->gotoAndStop(sectionBase(section->language, section->track));
}

DisplayObject* ContinueControl::hitTest(Point local) {
  follow();
  return shows() ? Button::hitTest(local) : nullptr;
}

void ContinueControl::onDraw(Canvas& canvas) {
  follow();
  if (!shows()) return;  // first: off the home screen it asks the store nothing
  const auto section = remembered();
  if (!section) return;
  // In the language the learner left off in: "Continua · Italiano · TAB".
  std::string label = std::string(progressWords(section->language).resume) + "  \u00B7  " +
                      std::string(info(section->language).ownName);
  if (section->track == Track::ZoomTab) label += "  \u00B7  TAB";
  const Rect r = hitArea();
  canvas.fillRoundedRect(r, 28, kControl);
  // A chevron pointing on, drawn with lines so that it needs no glyph.
  canvas.line({r.w - 44, r.h / 2 - 10}, {r.w - 32, r.h / 2}, kControlInk, 4);
  canvas.line({r.w - 32, r.h / 2}, {r.w - 44, r.h / 2 + 10}, kControlInk, 4);
  TextStyle style{.size = 24, .color = kControlInk, .font = Font::SansBold, .align = Align::Left};
  while (style.size > 20 && canvas.measureText(label, style).w > r.w - 84) style.size -= 1;
  canvas.textInBox(label, {28, 0, r.w - 84, r.h}, style);
}

void rememberFrame(int frame) {
  const auto section = sectionOfFrame(frame);
  if (!section || !progress::keeping()) return;
  progress::rememberSection(kTrackWords[static_cast<std::size_t>(trackIndex(section->track))],
                            info(section->language).isoCode);
}

}  // namespace gn::content::progress_screen
