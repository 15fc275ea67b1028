// The app's X error handler lets an event sent to a window already gone pass (SDL's wake-up
// event racing the window's destruction as the app closes) and hands every other error to the
// handler that was in place before it.

#include "window/x_errors.h"

#include <gtest/gtest.h>

#include <vector>

// clang-format off
#include <X11/Xlib.h>
#include <X11/Xproto.h>
// clang-format on

namespace {

std::vector<int> handedOn;  ///< error codes that reached the handler before

int recordingHandler(Display*, XErrorEvent* error) {
  handedOn.push_back(error->error_code);
  return 0;
}

TEST(XErrors, AnEventForAGoneWindowPassesAndEveryOtherErrorGoesOn) {
  XSetErrorHandler(recordingHandler);
  gn::window::passStaleWindowEvents();
  const XErrorHandler installed = XSetErrorHandler(nullptr);  // answers the handler in place
  ASSERT_NE(installed, nullptr);
  ASSERT_NE(installed, &recordingHandler);
  struct Case {
    unsigned char request;
    unsigned char error;
    bool handedOn;
  };
  for (const Case c : {Case{X_SendEvent, BadWindow, false}, Case{X_SendEvent, BadValue, true},
                       Case{X_ConfigureWindow, BadWindow, true}, Case{X_PutImage, BadMatch, true}}) {
    SCOPED_TRACE(static_cast<int>(c.request));
    handedOn.clear();
    XErrorEvent error{};
    error.type = 0;
    error.request_code = c.request;
    error.error_code = c.error;
    installed(nullptr, &error);
    EXPECT_EQ(handedOn, c.handedOn ? std::vector<int>{c.error} : std::vector<int>{});
  }
  XSetErrorHandler(installed);
}

}  // namespace
