#pragma once
// The system browser. Only the app-details page of the configured store, over https, with a
// well-formed app id, is ever opened; anything else is refused with a trace line.
//
// Each run of the app has its browser (the run's services make it, services/services.h):
// one that hands accepted addresses to the system browser (the window, the web page running
// the app) or one that only records them (headless runs and tests, unless they say otherwise).

#include <string>
#include <string_view>
#include <vector>

#include "alive/alive_chain.h"

namespace gn::browser {

/// The browser of one run. While it lives, the one `open` opens with (the newest alive, when
/// a test makes a second).
class Browser {
 public:
  Browser();
  ~Browser();
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  /// Hands accepted addresses to the system browser too (the front end that shows the app to
  /// a learner says so); else they are only recorded.
  void useSystemBrowser(bool use) { systemBrowser_ = use; }

  /// The addresses accepted since the last call, in order.
  std::vector<std::string> takeOpened();

 private:
  friend bool open(std::string_view address, std::string_view target);
  bool systemBrowser_ = false;
  std::vector<std::string> opened_;
  // Last: out of the chain of those alive before the rest of it goes.
  alive::AliveChain<Browser>::Link alive_;
};

/// Opens `address` with the run's browser: in a new window of the system browser
/// (SDL_OpenURL on the desktop, whose browser always opens a new window, window.open in a
/// page; `target`, "_blank" for the app's links, asks for nothing more), or only recorded.
/// Returns whether the address was accepted and handed on (without a run it is only checked).
bool open(std::string_view address, std::string_view target);

}  // namespace gn::browser
