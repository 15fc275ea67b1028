#pragma once
// The log of one run's sounds: what the mixer was asked to start, kept whether or not it is
// heard. The run's services (services/services.h) make one; while it lives it is the log the
// mixer writes to (the newest alive, when a test makes a second). Without a run nothing is
// logged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "alive/alive_chain.h"
#include "sound/pitch.h"

namespace gn::sound {

class SoundLog {
 public:
  SoundLog();
  ~SoundLog();
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  /// What was started since the last call, in order: each note's name as the lessons spelt
  /// it, and "stop" where all sounds were stopped (for the console's `sounds` and for tests).
  std::vector<std::string> take();

  /// Notes started and stops of all sounds so far in the run, and the pitch of the last note
  /// started (null before the first).
  [[nodiscard]] std::uint64_t notesStarted() const { return notes_; }
  [[nodiscard]] std::uint64_t stopsDone() const { return stops_; }
  [[nodiscard]] std::optional<Pitch> lastPitchStarted() const { return lastNote_; }

  /// Appends a note started, by the lessons' name for it.
  void note(Pitch pitch, std::string_view name);
  /// Appends a stop of all sounds.
  void stop();

  /// The log in force, or null when no run has made one.
  [[nodiscard]] static SoundLog* inForce();

 private:
  std::vector<std::string> entries_;
  std::uint64_t notes_ = 0;
  std::uint64_t stops_ = 0;
  std::optional<Pitch> lastNote_;
  // Last: out of the chain of those alive before the rest of it goes.
  alive::AliveChain<SoundLog>::Link alive_;
};

}  // namespace gn::sound
