#pragma once
// The pictures of ContentRoot's own screens: the home screen with its two track buttons,
// the two language pickers with their five buttons each, and the plain background of the
// section frames (each section draws its screen through its own parts).

#include "common/section_numbering.h"
#include "display/clip_spec.h"

namespace gn::content::home {

/// Where the home screen's button of a track stands.
Rect trackButtonPlace(Track track);
/// Where a picker's button of a language stands (the same in both pickers).
Rect languageButtonPlace(Language language);

Artwork trackButtonArt(Track track);
/// The track's name as its card and its language picker show it.
std::string_view trackName(Track track);
Artwork languageButtonArt(Language language, Track track);

void drawHome(Canvas& canvas);
void drawPicker(Canvas& canvas, Track track);
void drawSectionBackground(Canvas& canvas);

}  // namespace gn::content::home
