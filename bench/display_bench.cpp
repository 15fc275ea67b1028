// Cost of one display frame of a tree of a few hundred clips, a third of them playing.

#include <benchmark/benchmark.h>

#include "display/clip.h"
#include "display/stage.h"

namespace {

const gn::ClipSpec& leafSpec() {
  static const gn::ClipSpec spec{"Leaf", 48, {}, {}};
  return spec;
}

void BM_DisplayFrame(benchmark::State& state) {
  gn::Stage stage;
  const gn::ClipSpec groupSpec{"Group", 1, {}, {}};
  auto root = gn::Clip::createPlain(groupSpec);
  stage.setRoot(root);
  const auto clips = state.range(0);
  for (int g = 0; g < clips / 20; ++g) {
    auto group = gn::Clip::createPlain(groupSpec);
    root->addChild(group);
    for (int i = 0; i < 20; ++i) {
      auto leaf = gn::Clip::createPlain(leafSpec());
      if (i % 3 != 0) leaf->stop();
      group->addChild(leaf);
    }
  }
  for (auto _ : state) stage.tick();
  state.SetItemsProcessed(state.iterations() * clips);
}
BENCHMARK(BM_DisplayFrame)->Arg(100)->Arg(300)->Arg(600);

}  // namespace
