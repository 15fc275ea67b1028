/*
 * Chains a filter in front of the X error handler already in place. An error is dropped only when
 * both the send request and the bad window match.
 */
#include "window/x_errors.h"

// clang-format off
#include <X11/Xlib.h>
#include <X11/Xproto.h>
// clang-format on

namespace gn::window {
namespace {

XErrorHandler handlerBefore = nullptr;

int onXError(Display* display, XErrorEvent* error) {
  if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
  return handlerBefore != nullptr ? handlerBefore(display, error) : 0;
}

}  // namespace

void passStaleWindowEvents() {
  static const bool installed = [] {
    handlerBefore = XSetErrorHandler(onXError);
    return true;
  }();
  (void)installed;
}

}  // namespace gn::window
