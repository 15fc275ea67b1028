// Cost of drawing one full screen in software at 1280×720: sixty labelled buttons and a few
// lines of text, as a busy section screen has. Text comes from the renderer's cache after
// the first frame, as it does while a screen stands still.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "display/button.h"
#include "display/clip.h"
#include "display/clip_spec.h"
#include "display/stage.h"
#include "display/text_field.h"
#include "render/headless_renderer.h"

namespace {

const gn::ClipSpec& screenSpec() {
  static const gn::ClipSpec spec{"BenchScreen", 1, {}, {}};
  return spec;
}

void buildScreen(gn::Stage& stage) {
  auto root = gn::Clip::createPlain(screenSpec());
  stage.setRoot(root);
  constexpr int kColumns = 10, kRows = 6;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      auto button = std::make_shared<gn::Button>("Sol" + std::to_string(row * kColumns + column),
                                                 gn::Rect{0, 0, 110, 70});
      button->setPosition(
          {20.0f + 124.0f * static_cast<float>(column), 140.0f + 90.0f * static_cast<float>(row)});
      root->addChild(button);
    }
  }
  const gn::TextStyle title{.size = 40, .font = gn::Font::SansBold, .align = gn::Align::Center};
  root->addChild(std::make_shared<gn::TextField>("Notas de la guitarra", gn::Rect{0, 20, 1280, 60}, title));
  const gn::TextStyle body{.size = 22};
  root->addChild(std::make_shared<gn::TextField>("Toca la nota que ves en el pentagrama",
                                                 gn::Rect{20, 80, 800, 40}, body));
  const gn::TextStyle score{.size = 28, .align = gn::Align::Right};
  root->addChild(std::make_shared<gn::TextField>("Puntos: 42", gn::Rect{900, 80, 360, 40}, score));
}

void BM_SoftwareRenderOfAScreen(benchmark::State& state) {
  gn::Stage stage;
  buildScreen(stage);
  gn::render::HeadlessRenderer renderer;
  renderer.render(stage);  // the first frame rasterises the text
  for (auto _ : state) {
    renderer.render(stage);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SoftwareRenderOfAScreen)->Unit(benchmark::kMillisecond);

}  // namespace
