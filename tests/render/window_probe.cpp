// A real window over a stage with one button, for the window smoke test.
//
//   window_probe SHOT [SECONDS]  opens "Window probe"; a tap on the button prints "tapped" and
//                                "stage X Y W H" (where the stage stands in the window), saves
//                                what the window shows to SHOT.png and the same stage painted
//                                headless at the window's scale to SHOT.headless.png, and
//                                exits 0. No tap within SECONDS (default 30): exits 2.
//   window_probe --presents      runs a stage of 80 display frames on which a box moves on
//                                frames 60, 63 and 66 only, and prints "presented F1 F2 ..."
//                                (the clip frames on show when the window presented), then exits 0.
//   window_probe --sleeps        runs a still stage with an event posted for display frame 12 and
//                                another for frame 24 (which ends the run), and prints
//                                "event at frame F after T ms, D frames drawn": the loop sleeps
//                                between them, yet the event comes on its frame and on time.
//   window_probe --describe FILE.png       prints "WIDTHxHEIGHT COLOURS" of a PNG
//   window_probe --compare A.png B.png [X Y]  prints how many pixels of B differ from A's
//                                          pixels at offset X,Y (or "size" when B does not fit)

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "display/button.h"
#include "display/clip.h"
#include "display/clip_spec.h"
#include "display/stage.h"
#include "png_file.h"
#include "render/headless_renderer.h"
#include "window/window.h"

namespace {

/// Where the button stands on the stage; the smoke script clicks its centre.
constexpr gn::Rect kButtonArea{800, 450, 300, 160};

int describe(const char* file) {
  const std::optional<gn::render::PixelBuffer> png = gn::render::testing::readPng(file);
  if (!png) {
    std::cerr << "window_probe: cannot read " << file << "\n";
    return 1;
  }
  std::set<std::uint32_t> colours;
  for (int y = 0; y < png->height(); ++y) colours.insert(png->row(y), png->row(y) + png->width());
  std::cout << png->width() << "x" << png->height() << " " << colours.size() << std::endl;
  return 0;
}

int compare(const char* a, const char* b, int atX, int atY) {
  const auto big = gn::render::testing::readPng(a), small = gn::render::testing::readPng(b);
  if (!big || !small) {
    std::cerr << "window_probe: cannot read " << (big ? b : a) << "\n";
    return 1;
  }
  if (atX < 0 || atY < 0 || atX + small->width() > big->width() || atY + small->height() > big->height()) {
    std::cout << "size" << std::endl;
    return 0;
  }
  long differing = 0;
  for (int y = 0; y < small->height(); ++y) {
    for (int x = 0; x < small->width(); ++x) differing += big->at(atX + x, atY + y) != small->at(x, y);
  }
  std::cout << differing << std::endl;
  return 0;
}

/// A stage that stands still but for a box moved on three of its frames.
class MovingBox : public gn::Clip {
 public:
  MovingBox() : gn::Clip(spec()) {
    box_ = std::make_shared<gn::Button>("", gn::Rect{0, 0, 120, 80});
    box_->setPosition({100, 100});
    addChild(box_);
    for (int frame : {60, 63, 66})
      frameAction(frame, [this] { box_->setPosition(box_->position() + gn::Point{150, 20}); });
    frameAction(80, [this] { stop(); });
  }
  static const gn::ClipSpec& spec() {
    static const gn::ClipSpec s{"MovingBox", 80, {}, {}};
    return s;
  }

 private:
  std::shared_ptr<gn::Button> box_;
};

int presents() {
  gn::Stage stage;
  auto root = gn::Clip::create<MovingBox>();
  stage.setRoot(root);
  gn::window::Window window("Window probe");
  std::vector<long> frames;
  window.onFrameDrawn([&](bool presented) {
    if (presented) frames.push_back(root->currentFrame());
  });
  window.run(stage, 24, [&] { return root->isPlaying(); });
  std::cout << "presented";
  for (long frame : frames) std::cout << " " << frame;
  std::cout << std::endl;
  return 0;
}

int sleeps() {
  static const gn::ClipSpec rootSpec{"StillRoot", 1, {}, {}};
  gn::Stage stage;
  stage.setRoot(gn::Clip::createPlain(rootSpec));
  gn::window::Window window("Window probe");
  long eventFrame = -1;
  Uint64 startedMs = 0, eventMs = 0;
  bool done = false;
  stage.post(12, [&] {
    eventFrame = stage.frameCount();
    eventMs = SDL_GetTicks64() - startedMs;
  });
  stage.post(24, [&] { done = true; });
  startedMs = SDL_GetTicks64();
  window.run(stage, 24, [&] { return !done; });
  std::cout << "event at frame " << eventFrame << " after " << eventMs << " ms, " << window.framesDrawn()
            << " frames drawn" << std::endl;
  return 0;
}

/// Pushes an SDL event after `ms`, which wakes a sleeping frame loop.
void wakeAfter(Uint32 ms) {
  SDL_InitSubSystem(SDL_INIT_TIMER);
  SDL_AddTimer(
      ms,
      [](Uint32, void*) -> Uint32 {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
        return 0;
      },
      nullptr);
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

  gn::window::Window window("Window probe");
  bool tapped = false;
  bool saved = false;
  button->onTap({button.get(), "probeTapHandler"}, [&] {
    tapped = true;
    std::cout << "tapped" << std::endl;
    gn::render::HeadlessRenderer headless(gn::render::HeadlessRenderer::kDefaultBackground, window.scale());
    headless.render(stage);
    const gn::render::PixelRect area = window.stageArea();
    std::cout << "stage " << area.x << " " << area.y << " " << area.w << " " << area.h << std::endl;
    saved = window.savePng(shot + ".png") && headless.savePng(shot + ".headless.png");
  });
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(seconds) * 1000;
  wakeAfter(static_cast<Uint32>(seconds) * 1000);  // a still stage sleeps until input comes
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
  } else if ((argc == 4 || argc == 6) && std::string(argv[1]) == "--compare") {
    status =
        compare(argv[2], argv[3], argc == 6 ? std::atoi(argv[4]) : 0, argc == 6 ? std::atoi(argv[5]) : 0);
  } else if (argc == 2 && std::string(argv[1]) == "--presents") {
    status = presents();
  } else if (argc == 2 && std::string(argv[1]) == "--sleeps") {
    status = sleeps();
  } else if (argc == 2 || argc == 3) {
    status = probe(argv[1], argc == 3 ? std::atoi(argv[2]) : 30);
  } else {
    std::cerr << "usage: window_probe SHOT [SECONDS] | --describe FILE.png | --compare A.png B.png [X Y]\n";
  }
  SDL_Quit();
  return status;
}
