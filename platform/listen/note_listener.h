#pragma once
// What a screen implements to hear the notes the player plays: the listener hands each note
// it hears to the topmost one on the stage, between frame actions, as a platform event.

namespace gn::listen {

class NoteListener {
 public:
  virtual ~NoteListener();
  /// A note was heard. `writtenPitch` is its pitch as guitar music writes it (MIDI
  /// numbering, C4 = 60): an octave above the pitch that sounded.
  virtual void noteHeard(int writtenPitch) = 0;
};

}  // namespace gn::listen
