#pragma once
// One call that brings up the SDL parts the renderers need: the video subsystem (only for a
// real window), SDL2_ttf for text and SDL2_image for PNG output. Safe to call many times.

namespace gn::render {

enum class VideoNeed {
  None,    ///< software rendering into a surface: no video driver at all
  Window,  ///< a real window: SDL's video subsystem
};

/// Initialises what `need` asks for. Throws std::runtime_error with SDL's reason on failure.
void initMedia(VideoNeed need);

}  // namespace gn::render
