/*
 * Keeps the interface's destructor out of line, so its vtable typically lands here.
 */
#include "listen/note_listener.h"

namespace gn::listen {

NoteListener::~NoteListener() = default;

}  // namespace gn::listen
