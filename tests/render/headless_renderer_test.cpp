// The headless renderer draws a stage and writes it as a PNG that reads back whole.

#include "render/headless_renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "display/button.h"
#include "display/clip.h"
#include "display/clip_spec.h"
#include "display/stage.h"
#include "pixels.h"

namespace gn::render {
namespace {

using testing::near;

const ClipSpec& rootSpec() {
  static const ClipSpec spec{"RenderTestRoot", 1, {}, {}};
  return spec;
}

TEST(HeadlessRenderer, DrawsTheStageOnItsBackground) {
  Stage stage;
  auto root = Clip::createPlain(rootSpec());
  stage.setRoot(root);
  auto button = std::make_shared<Button>("Mi", Rect{0, 0, 200, 80});
  button->setPosition({300, 200});
  button->look().fill = {40, 160, 60};
  root->addChild(button);

  HeadlessRenderer renderer({10, 20, 30});
  renderer.render(stage);
  EXPECT_TRUE(near(renderer.pixelAt(5, 5), {10, 20, 30}));
  EXPECT_TRUE(near(renderer.pixelAt(310, 215), {40, 160, 60}));
  EXPECT_TRUE(near(renderer.pixelAt(300, 240), button->look().border));

  button->setVisible(false);
  renderer.render(stage);
  EXPECT_TRUE(near(renderer.pixelAt(310, 215), {10, 20, 30}));
}

TEST(HeadlessRenderer, SavesAPngThatReadsBackAtStageSize) {
  HeadlessRenderer renderer;
  renderer.clear();
  renderer.canvas().fillRect({0, 0, 100, 100}, {255, 0, 0});
  const std::string path =
      (std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(getpid()) + ".png"))
          .string();
  ASSERT_TRUE(renderer.savePng(path));

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 1280);
  EXPECT_EQ(loaded->h, 720);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  EXPECT_EQ(pixels[0], 255);  // red corner
  EXPECT_EQ(pixels[1], 0);
  const std::uint8_t* far = pixels + 700 * rgba->pitch + 1200 * 4;
  EXPECT_EQ(far[1], 255);  // white elsewhere
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);

  EXPECT_FALSE(renderer.savePng("/nonexistent-dir/shot.png"));
}

}  // namespace
}  // namespace gn::render
