#pragma once
// What a drill shows on its fretboard outside its parts: where a missed note is played (its
// name in pale rings, beside them a small staff of its own with "Missed: E4", held a while,
// then fading), where a heard note is played, and brief marks where a tap did not answer.
// Times are display frames; the marks run over the next question. They are drawn, not parts:
// a tap goes through them to the place under them. The card never stands over a place that
// answers the question on show.

#include <optional>
#include <string>
#include <vector>

#include "display/canvas.h"
#include "music/note_name.h"
#include "music/place_marker.h"
#include "music/staff_drawing.h"

namespace gn::content::exercises {

class PlaceMarks {
 public:
  /// Frames a reveal stands at full strength, then fades, at the build's frame rate.
  static const int kRevealHoldFrames;
  static const int kRevealFadeFrames;
  /// Frames the reveal of a missed note (rings and small staff) stands at full strength.
  static const int kMissedHoldFrames;
  static const int kNoMatchFrames;
  static const int kOtherNameFrames;

  /// Shows where a missed `note` is played (`areas`, labelled `name`) and, beside them inside
  /// `room`, the note on a small staff of its own under `caption`; replaces any earlier reveal.
  void revealMissed(std::vector<Rect> areas, music::NoteName note, std::string name, std::string caption,
                    Rect room, long now);
  /// The question now shown is `note`, answered at `answering`: the card moves where it covers
  /// none of those places (beside the rings while it can). When `note` is the missed note
  /// itself, under either name, its rings would give the answer away: only the small staff stays.
  void questionShown(music::NoteName note, const std::vector<Rect>& answering);
  /// Shows where a heard note is played, replacing any earlier reveal of a heard note.
  void reveal(std::vector<Rect> areas, std::string name, long now);
  /// A brief mark on one area that did not answer.
  void markNoMatch(Rect area, long now);
  /// The right place tapped on the half of the other name: marked apart from a wrong place,
  /// with `caption` ("Right place, other name") drawn in `captionBox`.
  void markOtherName(Rect area, std::string name, std::string caption, Rect captionBox, long now);
  /// Draws the marks still showing at display frame `now`.
  void draw(Canvas& canvas, long now) const;
  /// Whether a mark still shows at display frame `now`: the picture changes from frame to
  /// frame until the last one has faded.
  [[nodiscard]] bool showing(long now) const;

  /// The small staff card of the missed note on show at `now`, if any (stage coordinates).
  [[nodiscard]] std::optional<Rect> missedCard(long now) const;
  /// The note the small staff shows.
  [[nodiscard]] std::optional<music::NoteName> missedNote(long now) const;
  /// How many places the missed note's rings mark at `now` (0 once hidden or gone).
  [[nodiscard]] std::size_t missedRings(long now) const;

 private:
  struct Mark {
    std::vector<Rect> areas;
    std::string name;
    music::PlaceMark look;
    long since;
    std::string caption{};
    Rect captionBox{};
  };
  struct Missed {
    Mark mark;
    music::NoteName note;
    Rect room;
    Rect card;
  };
  static float strength(const Mark& mark, long now);
  void dropFinished(long now);
  [[nodiscard]] const Missed* missedShowing(long now) const;

  std::vector<Mark> marks_;
  std::optional<Missed> missed_;
};

/// The size of the small staff card that shows `note`.
[[nodiscard]] Rect missedCardSize(music::NoteName note);
/// The staff drawn on a missed note's card standing at `card`.
[[nodiscard]] music::StaffGeometry missedCardStaff(Rect card, music::NoteName note);

}  // namespace gn::content::exercises
