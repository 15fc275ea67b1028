// Window points to stage points: the stage is scaled to fit and centred between black bars.

#include "render/letterbox.h"

#include <gtest/gtest.h>

#include <optional>

namespace gn::render {
namespace {

struct MappingCase {
  const char* name;
  Size window;
  Point windowPoint;
  std::optional<Point> stagePoint;
};

TEST(Letterbox, MapsWindowPointsToTheStage) {
  const MappingCase cases[] = {
      {"exact size, top left", {1280, 720}, {0, 0}, Point{0, 0}},
      {"exact size, inside", {1280, 720}, {640, 360}, Point{640, 360}},
      {"exact size, past the right edge", {1280, 720}, {1280, 10}, std::nullopt},
      {"double size", {2560, 1440}, {200, 100}, Point{100, 50}},
      {"half size", {640, 360}, {639, 359}, Point{1278, 718}},
      // Wide window 1920x720: the stage keeps scale 1, bars of 320 left and right.
      {"wide, left bar", {1920, 720}, {100, 360}, std::nullopt},
      {"wide, right bar", {1920, 720}, {1700, 360}, std::nullopt},
      {"wide, stage left edge", {1920, 720}, {320, 0}, Point{0, 0}},
      {"wide, stage centre", {1920, 720}, {960, 360}, Point{640, 360}},
      // Tall window 640x1000: scale 0.5, the stage is 640x360 with bars of 320 above and below.
      {"tall, top bar", {640, 1000}, {320, 100}, std::nullopt},
      {"tall, bottom bar", {640, 1000}, {320, 900}, std::nullopt},
      {"tall, inside", {640, 1000}, {100, 400}, Point{200, 160}},
      {"no area", {0, 0}, {0, 0}, std::nullopt},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Point> got = windowToStage(c.windowPoint, c.window);
    ASSERT_EQ(got.has_value(), c.stagePoint.has_value());
    if (got) {
      EXPECT_NEAR(got->x, c.stagePoint->x, 0.01);
      EXPECT_NEAR(got->y, c.stagePoint->y, 0.01);
    }
  }
}

TEST(Letterbox, StageAreaIsCentredAndKeepsItsShape) {
  EXPECT_EQ(stageArea({1920, 720}), (Rect{320, 0, 1280, 720}));
  EXPECT_EQ(stageArea({640, 1000}), (Rect{0, 320, 640, 360}));
  EXPECT_EQ(stageArea({1280, 720}), (Rect{0, 0, 1280, 720}));
}

}  // namespace
}  // namespace gn::render
