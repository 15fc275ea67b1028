#include <utility>

#include "sound/sound.h"

namespace gn::sound {
namespace {

std::vector<std::string>& log() {
  static std::vector<std::string> entries;
  return entries;
}

}  // namespace

void playNote(std::string_view noteName) { log().emplace_back(noteName); }

void stopAll() { log().emplace_back("stop"); }

std::vector<std::string> takeLog() { return std::exchange(log(), {}); }

}  // namespace gn::sound
