#pragma once
// The pictures of the More screen: the backdrop and title of each page and its buttons.

#include <string_view>

#include "common/section_numbering.h"
#include "display/canvas.h"

namespace gn::content {

/// The page's ground and title for frame `page` (2, 5 or 10), over the stage below the
/// banner strip.
void drawMorePageBackdrop(Canvas& canvas, int page, Language language);

}  // namespace gn::content
