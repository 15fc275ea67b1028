#pragma once
// X errors that need not end the app. Xlib's own handler ends the process on any error. SDL
// wakes its event wait by sending an event to the window on a connection of its own, so the
// wait that reads the window's close request also sends one: when the X server takes the
// window's destruction (sent on the main connection as the app closes) before that event,
// the event fails with BadWindow, the error is read as SDL closes that connection, and the
// app, closing normally, would end with status 1.

namespace gn::window {

/// Installs the app's X error handler in front of the one in place (Xlib's): an event sent to
/// a window that is already gone is let pass; every other error goes on to the handler before.
/// Call before SDL's video starts: SDL keeps the handler it finds behind its own and puts it
/// back as it closes. Harmless where X is not used; installed once however often it is called.
void passStaleWindowEvents();

}  // namespace gn::window
