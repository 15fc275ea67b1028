#include "sound/sound_log.h"

#include <utility>

#include "sound/sound.h"

namespace gn::sound {
namespace {

SoundLog* newestAlive = nullptr;

}  // namespace

SoundLog::SoundLog() : previous_(newestAlive) { newestAlive = this; }

SoundLog::~SoundLog() {
  // Out of the chain of those alive, wherever it stands in it.
  if (newestAlive == this) {
    newestAlive = previous_;
  } else {
    for (SoundLog* l = newestAlive; l != nullptr; l = l->previous_) {
      if (l->previous_ == this) l->previous_ = previous_;
    }
  }
}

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

SoundLog* SoundLog::inForce() { return newestAlive; }

std::optional<Pitch> lastPitchStarted() {
  return newestAlive != nullptr ? newestAlive->lastPitchStarted() : std::nullopt;
}

std::uint64_t notesStarted() { return newestAlive != nullptr ? newestAlive->notesStarted() : 0; }
std::uint64_t stopsDone() { return newestAlive != nullptr ? newestAlive->stopsDone() : 0; }

}  // namespace gn::sound
