#pragma once
// The look shared by the section screens: colours and the buttons drawn on them.

#include <functional>
#include <string_view>

#include "common/text_layout.h"
#include "common/tile_drawing.h"
#include "display/canvas.h"
#include "display/clip_spec.h"

namespace gn::content::look {

inline constexpr Color kScreenBackground{244, 239, 228};
inline constexpr Color kTitleInk{52, 38, 28};
inline constexpr Color kMutedInk{110, 98, 88};
inline constexpr Color kCard{253, 251, 244};
inline constexpr Color kCardBorder{206, 196, 178};
inline constexpr Color kNotesTile{34, 110, 118};
inline constexpr Color kMoreTile{72, 80, 112};
inline constexpr Color kLinkTile{176, 84, 36};  // white text on it at 5:1
inline constexpr Color kWhite{255, 255, 255};
/// Where a tapped note is marked on a fretboard.
inline constexpr Color kHighlight{232, 160, 40};

/// A page's navigation button: filled for the way on, outlined for the way back or out.
void drawNavButton(Canvas& canvas, Rect area, std::string_view label, bool forward);

/// A button of one page (one frame) that its artwork draws whole.
PartSpec pageButton(const char* name, int page, Rect place, Artwork art);
/// The same, standing where `placeNow` says on this run's stage.
PartSpec pageButton(const char* name, int page, const std::function<Rect()>& placeNow, Artwork art);
/// `part` as the close or back control of its page: the Esc key taps it.
PartSpec backControl(PartSpec part);
/// `part`, named for a screen reader by `spoken`.
PartSpec named(PartSpec part, SpokenName spoken);

/// A white card with a thin border, the ground of a chart or a sheet.
void drawCard(Canvas& canvas, Rect area);

}  // namespace gn::content::look
