// The app's SoundFont, cut out of Debian's General MIDI one at build time, plays its notes
// exactly as the whole font does and is a small part of it; the cutter keeps any presets asked
// for (stereo samples, drum kits of many instruments) and turns damaged files away.

#include "soundfont_cut.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sound/audio_settings.h"

namespace gn::soundfont {
namespace {

constexpr const char* kDebianFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kRate = 48000;

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// `key` struck on preset bank:program of `font`, held 0.6 s and let ring 0.4 s, as the app's
/// synthesiser renders it (left and right interleaved).
std::vector<float> render(const std::string& font, PresetId preset, int key) {
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_ERR, nullptr, nullptr);  // a preset asked for that is not there
  fluid_settings_t* settings = new_fluid_settings();
  sound::applySynthSettings(settings, kRate);
  fluid_synth_t* synth = new_fluid_synth(settings);
  const int id = fluid_synth_sfload(synth, font.c_str(), 1);
  std::vector<float> out;
  if (id != FLUID_FAILED &&
      fluid_synth_program_select(synth, 0, id, preset.bank, preset.program) == FLUID_OK) {
    auto play = [&](double seconds) {
      const std::size_t at = out.size();
      const int frames = static_cast<int>(seconds * kRate);
      out.resize(at + 2 * static_cast<std::size_t>(frames));
      fluid_synth_write_float(synth, frames, out.data() + at, 0, 2, out.data() + at, 1, 2);
    };
    fluid_synth_noteon(synth, 0, key, sound::kVelocity);
    play(0.6);
    fluid_synth_noteoff(synth, 0, key);
    play(0.4);
  }
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return out;
}

float peak(const std::vector<float>& samples) {
  float p = 0;
  for (float s : samples) p = std::max(p, std::abs(s));
  return p;
}

/// Where the sample headers (46-byte records, the last one a terminal) of `font` start, and
/// how many there are; the table is the file's last chunk, after every sample.
struct SampleHeaders {
  std::size_t at = 0, count = 0;
  std::string name(const std::vector<std::uint8_t>& font, std::size_t i) const {
    const char* n = reinterpret_cast<const char*>(font.data() + at + 46 * i);
    return std::string(n, strnlen(n, 20));
  }
};
SampleHeaders sampleHeaders(const std::vector<std::uint8_t>& font) {
  const std::string id = "shdr";
  const auto chunk = std::find_end(font.begin(), font.end(), id.begin(), id.end());
  if (chunk == font.end()) return {};
  const auto at = static_cast<std::size_t>(chunk - font.begin()) + 8;
  return {at, (font.size() - at) / 46 - 1};
}
std::size_t sampleNamed(const std::vector<std::uint8_t>& font, const std::string& name) {
  const SampleHeaders h = sampleHeaders(font);
  for (std::size_t i = 0; i < h.count; ++i) {
    if (h.name(font, i) == name) return i;
  }
  return h.count;
}

class SoundFontCut : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kDebianFont)) GTEST_SKIP() << "timgm6mb-soundfont is not installed";
  }
};

TEST_F(SoundFontCut, TheAppsFontPlaysTheGuitarAsTheWholeFontDoesAndIsAFractionOfIt) {
  // The first place the app looks: beside its executable, as beside this test's.
  const std::string appFont = sound::soundFontPaths().front();
  ASSERT_TRUE(std::filesystem::exists(appFont)) << appFont;
  EXPECT_LT(std::filesystem::file_size(appFont) * 50, std::filesystem::file_size(kDebianFont));
  const PresetId guitar{0, sound::kNylonGuitarProgram};
  for (int key : {40, 52, 57, 64, 71, 76, 83, 88}) {  // E2 ... E6, the guitar's sounding range
    const std::vector<float> whole = render(kDebianFont, guitar, key);
    EXPECT_GT(peak(whole), 0.05f) << key;
    EXPECT_EQ(render(appFont, guitar, key), whole) << key;
  }
}

TEST_F(SoundFontCut, KeepsEveryPresetAskedForAndPlaysEachAsTheWholeFontDoes) {
  const std::vector<std::uint8_t> whole = readFile(kDebianFont);
  // Steel guitar, a piano, the standard drum kit (many instruments, a preset of bank 128).
  const std::vector<PresetId> presets{{0, 25}, {0, 0}, {128, 0}};
  const CutResult cut = cutSoundFont(whole, presets);
  ASSERT_EQ(cut.error, "");
  const std::string path = testing::TempDir() + "cut_" + std::to_string(getpid()) + ".sf2";
  writeFile(path, cut.bytes);
  EXPECT_LT(cut.bytes.size(), whole.size() / 4);
  struct Case {
    PresetId preset;
    int key;
  };
  for (const Case& c : {Case{{0, 25}, 45}, Case{{0, 25}, 81}, Case{{0, 0}, 60}, Case{{128, 0}, 36},
                        Case{{128, 0}, 38}, Case{{128, 0}, 42}, Case{{128, 0}, 49}}) {
    const std::vector<float> expected = render(kDebianFont, c.preset, c.key);
    EXPECT_GT(peak(expected), 0.01f) << c.preset.bank << ":" << c.preset.program << " key " << c.key;
    EXPECT_EQ(render(path, c.preset, c.key), expected)
        << c.preset.bank << ":" << c.preset.program << " key " << c.key;
  }
  // What was not asked for is gone.
  EXPECT_TRUE(render(path, {0, 24}, 60).empty());
  std::filesystem::remove(path);
}

TEST_F(SoundFontCut, KeepsTheOtherHalfOfAStereoSampleAndWhereItsLinkPoints) {
  std::vector<std::uint8_t> font = readFile(kDebianFont);
  const std::vector<PresetId> guitar{{0, 24}};
  const std::vector<std::uint8_t> guitarOnly = cutSoundFont(font, guitar).bytes;
  ASSERT_GT(sampleHeaders(guitarOnly).count, 0u);
  // Make one of the guitar's samples the left half of a pair whose right half is a sample the
  // guitar does not play (the last of the font's).
  const SampleHeaders whole = sampleHeaders(font);
  const std::string leftName = sampleHeaders(guitarOnly).name(guitarOnly, 0);
  const std::string rightName = whole.name(font, whole.count - 1);
  ASSERT_EQ(sampleNamed(guitarOnly, rightName), sampleHeaders(guitarOnly).count);
  const std::size_t left = sampleNamed(font, leftName), right = whole.count - 1;
  auto pair = [&](std::size_t sample, std::size_t partner, std::uint8_t type) {
    std::uint8_t* h = font.data() + whole.at + 46 * sample;
    h[42] = static_cast<std::uint8_t>(partner);
    h[43] = static_cast<std::uint8_t>(partner >> 8);
    h[44] = type;
    h[45] = 0;
  };
  pair(left, right, 4);
  pair(right, left, 2);

  const CutResult cut = cutSoundFont(font, guitar);
  ASSERT_EQ(cut.error, "");
  const SampleHeaders kept = sampleHeaders(cut.bytes);
  EXPECT_EQ(kept.count, sampleHeaders(guitarOnly).count + 1);
  const std::size_t newLeft = sampleNamed(cut.bytes, leftName), newRight = sampleNamed(cut.bytes, rightName);
  ASSERT_LT(newRight, kept.count);
  auto link = [&](std::size_t i) {
    return cut.bytes[kept.at + 46 * i + 42] | cut.bytes[kept.at + 46 * i + 43] << 8;
  };
  EXPECT_EQ(static_cast<std::size_t>(link(newLeft)), newRight);
  EXPECT_EQ(static_cast<std::size_t>(link(newRight)), newLeft);
}

TEST_F(SoundFontCut, TurnsAwayWhatItCannotCut) {
  const std::vector<std::uint8_t> whole = readFile(kDebianFont);
  const std::vector<PresetId> guitar{{0, 24}};
  const std::vector<std::uint8_t> guitarFont = cutSoundFont(whole, guitar).bytes;
  ASSERT_FALSE(guitarFont.empty());
  // The guitar font's one preset zone names instrument 0 (an "instrument" generator, 41, with
  // its amount after it); point it past the instruments.
  std::vector<std::uint8_t> badLink = guitarFont;
  const std::string pgen = "pgen";
  auto at = std::search(badLink.begin(), badLink.end(), pgen.begin(), pgen.end());
  ASSERT_NE(at, badLink.end());
  for (auto g = at + 8; g + 4 <= badLink.end(); g += 4) {
    if (g[0] == 41 && g[1] == 0) {
      g[2] = 0xE7;
      g[3] = 0x03;
      break;
    }
  }
  std::vector<std::uint8_t> notRiff = whole;
  notRiff[0] = 'X';
  const std::vector<std::uint8_t> cutShort(whole.begin(),
                                           whole.begin() + static_cast<long>(whole.size() / 2));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    std::vector<PresetId> presets;
    std::string error;
  };
  const std::vector<Case> cases{
      {"empty", {}, guitar, "not a SoundFont 2 file"},
      {"not RIFF", notRiff, guitar, "not a SoundFont 2 file"},
      {"cut short", cutShort, guitar, "the file is cut short"},
      {"no such preset", whole, {{0, 24}, {3, 24}}, "no preset 3:24 in the SoundFont"},
      {"a link past its table", badLink, guitar, "a table of presets or samples is damaged"},
  };
  for (const Case& c : cases) {
    const CutResult result = cutSoundFont(c.file, c.presets);
    EXPECT_EQ(result.error, c.error) << c.what;
    EXPECT_TRUE(result.bytes.empty()) << c.what;
  }
}

TEST(SoundFontCutPresets, ReadsBankColonProgram) {
  struct Case {
    const char* text;
    bool ok;
    int bank, program;
  };
  for (const Case& c : {Case{"0:24", true, 0, 24}, Case{"128:0", true, 128, 0}, Case{"24", false, 0, 0},
                        Case{":24", false, 0, 0}, Case{"0:", false, 0, 0}, Case{"0:24x", false, 0, 0},
                        Case{"-1:24", false, 0, 0}, Case{"0:65536", false, 0, 0}}) {
    PresetId preset;
    EXPECT_EQ(parsePresetId(c.text, preset), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(preset.bank, c.bank) << c.text;
      EXPECT_EQ(preset.program, c.program) << c.text;
    }
  }
}

}  // namespace
}  // namespace gn::soundfont
