// Plucks one string of the Synthesis ToolKit's physical models and writes it to standard output
// as raw 32-bit float mono at 44100 Hz: a source of plucked notes for scripts/listen_corpus.py
// that none of its other sources resemble (waveguide strings, not samples or partials).
//
//   listen_stk_strings MODEL HZ SECONDS AMPLITUDE SEED
//   MODEL: plucked | stifkarp | mandolin | guitar

#include <stk/Guitar.h>
#include <stk/Mandolin.h>
#include <stk/Plucked.h>
#include <stk/StifKarp.h>
#include <stk/Stk.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s plucked|stifkarp|mandolin|guitar HZ SECONDS AMPLITUDE SEED\n", argv[0]);
    return 2;
  }
  const std::string model = argv[1];
  const double hz = std::atof(argv[2]);
  const double seconds = std::atof(argv[3]);
  const double amplitude = std::atof(argv[4]);
  std::srand(static_cast<unsigned>(std::atoi(argv[5])));  // STK's noise draws from rand()
  stk::Stk::setSampleRate(44100);
  stk::Stk::setRawwavePath("/usr/share/stk/rawwaves/");
  const auto n = static_cast<std::size_t>(seconds * 44100);
  std::vector<float> out(n);
  const double variation = static_cast<double>(std::rand()) / RAND_MAX;  // where along the string
  try {
    if (model == "guitar") {
      stk::Guitar guitar(1);
      guitar.setPluckPosition(0.1 + 0.2 * variation);
      guitar.noteOn(hz, amplitude);
      for (auto& x : out) x = static_cast<float>(guitar.tick());
    } else {
      std::unique_ptr<stk::Instrmnt> string;
      if (model == "plucked") {
        string = std::make_unique<stk::Plucked>(20.0);
      } else if (model == "stifkarp") {
        auto s = std::make_unique<stk::StifKarp>(20.0);
        s->setStretch(0.97 + 0.02 * variation);
        s->setPickupPosition(0.2 + 0.3 * variation);
        string = std::move(s);
      } else if (model == "mandolin") {
        auto s = std::make_unique<stk::Mandolin>(20.0);
        s->setPluckPosition(0.2 + 0.3 * variation);
        s->setBodySize(0.8 + 0.4 * variation);
        string = std::move(s);
      } else {
        std::fprintf(stderr, "unknown model %s\n", model.c_str());
        return 2;
      }
      string->noteOn(hz, amplitude);
      for (auto& x : out) x = static_cast<float>(string->tick());
    }
  } catch (stk::StkError& e) {
    std::fprintf(stderr, "%s\n", e.getMessage().c_str());
    return 1;
  }
  std::fwrite(out.data(), sizeof(float), out.size(), stdout);
  return 0;
}
