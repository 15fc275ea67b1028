/*
 * Lists the SoundFont's candidate paths, both built from the running executable's folder, its own
 * folder first; without that folder the list is empty.
 */
#include <optional>
#include <string>

#include "files/executable_folder.h"
#include "sound/audio_settings.h"

namespace gn::sound {

std::vector<std::string> soundFontPaths() {
  std::vector<std::string> paths;
  if (const std::optional<std::string> appDir = files::folderOfExecutable("/proc/self/exe")) {
    paths.push_back(*appDir + GN_SOUNDFONT_NAME);
    paths.push_back(*appDir + GN_DATADIR_FROM_APPDIR + "/" + GN_SOUNDFONT_NAME);
  }
  return paths;
}

}  // namespace gn::sound
