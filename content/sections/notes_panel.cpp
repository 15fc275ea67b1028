/*
 * Builds the two clip families behind the note sheets: a panel with a button on its first frame
 * and the sheets on its last, and the pages clip itself, where the frame number is the page
 * number. Specs come from the rows of kNotesPanelClasses, and the panel's part refers to its pages
 * clip by the class name registered here. Opening and closing move two things in step: the root,
 * to a frame counted from the section's base, and the panel, to its open or closed frame. The
 * scroll position is kept in the pages clip, where the artwork reads it at each drawing.
 */
#include "sections/notes_panel.h"

#include <algorithm>
#include <memory>

#include "common/screen_layout.h"
#include "display/clip_registry.h"
#include "display/stage.h"
#include "sections/note_sheet_drawing.h"
#include "sections/section_look.h"
#include "sections/section_words.h"

namespace gn::content {
namespace {

Rect backPlace() { return sheetLayout().backPlace; }
Rect forwardPlace() { return sheetLayout().forwardPlace; }

// Works by pointer distance, so `row` must be a reference into kNotesPanelClasses itself, not a
// copy of a row; the third row gives 2.
std::size_t rowIndex(const NotesPanelClass& row) {
  return static_cast<std::size_t>(&row - kNotesPanelClasses.data());
}

// `closes` is tested before `forward` and changes only the label; the filled or outlined look
// follows `forward` alone.
Artwork navButtonArt(Language language, bool forward, bool closes) {
  return [language, forward, closes](Canvas& canvas, const DisplayObject& self) {
    const SectionWords& words = sectionWords(language);
    const std::string_view label = closes ? words.close : forward ? words.next : words.previous;
    look::drawNavButton(canvas, self.hitArea(), label, forward);
  };
}

// A page's button back (the first page's closes the sheets; Esc taps it) or forward.
PartSpec navButton(const char* name, int page, Language language, bool forward, bool closes) {
  const SectionWords& words = sectionWords(language);
  // The spoken name is chosen by the same test as the drawn label in navButtonArt, so the two must
  // be changed together.
  PartSpec part =
      look::named(look::pageButton(name, page, std::function<Rect()>(forward ? forwardPlace : backPlace),
                                   navButtonArt(language, forward, closes)),
                  spokenAs(std::string(closes    ? words.close
                                       : forward ? words.next
                                                 : words.previous)));
  return forward ? part : look::backControl(std::move(part));
}

// The two parts share no frame: going from frame 1 to frame 5 swaps the button for the pages, and
// the frames between hold neither.
ClipSpec makePanelSpec(const NotesPanelClass& row) {
  const Language language = row.language;
  return {
      .className = std::string(row.panelClass),
      .totalFrames = NotesPanel::kOpenFrame,
      .parts =
          {
              {.kind = PartKind::Clip,
               .name = "btn_notas_jalar",
               .firstFrame = NotesPanel::kClosedFrame,
               .lastFrame = NotesPanel::kClosedFrame,
               .place = layout::section().notesPanelButton,
               .placesNow = [] { return std::vector<Rect>{layout::section().notesPanelButton}; },
               .art =
                   [language](Canvas& canvas, const DisplayObject& self) {
                     const SectionWords& words = sectionWords(language);
                     look::drawTile(canvas, self.hitArea(), words.noteSheets, words.noteSheetsHint,
                                    look::kNotesTile);
                   },
               .spoken = spokenAs(std::string(sectionWords(language).noteSheets))},
              {.kind = PartKind::Clip,
               .name = NotesPanel::kPagesPartName,
               .firstFrame = NotesPanel::kOpenFrame,
               .lastFrame = NotesPanel::kOpenFrame,
               .place = layout::fullScreen(),
               .placesNow = [] { return std::vector<Rect>{layout::fullScreen()}; },
               .className = std::string(row.pagesClass),
               .backdrop = true},
          },
      .art = {},
  };
}

// The button names must match those the NoteSheetPages constructor looks up, because a name it
// doesn't find is passed over silently and the button gets no handler. The last page has no
// forward button.
ClipSpec makePagesSpec(const NotesPanelClass& row) {
  const Language language = row.language;
  const Track track = row.track;
  return {
      .className = std::string(row.pagesClass),
      .totalFrames = NoteSheetPages::kPageCount,
      .parts =
          {
              navButton("btn_prev", 1, language, false, true),
              navButton("btn_next_1", 1, language, true, false),
              navButton("btn_prev_1", 2, language, false, false),
              navButton("btn_next_2", 2, language, true, false),
              navButton("btn_prev_2", 3, language, false, false),
          },
      .art =
          [language, track](Canvas& canvas, const DisplayObject& self) {
            // The cast holds because this spec is given only to the NoteSheetPages constructor.
            const auto& pages = static_cast<const NoteSheetPages&>(self);
            const Stage* stage = self.stage();
            // With no stage to ask, the key hints are shown.
            drawNoteSheetPage(canvas, pages.currentFrame(), language, track, pages.scroll(),
                              stage == nullptr || stage->keyboardAtHand());
          },
  };
}

// One spec per row, built once; the clips keep references to them.
template <ClipSpec (*Make)(const NotesPanelClass&)>
const ClipSpec& specOf(const NotesPanelClass& row) {
  // Each `Make` has its own array, built for all rows at the first call, in table order, so that
  // rowIndex finds the spec of its row.
  static const std::array<ClipSpec, kNotesPanelClasses.size()> specs = [] {
    std::array<ClipSpec, kNotesPanelClasses.size()> built;
    for (std::size_t i = 0; i < built.size(); ++i) built[i] = Make(kNotesPanelClasses[i]);
    return built;
  }();
  return specs[rowIndex(row)];
}

struct Registration {
  ClipClassSet classes;
  Registration() {
    for (const NotesPanelClass& row : kNotesPanelClasses) {
      // The lambda outlives the loop but refers to a row of the constant table, which stays in
      // place; a reference to a local copy would dangle, and rowIndex would fail on it.
      classes.add(std::string(row.panelClass), [&row] { return Clip::create<NotesPanel>(row); });
      classes.add(std::string(row.pagesClass), [&row] { return Clip::create<NoteSheetPages>(row); });
    }
  }
};
const Registration registration;

}  // namespace

NotesPanel::NotesPanel(const NotesPanelClass& row)
    : Clip(specOf<makePanelSpec>(row)), sectionBase_(sectionBase(row.language, row.track)) {
  // The button stands on this frame alone, so it is looked up and wired here, not in the
  // constructor's body.
  frameAction(kClosedFrame, [this] {
    stop();
    if (DisplayObject* button = child("btn_notas_jalar")) {
      button->onTap({this, "openHandler"}, [this] { openHandler(); });
    }
  });
}

void NotesPanel::openHandler() {
  root()->gotoAndStop(sectionBase_ + kFocusOffset);
  gotoAndStop(kOpenFrame);
}

// The track is kept because the height of the staves, and so the scroll limit, depends on it.
NoteSheetPages::NoteSheetPages(const NotesPanelClass& row)
    : Clip(specOf<makePagesSpec>(row)),
      sectionBase_(sectionBase(row.language, row.track)),
      track_(row.track) {
  setScreenTitle([language = row.language] { return std::string(sectionWords(language).noteSheets); });
  frameAction(1, [this] {
    stop();
    wirePageButton("btn_next_1", 2);
    if (DisplayObject* back = child("btn_prev")) {
      back->onTap({this, "closeHandler"}, [this] { closeHandler(); });
    }
  });
  frameAction(2, [this] {
    stop();
    wirePageButton("btn_prev_1", 1);
    wirePageButton("btn_next_2", 3);
  });
  frameAction(3, [this] {
    stop();
    wirePageButton("btn_prev_2", 2);
  });
}

bool NoteSheetPages::onScroll(float dy) {
  // Staves of 900 in a viewport of 556 can scroll by 344: from 300, a `dy` of 100 stops at 344.
  // Staves shorter than the viewport would give a negative limit, which std::clamp doesn't allow
  // below its lower bound, hence the 0.
  const float furthest = std::max(0.0F, noteSheetHeight(currentFrame(), track_) - sheetLayout().viewport.h);
  const float to = std::clamp(scroll_ + dy, 0.0F, furthest);
  // False tells the caller that nothing moved, as when the page is already at its top or its end.
  if (to == scroll_) return false;
  scroll_ = to;
  return true;
}

// Every page opens at its top.
void NoteSheetPages::onFrameEntered(int /*frame*/) { scroll_ = 0; }

void NoteSheetPages::wirePageButton(const char* buttonName, int page) {
  if (DisplayObject* button = child(buttonName)) {
    button->onTap({this, buttonName}, [this, page] { gotoAndStop(page); });
  }
}

// As the last step takes this clip away, nothing that uses its members may follow it.
void NoteSheetPages::closeHandler() {
  root()->gotoAndStop(sectionBase_ + kReturnWithInterstitialOffset);
  // The panel closes last; it takes this page clip away with its open frame.
  if (Clip* panel = parent()) panel->gotoAndStop(NotesPanel::kClosedFrame);
}

}  // namespace gn::content
