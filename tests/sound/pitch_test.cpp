// The platform's pitch: the key the synthesiser strikes for a written pitch, and back.

#include "sound/pitch.h"

#include <gtest/gtest.h>

#include <optional>

namespace gn::sound {
namespace {

TEST(Pitch, SoundsAnOctaveBelowTheWrittenPitchWithinTheKeys) {
  struct Row {
    int written;
    std::optional<int> key;
  };
  constexpr Row rows[] = {
      {64, 52},            // written E4, the low E string's twelfth fret: sounds E3
      {139, 127},          // the highest key
      {12, 0},             // written C0: the lowest key
      {11, std::nullopt},  // below key 0 once sounded
      {140, std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(soundingKey(Pitch{row.written}), row.key) << row.written;
}

TEST(Pitch, AHeardPitchIsWrittenAnOctaveAbove) {
  for (const int sounding : {40, 52, 88}) {
    const Pitch written = writtenForSounding(sounding);
    EXPECT_EQ(written.written, sounding + 12);
    EXPECT_EQ(written.sounding(), sounding);
  }
}

}  // namespace
}  // namespace gn::sound
