#pragma once
// What a screen implements to hear the notes the player plays: the listener hands each note
// it hears to the topmost one on the stage, between frame actions, as a platform event.

#include "sound/pitch.h"

namespace gn::listen {

class NoteListener {
 public:
  virtual ~NoteListener();
  /// A note was heard, at its pitch as guitar music writes it: an octave above the pitch
  /// that sounded.
  virtual void noteHeard(sound::Pitch pitch) = 0;
};

}  // namespace gn::listen
