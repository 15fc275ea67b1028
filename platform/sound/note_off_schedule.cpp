/*
 * Holds at most one pending release per key, in strike order, as absolute frame numbers.
 */
#include "sound/note_off_schedule.h"

#include <algorithm>

namespace gn::sound {

void NoteOffSchedule::strike(int key, std::int64_t now, std::int64_t length) {
  // With length 72000, key 52 struck at frame 0 and again at 24000 keeps one release, at 96000.
  std::erase_if(pending_, [key](const Pending& p) { return p.key == key; });
  pending_.push_back({key, now + length});
}

void NoteOffSchedule::takeDue(std::int64_t now, std::vector<int>& due) {
  for (const Pending& p : pending_) {
    if (p.release <= now) due.push_back(p.key);
  }
  std::erase_if(pending_, [now](const Pending& p) { return p.release <= now; });
}

std::int64_t NoteOffSchedule::nextRelease() const {
  std::int64_t next = -1;
  for (const Pending& p : pending_) {
    if (next < 0 || p.release < next) next = p.release;
  }
  return next;
}

}  // namespace gn::sound
