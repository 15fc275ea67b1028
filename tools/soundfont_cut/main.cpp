// soundfont_cut INPUT.sf2 OUTPUT.sf2 BANK:PROGRAM...
// Writes OUTPUT with only the named presets of INPUT (see soundfont_cut.h). The file is written
// beside OUTPUT and renamed into place, so a failed cut never leaves half a SoundFont behind.
// Exit status 0 when written, 1 when INPUT cannot be read or cut or OUTPUT written, 2 on a
// wrong command line.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "soundfont_cut.h"

int main(int argc, char** argv) {
  std::vector<gn::soundfont::PresetId> presets;
  for (int i = 3; i < argc; ++i) {
    gn::soundfont::PresetId preset;
    if (!gn::soundfont::parsePresetId(argv[i], preset)) {
      std::cerr << "soundfont_cut: not a BANK:PROGRAM preset: " << argv[i] << "\n";
      return 2;
    }
    presets.push_back(preset);
  }
  if (presets.empty()) {
    std::cerr << "usage: soundfont_cut INPUT.sf2 OUTPUT.sf2 BANK:PROGRAM...\n";
    return 2;
  }
  const std::string input = argv[1], output = argv[2];
  std::ifstream in(input, std::ios::binary | std::ios::ate);
  std::vector<std::uint8_t> font(in ? static_cast<std::size_t>(in.tellg()) : 0);
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(font.data()), static_cast<std::streamsize>(font.size()))) {
    std::cerr << "soundfont_cut: cannot read " << input << "\n";
    return 1;
  }
  const gn::soundfont::CutResult cut = gn::soundfont::cutSoundFont(font, presets);
  if (!cut.error.empty()) {
    std::cerr << "soundfont_cut: " << input << ": " << cut.error << "\n";
    return 1;
  }
  const std::string partial = output + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(cut.bytes.data()),
              static_cast<std::streamsize>(cut.bytes.size()));
    out.close();
    if (!out) {
      std::remove(partial.c_str());
      std::cerr << "soundfont_cut: cannot write " << output << "\n";
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, output, error);
  if (error) {
    std::remove(partial.c_str());
    std::cerr << "soundfont_cut: cannot write " << output << ": " << error.message() << "\n";
    return 1;
  }
  return 0;
}
