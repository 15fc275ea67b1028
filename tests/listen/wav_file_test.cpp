// Reading sound files for `hear`: the forms the listener takes are read at the rate asked
// for; a file that claims more than it holds, a rate outside 8 to 192 kHz or a length past
// ten minutes is refused before its sound is read or memory is set aside for it, saying which.

#include "listen/wav_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "scratch_wav.h"

namespace gn::listen {
namespace {

constexpr int kOutRate = 16000;

void put32(std::string& bytes, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i) & 0xFF);
}
void put16(std::string& bytes, std::uint32_t v) {
  for (int i = 0; i < 2; ++i) bytes += static_cast<char>(v >> (8 * i) & 0xFF);
}

struct Header {
  std::uint16_t tag = 1;  // PCM
  std::uint16_t channels = 1;
  std::uint32_t rate = 8000;
  std::uint16_t bits = 16;
  bool extensible = false;
  std::string before;  ///< chunks between "fmt " and "data"
  std::uint64_t frames = 800;
  std::int64_t dataClaimExtra = 0;  ///< the data chunk claims this many bytes more than it holds
};

/// A WAV file of silence laid out as `header` says; its sound is a hole in a sparse file,
/// so ten minutes of it cost nothing to write.
class WavFixture {
 public:
  explicit WavFixture(const Header& h) : file_("gn_wav_") {
    const std::uint32_t frameBytes = h.channels * h.bits / 8u;
    const std::uint64_t dataBytes = h.frames * frameBytes;
    std::string fmt;
    put16(fmt, h.extensible ? 0xFFFE : h.tag);
    put16(fmt, h.channels);
    put32(fmt, h.rate);
    put32(fmt, h.rate * frameBytes);
    put16(fmt, frameBytes);
    put16(fmt, h.bits);
    if (h.extensible) {
      put16(fmt, 22);
      put16(fmt, h.bits);
      put32(fmt, h.channels == 2 ? 3 : 4);
      put16(fmt, h.tag);
      fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string bytes = "RIFF";
    put32(bytes, static_cast<std::uint32_t>(4 + 8 + fmt.size() + h.before.size() + 8 + dataBytes));
    bytes += "WAVEfmt ";
    put32(bytes, static_cast<std::uint32_t>(fmt.size()));
    bytes += fmt + h.before + "data";
    put32(bytes, static_cast<std::uint32_t>(static_cast<std::int64_t>(dataBytes) + h.dataClaimExtra));
    { std::ofstream(file_.path(), std::ios::binary) << bytes; }
    std::filesystem::resize_file(file_.path(), bytes.size() + dataBytes);
  }
  [[nodiscard]] const std::string& path() const { return file_.path(); }

 private:
  ScratchWav file_;
};

std::string chunk(const std::string& id, std::uint32_t claimed, const std::string& body) {
  std::string bytes = id;
  put32(bytes, claimed);
  return bytes + body;
}

TEST(WavFile, TheFormsTheListenerTakesAreReadAtTheRateAskedFor) {
  const struct {
    const char* name;
    Header header;
  } cases[] = {
      {"16-bit mono at the lowest rate", {.rate = 8000, .frames = 8000}},
      {"float stereo at the highest rate",
       {.tag = 3, .channels = 2, .rate = 192000, .bits = 32, .frames = 192000}},
      {"extensible 16-bit stereo", {.channels = 2, .rate = 44100, .extensible = true, .frames = 44100}},
      {"an odd-sized chunk before the sound, padded",
       {.rate = 22050, .before = chunk("LIST", 3, std::string("abc\0", 4)), .frames = 22050}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WavFixture file(c.header);
    const auto read = readWav(file.path(), kOutRate);
    const auto* sound = std::get_if<WavSamples>(&read);
    ASSERT_NE(sound, nullptr) << std::get<WavError>(read).reason;
    // One second of sound in each, at the rate asked for; SDL's resampler keeps back up to
    // its filter's length (some 64 ms) at the end.
    EXPECT_LE(sound->samples.size(), kOutRate);
    EXPECT_GE(sound->samples.size(), kOutRate * 9 / 10);
  }
}

TEST(WavFile, AFileOutsideTheBoundsIsRefusedSayingWhich) {
  const struct {
    const char* name;
    Header header;
    std::string reason;
  } cases[] = {
      // 20 bytes at 1 Hz would decode to minutes of sound (a 44 KB file to hours).
      {"a rate of 1 Hz", {.rate = 1, .frames = 10}, "its rate is 1 Hz; WAV files from 8000 to 192000 Hz"},
      {"a rate just under the lowest", {.rate = 7999, .frames = 100}, "its rate is 7999 Hz"},
      {"a rate just over the highest", {.rate = 192001, .frames = 100}, "its rate is 192001 Hz"},
      {"a rate that would wrap a 32-bit byte rate",
       {.rate = 0xFFFFFFF0u, .frames = 1},
       "its rate is 4294967280 Hz"},
      {"ten minutes and a second",
       {.rate = 8000, .frames = 8000 * 601},
       "it is 10:01 long; WAV files of up to 10 minutes"},
      {"a data chunk claiming more than the file holds",
       {.frames = 100, .dataClaimExtra = 1},
       "its data chunk claims 201 bytes, but the file holds only 200 after its header"},
      {"a data chunk claiming 4 GB",
       {.frames = 100, .dataClaimExtra = 0xFFFFFFFFll - 200},
       "its data chunk claims 4294967295 bytes"},
      {"a chunk before the sound claiming more than the file holds",
       {.before = chunk("LIST", 0x7FFFFFFF, "ab"), .frames = 10},
       "its 'LIST' chunk claims 2147483647 bytes"},
      {"8-bit sound", {.bits = 8, .frames = 100}, "only 16-bit PCM or 32-bit float WAV files"},
      {"three channels", {.channels = 3, .frames = 100}, "only 16-bit PCM or 32-bit float WAV files"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WavFixture file(c.header);
    const auto read = readWav(file.path(), kOutRate);
    const auto* error = std::get_if<WavError>(&read);
    if (error == nullptr) {
      ADD_FAILURE() << "read as sound";
      continue;
    }
    EXPECT_NE(error->reason.find(file.path()), std::string::npos) << error->reason;
    EXPECT_NE(error->reason.find(c.reason), std::string::npos) << error->reason;
  }
}

TEST(WavFile, TenMinutesAreHeardWhole) {
  const WavFixture file({.rate = 8000, .frames = 8000 * 600});
  const auto read = readWav(file.path(), 8000);
  const auto* sound = std::get_if<WavSamples>(&read);
  ASSERT_NE(sound, nullptr) << std::get<WavError>(read).reason;
  EXPECT_LE(sound->samples.size(), 8000U * 600);
  EXPECT_GE(sound->samples.size(), 8000U * 599);
}

}  // namespace
}  // namespace gn::listen
