// One display frame with a timed exercise screen running its questions (the note clip's
// countdown, and a time-out draw every 36 frames).

#include <benchmark/benchmark.h>

#include "display/clip_registry.h"
#include "display/stage.h"
#include "services/services.h"

namespace {

const gn::ClipSpec kHostSpec{"ExerciseHost", 10, {}, {}};

void BM_DisplayFrameWithTimedExercise(benchmark::State& state) {
  gn::Services services;
  services.random.seed(7);
  gn::Stage& stage = services.stage;
  gn::ClipPtr host = gn::Clip::createPlain(kHostSpec);
  stage.setRoot(host);
  gn::ClipPtr screen = gn::ClipRegistry::instance().create("mc_ej_esp_con2");
  host->addChild(screen);
  stage.tap(*screen->child("btn_play_ej_esp_1"));
  for (auto _ : state) {
    stage.tick();
  }
  benchmark::DoNotOptimize(screen->currentFrame());
}
BENCHMARK(BM_DisplayFrameWithTimedExercise);

}  // namespace
