#pragma once
// The app's notes as the platform takes them: a pitch number (sound/pitch.h), with the
// app's own spelling of the note beside it for the log of what was played.

#include "music/note_name.h"
#include "sound/pitch.h"
#include "sound/sound.h"

namespace gn::music {

/// The written pitch of a note, in the platform's type.
constexpr sound::Pitch pitchOf(NoteName note) { return {writtenPitch(note)}; }

/// Sounds the note on the guitar.
inline void playNote(NoteName note) { sound::playNote(pitchOf(note), toString(note)); }

static_assert(pitchOf(noteName("Fs4")) == pitchOf(noteName("Gb4")) &&
              pitchOf(noteName("E4")).sounding() == 52);

}  // namespace gn::music
