// The full-screen advert on every shape of stage: its card and everything drawn on it stand on
// the stage, and its ✕ is on the stage, big enough to tap, and closes it when tapped where it
// is drawn. The consent form and the services dialog stand on the stage too.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "ads/ad_inspect.h"
#include "ads/ad_overlays.h"
#include "ads/interstitial.h"
#include "app_fixture.h"
#include "display/controls.h"
#include "display/stage_shape.h"
#include "render/headless_renderer.h"

namespace gn::content {
namespace {

/// Draws nothing; notes every shape and text drawn that does not lie on the stage.
class BoundsCanvas : public Canvas {
 public:
  BoundsCanvas(Canvas& fonts, Size stage) : fonts_(fonts), stage_(stage) {}
  Size measureText(std::string_view utf8, const TextStyle& style) override {
    return fonts_.measureText(utf8, style);
  }
  std::vector<std::string> offStage;
  int drawn = 0;

 protected:
  void doFillRect(Rect r, Color c) override {
    // An opaque fill of the whole stage hides what was drawn before it.
    if (c.a == 255 && r.x <= 0 && r.y <= 0 && r.x + r.w >= stage_.w && r.y + r.h >= stage_.h)
      offStage.clear();
    check(r, "rect");
  }
  void doFillRoundedRect(Rect r, float, Color) override { check(r, "rounded rect"); }
  void doLine(Point, Point, Color, float) override {}
  void doFillEllipse(Rect r, Color) override { check(r, "ellipse"); }
  void doStrokeEllipse(Rect r, Color, float) override { check(r, "ellipse"); }
  void doText(std::string_view utf8, Point at, const TextStyle& style) override {
    const Size size = fonts_.measureText(utf8, style);
    check({at.x, at.y, size.w, size.h}, "text \"" + std::string(utf8) + "\"");
  }

 private:
  void check(Rect r, const std::string& what) {
    ++drawn;
    if (r.x < 0 || r.y < 0 || r.x + r.w > stage_.w || r.y + r.h > stage_.h) {
      offStage.push_back(what + " at " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                         std::to_string(r.w) + "x" + std::to_string(r.h));
    }
  }
  Canvas& fonts_;
  Size stage_;
};

struct ShapeCase {
  StageShape shape;
  const char* name;
  float smallestControl;  ///< 61 px (44 CSS px) on a phone's stage
};
// On the wide stage the ✕ keeps the advert's own 60 px (43 CSS px or more there).
constexpr std::array<ShapeCase, 3> kShapes{{{StageShape::Wide, "wide", 60},
                                            {StageShape::Low, "phone sideways", 61},
                                            {StageShape::Tall, "phone upright", 61}}};

TEST(AdvertLayout, TheAdvertStandsOnEveryShapeOfStageAndItsCloseButtonClosesIt) {
  render::HeadlessRenderer fonts;
  for (const ShapeCase& shape : kShapes) {
    setStageShape(shape.shape);
    App app;
    openSpanishSection(app);
    // Closing the note sheets shows the advert loaded meanwhile.
    app.tap(std::string(kSection) + "notes_panel/btn_notas_jalar");
    app.world.step(2);
    app.key("Escape");
    app.world.step(ads::Interstitial::closeDelayFrames() + 2);
    ASSERT_EQ(ads::interstitialState(), ads::InterstitialState::Showing) << shape.name;

    const Size stage = stageSize();
    BoundsCanvas canvas(fonts.canvas(), stage);
    app.world.stage.draw(canvas);
    EXPECT_GT(canvas.drawn, 0) << shape.name;
    for (const std::string& off : canvas.offStage) ADD_FAILURE() << shape.name << ": off the stage: " << off;

    const std::vector<Control> controls = reachableControls(app.world.stage);
    const auto close = std::find_if(controls.begin(), controls.end(),
                                    [](const Control& c) { return c.object->name() == "close"; });
    ASSERT_NE(close, controls.end()) << shape.name << ": the advert's close button is not reachable";
    const Rect at = close->stageArea;
    EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + at.w <= stage.w && at.y + at.h <= stage.h)
        << shape.name << ": the close button stands at " << at.x << "," << at.y << " " << at.w << "x" << at.h;
    EXPECT_GE(std::min(at.w, at.h), shape.smallestControl) << shape.name;

    // Tapped with the pointer where it is drawn, it closes the advert.
    app.world.takeLines();
    const Point middle{at.x + at.w / 2, at.y + at.h / 2};
    app.world.stage.pointer().press(middle, PointerButton::Primary);
    app.world.stage.pointer().release(middle, PointerButton::Primary);
    app.world.step();
    EXPECT_NE(ads::interstitialState(), ads::InterstitialState::Showing) << shape.name;
    const std::vector<std::string> lines = app.world.takeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "interstitial dismissed"), lines.end()) << shape.name;
  }
  setStageShape(StageShape::Wide);
}

TEST(AdvertLayout, EveryAdvertisingPageStandsOnEachShapeOfStage) {
  render::HeadlessRenderer fonts;
  using Kind = ads::ModalPage::Kind;
  for (const ShapeCase& shape : kShapes) {
    setStageShape(shape.shape);
    for (const auto& [kind, name] : {std::pair{Kind::Interstitial, "advert"},
                                     {Kind::ConsentForm, "consent form"},
                                     {Kind::ServicesDialog, "services dialog"}}) {
      const auto page = Clip::create<ads::ModalPage>(kind, [] {});
      const std::string what = std::string(shape.name) + ", " + name;
      BoundsCanvas canvas(fonts.canvas(), stageSize());
      page->draw(canvas);
      EXPECT_GT(canvas.drawn, 0) << what;
      for (const std::string& off : canvas.offStage) ADD_FAILURE() << what << ": off the stage: " << off;
    }
  }
  setStageShape(StageShape::Wide);
}

}  // namespace
}  // namespace gn::content
