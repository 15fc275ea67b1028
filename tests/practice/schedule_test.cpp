// The Leitner schedule: a missed or slow question comes back three to six questions later and
// never at once, no question comes twice in a row, and weak questions come more often.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "practice/practice_schedule.h"

namespace gn::content::practice {
namespace {

std::function<double()> generator(unsigned seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
}

struct Drill {
  std::vector<int> asked;
  std::vector<Answer> answers;
};

// `length` questions from a pool of `pool`, each answered as `answerOf` says.
Drill drill(int pool, int length, unsigned seed,
            const std::function<Answer(int question, int turn)>& answerOf) {
  PracticeSchedule schedule(pool, generator(seed));
  Drill r;
  for (int turn = 0; turn < length; ++turn) {
    const int q = schedule.next();
    r.asked.push_back(q);
    r.answers.push_back(answerOf(q, turn));
    schedule.record(r.answers.back());
  }
  return r;
}

TEST(PracticeSchedule, AMissedOrSlowQuestionReturnsThreeToSixQuestionsLaterAndNeverAtOnce) {
  // Pools as small as a drill's and larger; misses now and then, in runs, and all the time.
  const std::vector<std::function<Answer(int, int)>> patterns{
      [](int q, int) { return q % 3 == 0 ? Answer::Missed : Answer::Quick; },
      [](int, int turn) { return turn % 2 == 0 ? Answer::Slow : Answer::Quick; },
      [](int, int turn) { return turn % 7 < 3 ? Answer::Missed : Answer::Quick; },
      [](int, int) { return Answer::Missed; },
  };
  for (const int pool : {7, 12, 41}) {
    for (std::size_t p = 0; p < patterns.size(); ++p) {
      for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("pool " + std::to_string(pool) + ", pattern " + std::to_string(p) + ", seed " +
                     std::to_string(seed));
        const Drill r = drill(pool, 200, seed, patterns[p]);
        int checked = 0;
        for (std::size_t t = 0; t + 6 < r.asked.size(); ++t) {
          if (r.answers[t] == Answer::Quick) continue;
          std::size_t again = t + 1;
          while (again < r.asked.size() && r.asked[again] != r.asked[t]) ++again;
          ASSERT_GE(again - t, 3U) << "turn " << t;
          ASSERT_LE(again - t, 6U) << "turn " << t;
          ++checked;
        }
        EXPECT_GT(checked, 0);
      }
    }
  }
}

TEST(PracticeSchedule, TheSameQuestionNeverComesTwiceInARow) {
  for (const int pool : {2, 3, 7, 30}) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
      const Drill r = drill(pool, 300, seed, [](int q, int turn) {
        return (q + turn) % 4 == 0 ? Answer::Missed : Answer::Quick;
      });
      for (std::size_t t = 1; t < r.asked.size(); ++t) {
        ASSERT_NE(r.asked[t], r.asked[t - 1]) << "pool " << pool << ", seed " << seed << ", turn " << t;
      }
    }
  }
  // One question alone can only be asked again.
  PracticeSchedule alone(1, generator(1));
  EXPECT_EQ(alone.next(), 0);
  alone.record(Answer::Missed);
  EXPECT_EQ(alone.next(), 0);
}

TEST(PracticeSchedule, WeakQuestionsComeMoreOftenThanKnownOnes) {
  // Question 0 is always missed, 1 always slow, the others always quick.
  std::map<int, int> times;
  for (unsigned seed = 1; seed <= 10; ++seed) {
    const Drill r = drill(10, 200, seed, [](int q, int) {
      return q == 0 ? Answer::Missed : q == 1 ? Answer::Slow : Answer::Quick;
    });
    for (const int q : r.asked) ++times[q];
  }
  for (int q = 2; q < 10; ++q) {
    EXPECT_GT(times[0], 2 * times[q]) << q;
    EXPECT_GT(times[1], 2 * times[q]) << q;
  }
}

TEST(PracticeSchedule, BoxesMoveWithTheAnswersAndStartFromStoredHistory) {
  PracticeSchedule schedule(3, [] { return 0.0; });
  schedule.seed(0, {.answers = 10, .rightFirstTry = 10});
  schedule.seed(1, {.answers = 10, .rightFirstTry = 5});
  schedule.seed(2, {});
  EXPECT_EQ(schedule.box(0), 5);
  EXPECT_EQ(schedule.box(1), 3);
  EXPECT_EQ(schedule.box(2), 1);
  // With u = 0 the draw takes the first question it weighs; box 5 weighs least, yet is
  // asked when it is the first. Its miss sends it back to box 1, to return 3 questions on.
  const int first = schedule.next();
  EXPECT_EQ(first, 0);
  schedule.record(Answer::Missed);
  EXPECT_EQ(schedule.box(0), 1);
  EXPECT_EQ(schedule.returnsAt(0), 3);
  EXPECT_EQ(schedule.next(), 1);
  schedule.record(Answer::Quick);
  EXPECT_EQ(schedule.box(1), 4);
  EXPECT_EQ(schedule.next(), 2);  // 0 waits for its turn, 1 was just asked
  schedule.record(Answer::Slow);
  EXPECT_EQ(schedule.box(2), 1);
  EXPECT_EQ(schedule.next(), 0);  // its turn
  EXPECT_EQ(schedule.returnsAt(0), -1);
}

TEST(PracticeSchedule, TheRandomSourceDecidesTheDrawByWeight) {
  // Three questions in boxes 1, 1 and 3 weigh 16, 16 and 4: u below 16/36 draws the first,
  // below 32/36 the second, above it the third.
  for (const auto& [u, expected] :
       std::vector<std::pair<double, int>>{{0.0, 0}, {0.43, 0}, {0.45, 1}, {0.88, 1}, {0.9, 2}}) {
    PracticeSchedule schedule(3, [u = u] { return u; });
    schedule.seed(2, {.answers = 2, .rightFirstTry = 1});
    EXPECT_EQ(schedule.next(), expected) << u;
  }
}

}  // namespace
}  // namespace gn::content::practice
