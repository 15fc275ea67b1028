// Writes the sound files the listening transcripts (tests/golden/hear_*.cmd) and the page's
// listening tests hear: guitar notes rendered through FluidSynth with the app's SoundFont, as
// the listener's own tests render them. Committed in tests/golden/sounds/; run again only to
// change them:
//
//   build/release/bin/write_listen_sounds tests/golden/sounds

#include <cstdio>
#include <string>
#include <vector>

#include "guitar_render.h"

namespace render = gn::listen::testing;

namespace {

constexpr int kRate = 44100;
constexpr int kE3 = 52;  // sounding; the written E4 that drill 1 asks first
constexpr double kLead = 0.2, kHold = 0.6, kTail = 0.2;

std::vector<float> pluck(int midi, int program = render::kNylonGuitar, const render::Playing& how = {}) {
  return render::renderGuitarNote(midi, program, kLead, kHold, kTail, kRate, how).samples;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_listen_sounds DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  if (pluck(kE3).empty()) {
    std::fprintf(stderr, "write_listen_sounds: no SoundFont to render with\n");
    return 1;
  }
  // Two notes of a tune, the second while the first still rings.
  std::vector<float> tune = pluck(57);  // A3
  render::mixIn(tune, pluck(64), 0.5);  // E4 over it
  struct Sound {
    const char* name;
    std::vector<float> samples;
  };
  const std::vector<Sound> sounds = {
      {"e3.wav", pluck(kE3)},
      {"f3.wav", pluck(kE3 + 1)},
      {"e2.wav", pluck(40)},  // the open low E string: the longer steady run a low note needs
      {"c6.wav", pluck(84)},  // the high E string's fret 20
      {"e3_steel_sharp_vibrato_tick.wav",
       pluck(kE3, render::kSteelGuitar,
             {.cents = 20, .vibratoCents = 15, .vibratoHz = 5.5, .tickSeconds = 0.05})},
      {"e_minor_strum.wav",
       render::renderStrum({40, 47, 52, 55, 59, 64}, render::kNylonGuitar, 0.03, kLead).samples},
      {"a3_then_e4.wav", tune},
  };
  for (const Sound& sound : sounds) {
    const std::string path = dir + "/" + sound.name;
    if (!render::writeWav(path, sound.samples, kRate)) {
      std::fprintf(stderr, "write_listen_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
