/*
 * Turns a WAV file into mono float samples at a rate the caller picks, or into a sentence saying
 * why it cannot. The reader opens the file, walks its chunks until the data chunk, and checks
 * format, rate and length before any sound is converted. The sound then goes piece by piece into a
 * converter, which is fed with put and emptied once with finish. That converter has two builds
 * with the same interface: SDL's audio stream, or hand-written arithmetic under Emscripten.
 * Failures come back as a WavError holding the whole message.
 */
#include "listen/wav_file.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif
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
  // The error number is captured right after the open, before another call can change it; it means
  // something only when the descriptor is negative.
  explicit SoundFile(const std::string& path) : fd_(files::openForReading(path)), error_(errno) {}
  ~SoundFile() {
    if (fd_ >= 0) close(fd_);
  }
  // The object owns its descriptor, so a copy would close the same one twice.
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;

  [[nodiscard]] int fd() const { return fd_; }
  [[nodiscard]] int openError() const { return error_; }
  bool readAt(std::uint64_t offset, void* into, std::size_t size) const {
    return files::readAt(fd_, offset, into, size);
  }

 private:
  // Declared before error_ because members are initialised in this order: the open must run before
  // errno is read.
  int fd_;
  int error_;
};

std::uint32_t little32(const unsigned char* b) {
  // Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
  // not fit a signed int. Bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100.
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
  bool isFloat = false;  ///< 32-bit float, else 16-bit PCM
  int channels = 0;
  std::uint32_t rate = 0;
  // One sample of each channel together: 2 or 4 bytes for 16-bit mono or stereo, 4 or 8 for float.
  std::uint32_t frameBytes = 0;
};

/// The "fmt " chunk's sound format, if it is one the listener takes.
std::optional<SoundFormat> acceptedFormat(const unsigned char* fmt, std::uint32_t size) {
  if (size < 16) return std::nullopt;
  std::uint16_t tag = little16(fmt);
  if (tag == kExtensible) {
    // The sub-format GUID fills bytes 24 to 39: its first two are the real format tag, the other
    // 14 must match the shared tail. So 40 bytes are needed before either is looked at.
    if (size < 40 || std::memcmp(fmt + 26, kSubFormatTail.data(), kSubFormatTail.size()) != 0)
      return std::nullopt;
    tag = little16(fmt + 24);
  }
  const std::uint16_t channels = little16(fmt + 2);
  const std::uint16_t blockAlign = little16(fmt + 12);
  const std::uint16_t bits = little16(fmt + 14);
  SoundFormat format;
  if (tag == kPcm && bits == 16) {
    format.isFloat = false;
  } else if (tag == kFloat && bits == 32) {
    format.isFloat = true;
  } else {
    return std::nullopt;
  }
  // Block align must equal the packed frame size, for example 2 channels * 16 bits / 8 = 4. This
  // also keeps frameBytes from being zero, which readWav divides by.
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
  // 725 seconds leaves 5, padded to "05", after 12 whole minutes.
  const std::string s = std::to_string(seconds % 60);
  return std::to_string(seconds / 60) + ":" + (s.size() < 2 ? "0" + s : s);
}

#ifndef __EMSCRIPTEN__
/// The file's samples, a piece at a time, to mono float samples at the listener's rate:
/// SDL2's audio stream.
class MonoConverter {
 public:
  // Input is declared little-endian, as WAV stores it, and output in the machine's own byte order.
  // If SDL cannot make the stream the pointer is null, so error() has to be checked before put or
  // finish.
  MonoConverter(const SoundFormat& format, int rate)
      : stream_(SDL_NewAudioStream(format.isFloat ? AUDIO_F32LSB : AUDIO_S16LSB,
                                   static_cast<Uint8>(format.channels), static_cast<int>(format.rate),
                                   AUDIO_F32SYS, 1, rate),
                SDL_FreeAudioStream) {}
  /// Empty when the conversion can be made, else why not.
  [[nodiscard]] std::string error() const { return stream_ ? std::string() : SDL_GetError(); }
  bool put(const unsigned char* bytes, std::size_t size) {
    return SDL_AudioStreamPut(stream_.get(), bytes, static_cast<int>(size)) == 0;
  }
  bool finish(std::vector<float>& out) {
    // The flush comes first: the stream may hold back input while resampling, and the count of
    // available bytes would miss that tail.
    if (SDL_AudioStreamFlush(stream_.get()) != 0) return false;
    out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream_.get())) / sizeof(float));
    const int got =
        SDL_AudioStreamGet(stream_.get(), out.data(), static_cast<int>(out.size() * sizeof(float)));
    out.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0);
    return true;
  }
  [[nodiscard]] static std::string failure() { return SDL_GetError(); }

 private:
  std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream_;
};
#else
/// The file's samples, a piece at a time, to mono float samples at the listener's rate: a
/// page has no SDL, so with SDL's own arithmetic (16-bit samples over 32768, stereo as the
/// mean of its channels), and resampled linearly where the file's rate is another.
class MonoConverter {
 public:
  MonoConverter(const SoundFormat& format, int rate) : format_(format), rate_(rate) {}
  [[nodiscard]] std::string error() const { return {}; }
  bool put(const unsigned char* bytes, std::size_t size) {
    const std::size_t sampleBytes = format_.isFloat ? 4 : 2;
    const auto channels = static_cast<std::size_t>(format_.channels);
    // Only whole frames are taken and a partial one at the end of a piece is dropped, so callers
    // must split the data on frame boundaries.
    for (std::size_t at = 0; at + format_.frameBytes <= size; at += format_.frameBytes) {
      float channel[2] = {0, 0};
      for (std::size_t c = 0; c < channels; ++c) {
        const unsigned char* b = bytes + at + c * sampleBytes;
        if (format_.isFloat) {
          const std::uint32_t bits = little32(b);
          std::memcpy(&channel[c], &bits, sizeof(float));
        } else {
          // The cast to a signed type restores the sign: 0xC000 becomes -16384, then -0.5.
          channel[c] = static_cast<float>(static_cast<std::int16_t>(little16(b))) * (1.0F / 32768.0F);
        }
      }
      mono_.push_back(channels == 2 ? (channel[0] + channel[1]) * 0.5F : channel[0]);
    }
    return true;
  }
  bool finish(std::vector<float>& out) {
    // With equal rates the buffer is moved out rather than copied, so finish can be called only
    // once.
    if (static_cast<int>(format_.rate) == rate_) {
      out = std::move(mono_);
      return true;
    }
    // Input samples per output sample. From 22050 to 44100 Hz it is 0.5, so output 1 falls at x =
    // 0.5, halfway between inputs 0 and 1.
    const double step = static_cast<double>(format_.rate) / rate_;
    const auto count = static_cast<std::size_t>(static_cast<double>(mono_.size()) / step);
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      const double x = static_cast<double>(i) * step;
      const auto k = static_cast<std::size_t>(x);
      // The last input sample has no successor, so it stands in for its own and the value is held.
      // With no input, count is 0 and nothing is indexed.
      const float next = k + 1 < mono_.size() ? mono_[k + 1] : mono_[k];
      out[i] = mono_[k] + (next - mono_[k]) * static_cast<float>(x - static_cast<double>(k));
    }
    return true;
  }
  [[nodiscard]] static std::string failure() { return "out of memory"; }

 private:
  SoundFormat format_;
  int rate_;
  std::vector<float> mono_;
};
#endif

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
  // The overall size in bytes 4 to 7 is not consulted; chunk sizes are measured against the real
  // file size instead.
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
    // This check also keeps the subtraction for `held` below from wrapping, even when `at` has
    // stepped past the end over a missing pad byte.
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
      // A longer fmt chunk is read only up to the 40 bytes acceptedFormat looks at; the walk still
      // skips its full size. An unaccepted format is not reported until the data chunk has been
      // found.
      const std::uint32_t read = size < fmt.size() ? size : static_cast<std::uint32_t>(fmt.size());
      if (!file.readAt(body, fmt.data(), read)) return WavError{notWav + " (its fmt chunk cannot be read)"};
      format = acceptedFormat(fmt.data(), read);
    }
    // Chunks start on even offsets and the pad byte is not counted in the size: a 5-byte body
    // advances by 6.
    at = body + size + (size & 1);
  }

  if (!format) {
    return WavError{path + ": only 16-bit PCM or 32-bit float WAV files, mono or stereo, can be heard"};
  }
  // Past this check the rate is nonzero, as the division in the length message needs, and small
  // enough for the converter's int.
  if (format->rate < kLowestWavRate || format->rate > kHighestWavRate) {
    return WavError{path + ": its rate is " + std::to_string(format->rate) + " Hz; WAV files from " +
                    std::to_string(kLowestWavRate) + " to " + std::to_string(kHighestWavRate) +
                    " Hz can be heard"};
  }
  // Rounds down, so a trailing partial frame is ignored: 10 bytes of 4-byte frames count as 2, and
  // 8 bytes are read.
  const std::uint64_t frames = dataSize / format->frameBytes;
  if (frames > std::uint64_t{kLongestWavSeconds} * format->rate) {
    return WavError{path + ": it is " + minutesAndSeconds(frames / format->rate) +
                    " long; WAV files of up to " + std::to_string(kLongestWavSeconds / 60) +
                    " minutes can be heard"};
  }

  MonoConverter converter(*format, rate);
  if (const std::string why = converter.error(); !why.empty()) {
    return WavError{std::string("cannot convert ") + path + " (" + why + ")"};
  }
  // Read a piece at a time: only the converted sound is held whole.
  std::vector<unsigned char> piece(std::size_t{format->frameBytes} * 16384);
  // Both the piece size and `left` are multiples of frameBytes, so each put gets whole frames. A
  // data chunk without a whole frame skips the loop and yields empty samples, not an error.
  for (std::uint64_t left = frames * format->frameBytes, at = dataAt; left > 0;) {
    const std::size_t n = left < piece.size() ? static_cast<std::size_t>(left) : piece.size();
    if (!file.readAt(at, piece.data(), n)) return WavError{"cannot read " + path + " to its end"};
    if (!converter.put(piece.data(), n)) {
      return WavError{std::string("cannot convert ") + path + " (" + MonoConverter::failure() + ")"};
    }
    at += n;
    left -= n;
  }
  WavSamples out;
  if (!converter.finish(out.samples)) {
    return WavError{std::string("cannot convert ") + path + " (" + MonoConverter::failure() + ")"};
  }
  return out;
}

}  // namespace gn::listen
