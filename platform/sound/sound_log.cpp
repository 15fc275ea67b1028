#include "sound/sound_log.h"

#include <utility>

#include "sound/sound.h"

namespace gn::sound {
namespace {

std::vector<std::string>& log() {
  static std::vector<std::string> entries;
  return entries;
}

struct Counts {
  std::uint64_t notes = 0;
  std::uint64_t stops = 0;
  std::optional<Pitch> lastNote;
};

Counts& counts() {
  static Counts c;
  return c;
}

}  // namespace

void detail::logNote(Pitch pitch, std::string_view name) {
  log().emplace_back(name);
  ++counts().notes;
  counts().lastNote = pitch;
}

void detail::logStop() {
  log().emplace_back("stop");
  ++counts().stops;
}

std::optional<Pitch> lastPitchStarted() { return counts().lastNote; }

std::uint64_t notesStarted() { return counts().notes; }
std::uint64_t stopsDone() { return counts().stops; }

std::vector<std::string> takeLog() { return std::exchange(log(), {}); }

}  // namespace gn::sound
