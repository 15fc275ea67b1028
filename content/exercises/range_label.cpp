/*
 * Builds a range's headings from the catalogue tables; the question names rise in pitch, so the
 * first and last entries are the lowest and highest notes.
 */
#include "exercises/range_label.h"

#include "exercises/note_catalogue.h"
#include "music/note_labels.h"

namespace gn::content::exercises {

std::string rangeSpanLabel(int range, Language language) {
  // Ranges count from 1, so 0 or 4 would index outside the table.
  const Range& names = kRanges[static_cast<std::size_t>(range - 1)];
  return music::noteLabelWithOctave(*music::parseNoteName(names.front()), language) + " – " +
         music::noteLabelWithOctave(*music::parseNoteName(names.back()), language);
}

std::string fretSpanLabel(int range) {
  const music::FretWindow w = kRangeFrets[static_cast<std::size_t>(range - 1)];
  return std::to_string(w.firstFret) + "\u2013" + std::to_string(w.lastFret);
}

}  // namespace gn::content::exercises
