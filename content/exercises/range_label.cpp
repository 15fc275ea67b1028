#include "exercises/range_label.h"

#include "exercises/note_catalogue.h"
#include "music/note_labels.h"

namespace gn::content::exercises {

std::string rangeSpanLabel(int range, Language language) {
  const Range& names = kRanges[static_cast<std::size_t>(range - 1)];
  return music::noteLabelWithOctave(*music::parseNoteName(names.front()), language) + " – " +
         music::noteLabelWithOctave(*music::parseNoteName(names.back()), language);
}

}  // namespace gn::content::exercises
