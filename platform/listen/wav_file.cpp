#include "listen/wav_file.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "files/read_file.h"

namespace gn::listen {
namespace {

/// An open sound file: opened as the loader opens modules, without waiting (a FIFO would
/// otherwise hold the app up until someone writes to it) and only when it is a regular file.
class SoundFile {
 public:
  explicit SoundFile(const std::string& path) : fd_(files::openForReading(path)), error_(errno) {}
  ~SoundFile() {
    if (fd_ >= 0) close(fd_);
  }
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;

  [[nodiscard]] int fd() const { return fd_; }
  [[nodiscard]] int openError() const { return error_; }
  bool readAt(std::uint64_t offset, void* into, std::size_t size) const {
    return files::readAt(fd_, offset, into, size);
  }

 private:
  int fd_;
  int error_;
};

std::uint32_t little32(const unsigned char* b) {
  return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
         std::uint32_t{b[3]} << 24;
}
std::uint16_t little16(const unsigned char* b) { return static_cast<std::uint16_t>(b[0] | b[1] << 8); }

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;
/// The tail every WAVE_FORMAT_EXTENSIBLE sub-format GUID shares after its 2-byte format tag.
constexpr std::array<unsigned char, 14> kSubFormatTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                          0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct SoundFormat {
  SDL_AudioFormat sdl = 0;
  int channels = 0;
  std::uint32_t rate = 0;
  std::uint32_t frameBytes = 0;
};

/// The "fmt " chunk's sound format, if it is one the listener takes.
std::optional<SoundFormat> acceptedFormat(const unsigned char* fmt, std::uint32_t size) {
  if (size < 16) return std::nullopt;
  std::uint16_t tag = little16(fmt);
  if (tag == kExtensible) {
    if (size < 40 || std::memcmp(fmt + 26, kSubFormatTail.data(), kSubFormatTail.size()) != 0)
      return std::nullopt;
    tag = little16(fmt + 24);
  }
  const std::uint16_t channels = little16(fmt + 2);
  const std::uint16_t blockAlign = little16(fmt + 12);
  const std::uint16_t bits = little16(fmt + 14);
  SoundFormat format;
  if (tag == kPcm && bits == 16) {
    format.sdl = AUDIO_S16LSB;
  } else if (tag == kFloat && bits == 32) {
    format.sdl = AUDIO_F32LSB;
  } else {
    return std::nullopt;
  }
  if ((channels != 1 && channels != 2) || blockAlign != channels * bits / 8) return std::nullopt;
  format.channels = channels;
  format.frameBytes = blockAlign;
  format.rate = little32(fmt + 4);
  return format;
}

std::string claims(std::uint64_t size, std::uint64_t held) {
  return " claims " + std::to_string(size) + " bytes, but the file holds only " + std::to_string(held) +
         " after its header";
}

/// "12:05" for a length in seconds.
std::string minutesAndSeconds(std::uint64_t seconds) {
  const std::string s = std::to_string(seconds % 60);
  return std::to_string(seconds / 60) + ":" + (s.size() < 2 ? "0" + s : s);
}

}  // namespace

std::variant<WavSamples, WavError> readWav(const std::string& path, int rate) {
  const SoundFile file(path);
  struct stat facts {};
  if (file.fd() < 0) {
    return WavError{"cannot read " + path + " as a WAV file (" + std::strerror(file.openError()) + ")"};
  }
  if (fstat(file.fd(), &facts) != 0 || !S_ISREG(facts.st_mode)) {
    return WavError{"cannot hear " + path + ": it is not a regular file"};
  }
  const auto fileSize = static_cast<std::uint64_t>(facts.st_size);
  const std::string notWav = "cannot read " + path + " as a WAV file";

  unsigned char riff[12];
  if (!file.readAt(0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return WavError{notWav + " (no RIFF WAVE header)"};

  // The chunks one by one, each claimed size checked against what the file holds before
  // anything is read or set aside for it (sizes are 64-bit here, so none can wrap).
  std::optional<SoundFormat> format;
  bool sawFormat = false;
  std::uint64_t dataAt = 0;
  std::uint64_t dataSize = 0;
  for (std::uint64_t at = sizeof riff;;) {
    unsigned char header[8];
    if (at + sizeof header > fileSize || !file.readAt(at, header, sizeof header))
      return WavError{notWav + (sawFormat ? " (no data chunk)" : " (no fmt chunk)")};
    const std::uint32_t size = little32(header + 4);
    const std::uint64_t body = at + sizeof header;
    const std::uint64_t held = fileSize - body;
    if (std::memcmp(header, "data", 4) == 0) {
      if (!sawFormat) return WavError{notWav + " (its data chunk comes before its fmt chunk)"};
      if (size > held) return WavError{path + ": its data chunk" + claims(size, held)};
      dataAt = body;
      dataSize = size;
      break;
    }
    if (size > held) {
      return WavError{path + ": its '" + std::string(reinterpret_cast<const char*>(header), 4) + "' chunk" +
                      claims(size, held)};
    }
    if (std::memcmp(header, "fmt ", 4) == 0 && !sawFormat) {
      sawFormat = true;
      std::array<unsigned char, 40> fmt{};
      const std::uint32_t read = size < fmt.size() ? size : static_cast<std::uint32_t>(fmt.size());
      if (!file.readAt(body, fmt.data(), read)) return WavError{notWav + " (its fmt chunk cannot be read)"};
      format = acceptedFormat(fmt.data(), read);
    }
    at = body + size + (size & 1);
  }

  if (!format) {
    return WavError{path + ": only 16-bit PCM or 32-bit float WAV files, mono or stereo, can be heard"};
  }
  if (format->rate < kLowestWavRate || format->rate > kHighestWavRate) {
    return WavError{path + ": its rate is " + std::to_string(format->rate) + " Hz; WAV files from " +
                    std::to_string(kLowestWavRate) + " to " + std::to_string(kHighestWavRate) +
                    " Hz can be heard"};
  }
  const std::uint64_t frames = dataSize / format->frameBytes;
  if (frames > std::uint64_t{kLongestWavSeconds} * format->rate) {
    return WavError{path + ": it is " + minutesAndSeconds(frames / format->rate) +
                    " long; WAV files of up to " + std::to_string(kLongestWavSeconds / 60) +
                    " minutes can be heard"};
  }

  SDL_AudioStream* stream = SDL_NewAudioStream(format->sdl, static_cast<Uint8>(format->channels),
                                               static_cast<int>(format->rate), AUDIO_F32SYS, 1, rate);
  if (stream == nullptr) return WavError{std::string("cannot convert ") + path + " (" + SDL_GetError() + ")"};
  const std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> converter(stream,
                                                                                   SDL_FreeAudioStream);
  // Read a piece at a time: only the converted sound is held whole.
  std::vector<unsigned char> piece(std::size_t{format->frameBytes} * 16384);
  for (std::uint64_t left = frames * format->frameBytes, at = dataAt; left > 0;) {
    const std::size_t n = left < piece.size() ? static_cast<std::size_t>(left) : piece.size();
    if (!file.readAt(at, piece.data(), n)) return WavError{"cannot read " + path + " to its end"};
    if (SDL_AudioStreamPut(stream, piece.data(), static_cast<int>(n)) != 0) {
      return WavError{std::string("cannot convert ") + path + " (" + SDL_GetError() + ")"};
    }
    at += n;
    left -= n;
  }
  if (SDL_AudioStreamFlush(stream) != 0) {
    return WavError{std::string("cannot convert ") + path + " (" + SDL_GetError() + ")"};
  }
  WavSamples out;
  out.samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
  const int got =
      SDL_AudioStreamGet(stream, out.samples.data(), static_cast<int>(out.samples.size() * sizeof(float)));
  out.samples.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0);
  return out;
}

}  // namespace gn::listen
