// One display frame of the app at its busiest: ContentRoot on the Spanish section, with the
// timed drill of exercise 2 open on a question whose note clip is counting down (a time-out
// draw every 36 frames moves the screen on). Timed alone (Stage::tick) and together with a
// software render of the whole 1280×720 stage, banner included.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "display/spoken_walk.h"
#include "open_drill.h"
#include "render/headless_renderer.h"
#include "render/png_writer.h"

namespace {

void BM_SectionFrameUpdate(benchmark::State& state) {
  OpenDrill app;
  for (auto _ : state) app.stage().tick();
  benchmark::DoNotOptimize(app.questionFrame());
}
BENCHMARK(BM_SectionFrameUpdate);

void BM_SectionFrameUpdateAndRender(benchmark::State& state) {
  OpenDrill app;
  gn::render::HeadlessRenderer renderer;
  renderer.render(app.stage());  // the first frame rasterises the texts on show
  for (auto _ : state) {
    app.stage().tick();
    renderer.render(app.stage());
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(app.questionFrame());
}
BENCHMARK(BM_SectionFrameUpdateAndRender)->Unit(benchmark::kMillisecond);

// What the window does each display frame: a tick, then repainting only what changed, at
// the window's pixel size (arg: the picture's width; 1280 is the stage's own size).
void BM_TimedDrillFrameInWindow(benchmark::State& state) {
  OpenDrill app;
  gn::render::HeadlessRenderer renderer(gn::render::HeadlessRenderer::kDefaultBackground,
                                        static_cast<float>(state.range(0)) / 1280.0f);
  renderer.renderChanges(app.stage());
  long area = 0;
  for (auto _ : state) {
    app.stage().tick();
    for (const gn::render::PixelRect& r : renderer.renderChanges(app.stage()))
      area += static_cast<long>(r.w) * r.h;
    benchmark::ClobberMemory();
  }
  state.counters["repainted_px_per_frame"] =
      static_cast<double>(area) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(app.questionFrame());
}
BENCHMARK(BM_TimedDrillFrameInWindow)->Arg(1280)->Arg(1920)->Unit(benchmark::kMillisecond);

// A still stage: each display frame is drawn into a list and found equal to the one on show.
void BM_StillFrameCheck(benchmark::State& state) {
  OpenDrill app;
  gn::render::HeadlessRenderer renderer;
  renderer.renderChanges(app.stage());
  for (auto _ : state) benchmark::DoNotOptimize(renderer.renderChanges(app.stage()).size());
}
BENCHMARK(BM_StillFrameCheck)->Unit(benchmark::kMicrosecond);

// What the web page's mirror of the controls costs on that screen each drawn frame: arg 0 the
// fingerprint of the tree it takes to see whether anything could have changed; arg 1 the
// reference, the whole named walk (every control's reach probed, sorted, named) it would take
// without it, and does take after input or a change of shape.
void BM_MirrorFrameCheck(benchmark::State& state) {
  OpenDrill app;
  const bool walk = state.range(0) == 1;
  std::size_t controls = 0;
  for (auto _ : state) {
    if (walk) {
      controls = gn::spokenWalk(app.stage()).size();
      benchmark::DoNotOptimize(controls);
    } else {
      benchmark::DoNotOptimize(gn::treeFingerprint(app.stage()));
    }
  }
  if (walk) state.counters["controls"] = static_cast<double>(controls);
}
BENCHMARK(BM_MirrorFrameCheck)->ArgName("reference")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The console's `screenshot` of that screen: painted whole, then written as PNG. Arg 0 is the
// app's fast writer; arg 1 the reference, the same picture compressed with the effort of a
// general-purpose PNG writer (zlib level 6, the best filter per row), as screenshots were
// written before.
void BM_Screenshot(benchmark::State& state) {
  OpenDrill app;
  gn::render::HeadlessRenderer renderer;
  renderer.render(app.stage());
  const std::string path = "/tmp/gn_bench_screenshot_" + std::to_string(getpid()) + ".png";
  const auto effort = state.range(0) == 0 ? gn::render::PngEffort::Fast : gn::render::PngEffort::Compact;
  for (auto _ : state) {
    renderer.render(app.stage());
    if (!gn::render::writePng(renderer.pixels(), path, effort)) state.SkipWithError("cannot write the PNG");
  }
  state.counters["file_KiB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024;
  std::filesystem::remove(path);
}
BENCHMARK(BM_Screenshot)
    ->ArgName("reference")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
