#include "sound/sound_log.h"

#include <utility>

#include "sound/sound.h"

namespace gn::sound {
namespace {

std::vector<std::string>& log() {
  static std::vector<std::string> entries;
  return entries;
}

}  // namespace

void detail::logEntry(std::string_view entry) { log().emplace_back(entry); }

std::vector<std::string> takeLog() { return std::exchange(log(), {}); }

}  // namespace gn::sound
