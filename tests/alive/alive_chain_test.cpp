// The chain of a kind's objects alive: the newest alive is found, whichever goes first the
// chain stays whole, and one that is going may stand foremost while it lets go.

#include "alive/alive_chain.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace gn::alive {
namespace {

struct Piece;
AliveChain<Piece> pieces;

struct Piece {
  explicit Piece(int n) : number(n), alive(pieces, *this) {}
  int number;
  AliveChain<Piece>::Link alive;
};

int newestNumber() { return pieces.newest() != nullptr ? pieces.newest()->number : 0; }

TEST(AliveChain, TheNewestAliveIsFoundAndNoneWithoutOne) {
  EXPECT_EQ(pieces.newest(), nullptr);
  const Piece first(1);
  EXPECT_EQ(pieces.newest(), &first);
  {
    const Piece second(2);
    EXPECT_EQ(pieces.newest(), &second);
  }
  EXPECT_EQ(pieces.newest(), &first);
}

// Four pieces made in order, then let go in the order given: after each goes, the newest of
// those left is found; a piece that went out of order left no gap behind.
TEST(AliveChain, WhicheverGoesFirstTheNewestOfThoseLeftIsFound) {
  const std::vector<std::array<int, 4>> orders = {
      {1, 2, 3, 4}, {4, 3, 2, 1}, {2, 3, 1, 4}, {3, 1, 4, 2}, {1, 4, 2, 3}};
  for (const auto& order : orders) {
    std::array<std::unique_ptr<Piece>, 4> made;
    for (int n = 1; n <= 4; ++n) made[n - 1] = std::make_unique<Piece>(n);
    for (const int goes : order) {
      made[goes - 1].reset();
      int expected = 0;
      for (int n = 1; n <= 4; ++n)
        if (made[n - 1] != nullptr) expected = n;
      EXPECT_EQ(newestNumber(), expected)
          << "after " << goes << " went, order " << order[0] << order[1] << order[2] << order[3];
    }
    // A piece made now joins a chain that is whole.
    const Piece again(5);
    EXPECT_EQ(newestNumber(), 5);
  }
  EXPECT_EQ(pieces.newest(), nullptr);
}

TEST(AliveChain, OneStandsForemostOnlyWhileItsGuardLives) {
  Piece older(1);
  const Piece newer(2);
  {
    const AliveChain<Piece>::Foremost foremost(pieces, older);
    EXPECT_EQ(newestNumber(), 1);
    const Piece newest(3);
    EXPECT_EQ(newestNumber(), 1) << "a piece made meanwhile does not take its place";
  }
  EXPECT_EQ(newestNumber(), 2);
}

}  // namespace
}  // namespace gn::alive
