// The settings panel's switch labels, in each language and on each shape of stage: every
// label is drawn at the same size, inside its row, however long it is.

#include "switch_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/headless_renderer.h"
#include "settings_panel.h"
#include "settings_words.h"

namespace gn::shell {
namespace {

struct DrawnText {
  std::string text;
  Rect box;  ///< where its glyphs stand
  float size;
};

/// Draws nothing; measures text with the real fonts and keeps every text drawn.
class TextCanvas : public Canvas {
 public:
  explicit TextCanvas(Canvas& fonts) : fonts_(fonts) {}
  Size measureText(std::string_view utf8, const TextStyle& style) override {
    return fonts_.measureText(utf8, style);
  }
  std::vector<DrawnText> texts;

 protected:
  void doFillRect(Rect, Color) override {}
  void doFillRoundedRect(Rect, float, Color) override {}
  void doLine(Point, Point, Color, float) override {}
  void doFillEllipse(Rect, Color) override {}
  void doStrokeEllipse(Rect, Color, float) override {}
  void doText(std::string_view utf8, Point at, const TextStyle& style) override {
    const Size size = fonts_.measureText(utf8, style);
    texts.push_back({std::string(utf8), {at.x, at.y, size.w, size.h}, style.size});
  }

 private:
  Canvas& fonts_;
};

TEST(SwitchRow, EveryLabelInEveryLanguageIsDrawnAtOneSizeInsideItsRowOnEachStage) {
  render::HeadlessRenderer fonts;
  for (const StageShape shape : {StageShape::Wide, StageShape::Low, StageShape::Tall}) {
    const PanelLayout& layout = forShape(kPanelLayouts, shape);
    for (const SettingsWords& words : kSettingsWords) {
      for (const auto& [row, label] : {std::pair{layout.listenSwitch, words.listen},
                                       {layout.handSwitch, words.leftHanded},
                                       {layout.keepSwitch, words.keepProgress}}) {
        TextCanvas canvas(fonts.canvas());
        drawSwitchRow(canvas, row, label, {}, false);
        const std::string name = std::string(words.code) + " \"" + std::string(label) + "\"";
        ASSERT_FALSE(canvas.texts.empty()) << name;
        std::string drawn;
        for (const DrawnText& t : canvas.texts) {
          drawn += (drawn.empty() ? "" : " ") + t.text;
          EXPECT_EQ(t.size, kSwitchLabelSize) << name << ": \"" << t.text << "\"";
          // Left of the switch, inside the row.
          EXPECT_TRUE(t.box.x >= row.x && t.box.x + t.box.w <= row.x + row.w - 140 && t.box.y >= row.y &&
                      t.box.y + t.box.h <= row.y + row.h)
              << name << ": \"" << t.text << "\" at " << t.box.x << "," << t.box.y << " " << t.box.w << "x"
              << t.box.h << " in a row at " << row.x << "," << row.y << " " << row.w << "x" << row.h;
        }
        EXPECT_EQ(drawn, label) << name << ": the whole label, once";
      }
    }
  }
}

}  // namespace
}  // namespace gn::shell
