/*
 * Records a run's notes and stops in order, with running totals beside them, and answers the free
 * query functions from the newest log alive, or with zero or null when there is none.
 */
#include "sound/sound_log.h"

#include <utility>

#include "sound/sound.h"

namespace gn::sound {
namespace {

constinit alive::AliveChain<SoundLog> soundLogs;

}  // namespace

SoundLog::SoundLog() : alive_(soundLogs, *this) {}

SoundLog::~SoundLog() = default;

// Empties only the entries: after two notes and a take, notesStarted() is still 2 and the last
// pitch stays.
std::vector<std::string> SoundLog::take() { return std::exchange(entries_, {}); }

void SoundLog::note(Pitch pitch, std::string_view name) {
  entries_.emplace_back(name);
  ++notes_;
  lastNote_ = pitch;
}

void SoundLog::stop() {
  entries_.emplace_back("stop");
  ++stops_;
}

SoundLog* SoundLog::inForce() { return soundLogs.newest(); }

std::optional<Pitch> lastPitchStarted() {
  const SoundLog* log = soundLogs.newest();
  return log != nullptr ? log->lastPitchStarted() : std::nullopt;
}

std::uint64_t notesStarted() {
  const SoundLog* log = soundLogs.newest();
  return log != nullptr ? log->notesStarted() : 0;
}

std::uint64_t stopsDone() {
  const SoundLog* log = soundLogs.newest();
  return log != nullptr ? log->stopsDone() : 0;
}

}  // namespace gn::sound
