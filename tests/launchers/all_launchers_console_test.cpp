// Every one of the 120 exercise launchers, driven through the automation console as a user
// drives the app: in its own section, a tap opens an exercise screen of the launcher's class
// and puts ContentRoot on the focus frame; the screen's close brings ContentRoot back to the
// section's base and the launcher back to its frame 1.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../faults/app_process.h"
#include "common/section_numbering.h"
#include "exercises/launcher_table.h"

namespace gn {
namespace {

using content::exercises::kLaunchers;
using content::exercises::LauncherRow;

constexpr std::string_view kRoot = "contentLoader/ContentRoot";

struct Script {
  std::string text;
  std::vector<std::string> answers;  ///< what each query must answer, in order

  void command(const std::string& line) { text += line + "\n"; }
  void query(const std::string& line, const std::string& answer) {
    command(line);
    answers.push_back("= " + answer);
  }
};

/// The class name the console gives the topmost child in a `children` answer.
std::string topmostClass(const std::string& answer) {
  const auto colon = answer.rfind(':');
  return colon == std::string::npos ? "" : answer.substr(colon + 1);
}

TEST(AllLaunchers, OpenTheirScreenInTheirSectionAndCloseBackToIt) {
  Script script;
  std::vector<const LauncherRow*> order;
  script.command("set ads.fill false");  // no interstitial covers the section between launchers
  script.command("start");
  for (content::Track track : content::kTracks) {
    for (content::Language language : content::kLanguages) {
      const int base = content::sectionBase(language, track);
      script.command("tap button_1");  // load the lessons afresh: no way leads back home
      script.command("tap " + std::string(kRoot) + "/" +
                     (track == content::Track::Zoom ? "btn_zoom_esp" : "btn_zoom_tab_esp"));
      std::string picker(content::info(language).pickerName);
      if (track == content::Track::ZoomTab) picker += "_bis";
      script.command("tap " + std::string(kRoot) + "/" + picker);
      script.query("frame " + std::string(kRoot), std::to_string(base));
      for (const LauncherRow& row : kLaunchers) {
        if (row.sectionBase != base) continue;
        const std::string launcher = std::string(kRoot) + "/section_menu/@" + std::string(row.className);
        script.command("tap " + launcher + "/btn_notas_jalar");
        script.query("frame " + std::string(kRoot), std::to_string(base + 1));
        script.command("children " + launcher);
        script.answers.emplace_back();  // checked below: the topmost child's class
        order.push_back(&row);
        script.command("tap " + launcher + "/@" + std::string(row.exerciseClass) + "/btn_cerrar_ej");
        script.query("frame " + std::string(kRoot), std::to_string(base));
        script.query("frame " + launcher, "1");
        script.query("exists " + launcher + "/@" + std::string(row.exerciseClass), "no");
      }
      script.command("tap button_1");  // unload
    }
  }
  script.command("quit");
  ASSERT_EQ(order.size(), kLaunchers.size());

  faults::ScratchFolder folder;
  const faults::AppRun run = faults::runHeadless(faults::appBesideThisTest(), script.text, folder);
  std::vector<std::string> answers;
  for (const std::string& line : run.output) {
    if (line.rfind("= ", 0) == 0 || line == "=") answers.push_back(line);
    EXPECT_NE(line.rfind("! ", 0), 0U) << line;
  }
  EXPECT_EQ(run.exitStatus, 0);
  ASSERT_EQ(answers.size(), script.answers.size()) << run.errors;
  std::size_t opened = 0;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (script.answers[i].empty()) {
      const LauncherRow& row = *order[opened++];
      EXPECT_EQ(topmostClass(answers[i]), row.exerciseClass) << row.className;
    } else {
      EXPECT_EQ(answers[i], script.answers[i]) << "answer " << i;
    }
  }
  EXPECT_EQ(opened, kLaunchers.size());
}

}  // namespace
}  // namespace gn
