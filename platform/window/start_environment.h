#pragma once
// What SDL's video start reads from the environment, set for the start alone:
// - an empty Compose table: SDL opens X's input method, whose built-in form reads the locale's
//   whole Compose table (thousands of lines), and the app takes no typed text;
// - where no session bus can be found, an address that fails at once: without one, libdbus
//   (which SDL uses to keep the screen awake) forks the program to autolaunch a bus, and the
//   child of a fork of a program that runs threads (the fonts', the lessons' preload) can hang
//   before it execs, the start waiting on it for good. SDL goes on without D-Bus, as it does
//   whenever no bus answers; a desktop session's bus is used as ever.
// What the app starts later (a browser) gets the environment as it was.
//
// Setting a variable while another thread reads the environment is unsafe when the variable
// is new (the environment's table may move): the app makes one of these before it starts any
// thread and drops it once the window is open; the window makes one of its own too, which
// then only rewrites variables already there.

#include <optional>
#include <string>
#include <vector>

namespace gn::window {

class StartEnvironment {
 public:
  StartEnvironment();
  ~StartEnvironment();
  StartEnvironment(const StartEnvironment&) = delete;
  StartEnvironment& operator=(const StartEnvironment&) = delete;

 private:
  void set(const char* name, const char* value);

  struct Earlier {
    std::string name;
    std::optional<std::string> value;  ///< none: the variable was not set
  };
  std::vector<Earlier> earlier_;  ///< in the order set, put back in reverse
};

/// Whether a session bus can be found without autolaunching one: its address is set, or the
/// user's runtime folder holds the bus's socket.
[[nodiscard]] bool sessionBusFindable();

}  // namespace gn::window
