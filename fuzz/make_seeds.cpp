// Writes the seed files the WAV and module file targets start from: small files of each kind
// the readers take, so the fuzzer begins inside the formats rather than at their first check.
// Usage: make_seeds WAV_FOLDER MODULE_FOLDER

#include <elf.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_seeds.h"
#include "loader/module_stamp.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first whatever the host's byte order, as RIFF files need: 0xFFFE goes out as FE, FF.
// put32 builds on this, low half first.
void put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
  put16(b, static_cast<std::uint16_t>(v));
  put16(b, static_cast<std::uint16_t>(v >> 16));
}
void putText(Bytes& b, std::string_view text) { b.insert(b.end(), text.begin(), text.end()); }

// The size field gives the body's length without the padding byte. The five-byte LIST body is
// written with size 5 and then one zero, so the next chunk starts at an even offset.
void chunk(Bytes& b, std::string_view id, const Bytes& body) {
  putText(b, id);
  put32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) b.push_back(0);
}

/// A "fmt " body; `extensible` wraps the tag in WAVE_FORMAT_EXTENSIBLE.
Bytes format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
             bool extensible) {
  // Bytes in one frame over all channels: stereo at 32 bits gives 2 * 32 / 8 = 8, and at 44100 Hz
  // a byte rate of 352800.
  const auto blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
  Bytes f;
  put16(f, extensible ? 0xFFFE : tag);
  put16(f, channels);
  put32(f, rate);
  put32(f, rate * blockAlign);
  put16(f, blockAlign);
  put16(f, bits);
  if (extensible) {
    // Counts the extension bytes after this field: 2 for the valid bits, 4 for the speaker mask
    // and 16 for the sub-format, which starts with the real tag.
    put16(f, 22);
    put16(f, bits);
    put32(f, channels == 1 ? 0x4 : 0x3);
    put16(f, tag);
    for (unsigned char c :
         {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
      f.push_back(c);
  }
  return f;
}

// `frameBytes` must equal the block align inside `fmt`, since nothing here compares them.
// `listFirst` puts an odd-sized chunk ahead of the format, so a reader has to step over both an
// unneeded chunk and its padding.
Bytes wav(const Bytes& fmt, std::size_t frames, std::size_t frameBytes, bool listFirst) {
  Bytes body;
  putText(body, "WAVE");
  if (listFirst) chunk(body, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'});
  chunk(body, "fmt ", fmt);
  Bytes samples(frames * frameBytes);
  // The cast wraps modulo 256, so byte 7 is 259 - 256 = 3. The pattern is the same on every run.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<unsigned char>(i * 37);
  chunk(body, "data", samples);
  Bytes file;
  putText(file, "RIFF");
  // The RIFF size leaves out its own eight-byte header: the mono 16-bit seed has 4 + 24 + 56 = 84
  // here and is 92 bytes long.
  put32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

/// The smallest module the check accepts: an ELF header, one loaded segment over the whole
/// file and one note segment holding the stamp note.
Bytes module(std::string_view stamp) {
  const auto note = gn::module_stamp::noteFor(stamp);
  // The note follows the two program headers directly, at 64 + 2 * 56 = 176.
  constexpr std::uint64_t kNoteAt = sizeof(Elf64_Ehdr) + 2 * sizeof(Elf64_Phdr);
  const std::uint64_t fileSize = kNoteAt + sizeof note;
  Elf64_Ehdr header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = ELFCLASS64;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_type = ET_DYN;
  header.e_machine = EM_X86_64;
  header.e_version = EV_CURRENT;
  header.e_phoff = sizeof(Elf64_Ehdr);
  header.e_ehsize = sizeof(Elf64_Ehdr);
  header.e_phentsize = sizeof(Elf64_Phdr);
  header.e_phnum = 2;
  Elf64_Phdr segments[2]{};
  segments[0].p_type = PT_LOAD;
  // Offset and address stay zero from the initialiser, so file offsets and addresses coincide; the
  // note segment relies on this when it uses kNoteAt for both.
  segments[0].p_filesz = segments[0].p_memsz = fileSize;
  segments[0].p_align = 0x1000;
  segments[1].p_type = PT_NOTE;
  segments[1].p_offset = segments[1].p_vaddr = kNoteAt;
  segments[1].p_filesz = segments[1].p_memsz = sizeof note;
  segments[1].p_align = 4;
  Bytes file(fileSize);
  std::memcpy(file.data(), &header, sizeof header);
  std::memcpy(file.data() + sizeof header, segments, sizeof segments);
  std::memcpy(file.data() + kNoteAt, &note, sizeof note);
  return file;
}

bool write(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s WAV_FOLDER MODULE_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path wavs = argv[1];
  const std::filesystem::path modules = argv[2];
  std::filesystem::create_directories(wavs);
  std::filesystem::create_directories(modules);
  // The first failed write stops the rest. The second module's stamp has the same 64 characters in
  // length as kSeedStamp but other contents, so it differs only in the stamp.
  const bool ok =
      write(wavs / "pcm16_mono_8k.wav", wav(format(1, 1, 8000, 16, false), 24, 2, false)) &&
      write(wavs / "float_stereo_44k.wav", wav(format(3, 2, 44100, 32, false), 12, 8, true)) &&
      write(wavs / "extensible_pcm16_stereo_48k.wav", wav(format(1, 2, 48000, 16, true), 16, 4, false)) &&
      write(modules / "stamped.so", module(gn::fuzz::kSeedStamp)) &&
      write(modules / "other_interface.so", module(std::string(64, 'x')));
  if (!ok) std::fprintf(stderr, "make_seeds: cannot write the seed files\n");
  return ok ? 0 : 1;
}
