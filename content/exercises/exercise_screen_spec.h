#pragma once
// The parts of an exercise screen class: close button, start control, score, the 41 answer
// slots placed where their questions' notes are played, the note clips, and the error clip
// (untimed screens) or the timed mark (timed screens).

#include "display/clip_spec.h"
#include "exercises/note_catalogue.h"

namespace gn::content::exercises {

/// The shared spec of one exercise class; lives as long as the program.
const ClipSpec& exerciseScreenSpec(const ExerciseClass& settings);

/// Instance name of the error clip on an untimed screen's question frames.
inline constexpr std::string_view kErrorClipName = "clip_error";

}  // namespace gn::content::exercises
