#pragma once
// The notes panel of a section (family NotesPanel) and the three pages of note sheets it
// opens (family NoteSheetPages). Ten classes of each, one per section, from one
// implementation and one table row each (notes_panel_table.h).

#include "display/clip.h"
#include "sections/notes_panel_table.h"

namespace gn::content {

/// Closed on frame 1 with its button `btn_notas_jalar`; open on frame 5, showing its pages.
class NotesPanel : public Clip {
 public:
  static constexpr int kClosedFrame = 1;
  static constexpr int kOpenFrame = 5;
  static constexpr const char* kPagesPartName = "note_sheets";

  /// `row` is one of `kNotesPanelClasses`.
  explicit NotesPanel(const NotesPanelClass& row);

 private:
  void openHandler();
  int sectionBase_;
};

/// Three pages, one per frame, leafed with next and previous buttons; closed from page 1.
class NoteSheetPages : public Clip {
 public:
  static constexpr int kPageCount = 3;

  /// `row` is one of `kNotesPanelClasses`.
  explicit NoteSheetPages(const NotesPanelClass& row);

  /// How far the page shown is scrolled down (its staves are taller than the screen).
  [[nodiscard]] float scroll() const { return scroll_; }

 protected:
  bool onScroll(float dy) override;
  void onFrameEntered(int frame) override;

 private:
  void closeHandler();
  /// Wires `buttonName` on the page shown now to go to `page` and stop there.
  void wirePageButton(const char* buttonName, int page);
  int sectionBase_;
  Track track_;
  float scroll_ = 0;
};

}  // namespace gn::content
