/*
 * Overrides environment variables for as long as a StartEnvironment lives, recording the earlier
 * state of each so that the destructor can put it back.
 */
#include "window/start_environment.h"

#include <sys/stat.h>

#include <cstdlib>

namespace gn::window {

namespace {
/// A socket that is not there: connecting fails at once, and nothing is forked.
constexpr const char* kNoSessionBus = "unix:path=/nonexistent/guitar-notes-without-a-session-bus";
}  // namespace

bool sessionBusFindable() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
    return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  struct stat socket {};
  // The path must lead to a socket; a plain file there, or nothing at all, counts as no bus.
  return stat((std::string(runtime) + "/bus").c_str(), &socket) == 0 && S_ISSOCK(socket.st_mode);
}

StartEnvironment::StartEnvironment() {
  set("XCOMPOSEFILE", "/dev/null");
  if (!sessionBusFindable()) set("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus);
}

StartEnvironment::~StartEnvironment() {
  // Newest first, so a variable set twice would end with its oldest value.
  for (auto e = earlier_.rbegin(); e != earlier_.rend(); ++e) {
    if (e->value) {
      setenv(e->name.c_str(), e->value->c_str(), 1);
    } else {
      unsetenv(e->name.c_str());
    }
  }
}

void StartEnvironment::set(const char* name, const char* value) {
  const char* old = std::getenv(name);
  // Copied before setenv runs, because that call may invalidate the string getenv returned.
  earlier_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
  setenv(name, value, 1);
}

}  // namespace gn::window
