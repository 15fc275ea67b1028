// What a drill screen keeps of its own run for the line at its end: the share of questions
// right at the first try and the median time of the right answers.

#include "exercises/drill_record.h"

#include <gtest/gtest.h>

#include "display/button.h"

namespace gn::content::exercises {
namespace {

TEST(DrillRecord, TheEndLineAddsUpFirstTriesAndTheMedianTimeOfTheRightAnswers) {
  const Button screen;  // outside any section: English
  DrillRecord record(*findExerciseClass("mc_ej_esp_sin1"), screen);
  EXPECT_EQ(record.endLine(), "") << "nothing ended yet";
  record.asked(1, 0);
  record.right({6, 12}, 24, false);  // 1 s, first try
  record.right({6, 12}, 30, false);  // the question is closed: no second answer
  record.asked(28, 40);
  record.wrongPlace({2, 12}, 50);
  record.right({3, 16}, 40 + 48, false);  // 2 s, after a miss
  record.asked(5, 100);
  record.missed(progress::Outcome::Skip, 130);
  record.asked(6, 200);
  record.wrongNoteHeard(210);
  record.right({5, 14}, 200 + 108, true);  // 4.5 s, after a wrong note heard
  EXPECT_EQ(record.endLine(), "Right at the first try: 25 % \u00B7 median time: 2 s");

  record.restart();
  record.right({6, 12}, 400, false);
  EXPECT_EQ(record.endLine(), "Right at the first try: 25 % \u00B7 median time: 2 s")
      << "an answer with no question shown is none";
}

}  // namespace
}  // namespace gn::content::exercises
