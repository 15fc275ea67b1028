// A real window over a stage with one button, for the window smoke test.
//
//   window_probe SHOT.png [SECONDS]  opens "Window probe"; a tap on the button prints "tapped",
//                                    saves the frame to SHOT.png and exits 0. No tap within
//                                    SECONDS (default 30): exits 2.
//   window_probe --describe FILE.png prints "WIDTHxHEIGHT COLOURS" of a PNG (distinct colours).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "display/button.h"
#include "display/clip.h"
#include "display/clip_spec.h"
#include "display/stage.h"
#include "render/window.h"

namespace {

/// Where the button stands on the stage; the smoke script clicks its centre.
constexpr gn::Rect kButtonArea{800, 450, 300, 160};

int describe(const char* file) {
  SDL_Surface* loaded = IMG_Load(file);
  if (loaded == nullptr) {
    std::cerr << "window_probe: cannot read " << file << ": " << IMG_GetError() << "\n";
    return 1;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  std::set<Uint32> colours;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
    for (int x = 0; x < rgba->w; ++x) colours.insert(row[x]);
  }
  std::cout << rgba->w << "x" << rgba->h << " " << colours.size() << std::endl;
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  return 0;
}

int probe(const std::string& shot, int seconds) {
  static const gn::ClipSpec rootSpec{"WindowProbeRoot", 1, {}, {}};
  gn::Stage stage;
  auto root = gn::Clip::createPlain(rootSpec);
  stage.setRoot(root);
  auto button = std::make_shared<gn::Button>("Tap me", gn::Rect{0, 0, kButtonArea.w, kButtonArea.h});
  button->setPosition({kButtonArea.x, kButtonArea.y});
  button->look().fill = {250, 200, 60};
  root->addChild(button);

  gn::render::Window window("Window probe");
  bool tapped = false;
  bool saved = false;
  button->onTap({button.get(), "probeTapHandler"}, [&] {
    tapped = true;
    std::cout << "tapped" << std::endl;
    saved = window.savePng(shot);
  });
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(seconds) * 1000;
  window.run(stage, 24, [&] { return !tapped && SDL_GetTicks64() < deadline; });
  if (!tapped) {
    std::cerr << "window_probe: no tap on the button within " << seconds << " s\n";
    return 2;
  }
  if (!saved) {
    std::cerr << "window_probe: cannot save " << shot << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 1;
  if (argc == 3 && std::string(argv[1]) == "--describe") {
    status = describe(argv[2]);
  } else if (argc == 2 || argc == 3) {
    status = probe(argv[1], argc == 3 ? std::atoi(argv[2]) : 30);
  } else {
    std::cerr << "usage: window_probe SHOT.png [SECONDS] | window_probe --describe FILE.png\n";
  }
  IMG_Quit();
  SDL_Quit();
  return status;
}
