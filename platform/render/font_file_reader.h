#pragma once
// Reads a font file for FreeType a few small blocks at a time, keeping the last blocks read.
// FreeType asks a file face for its parts in many tiny reads (a glyph's advance is two bytes of
// one table and its bearing two more): each a system call of its own, thousands of them for the
// first screen's text. Most fall in a block read a moment before, so a handful of blocks kept
// answers them without the kernel, in far less memory than a mapped file read ahead.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace gn::render {

class FontFileReader {
 public:
  static constexpr std::size_t kBlockBytes = 4096;
  static constexpr std::size_t kBlocks = 8;

  /// Opens the file at `path`; `open()` says whether that worked.
  explicit FontFileReader(const std::string& path);
  ~FontFileReader();
  FontFileReader(const FontFileReader&) = delete;
  FontFileReader& operator=(const FontFileReader&) = delete;

  [[nodiscard]] bool open() const { return fd_ >= 0 && size_ > 0; }
  [[nodiscard]] std::size_t size() const { return size_; }

  /// Copies up to `count` bytes from `offset` into `out`; answers how many there were (fewer
  /// only at the end of the file or on a read error).
  std::size_t read(std::size_t offset, unsigned char* out, std::size_t count);

 private:
  struct Block {
    std::size_t index = SIZE_MAX;  ///< which block of the file this holds, or none
    std::size_t length = 0;        ///< bytes held: short only for the file's last block
    std::uint64_t used = 0;        ///< when it was last read, to give way the longest unused
    std::array<unsigned char, kBlockBytes> bytes;
  };

  /// The block `index` of the file, read now unless kept; null when it cannot be read.
  const Block* block(std::size_t index);
  std::size_t readDirect(std::size_t offset, unsigned char* out, std::size_t count) const;

  int fd_ = -1;
  std::size_t size_ = 0;
  std::uint64_t clock_ = 0;
  std::array<Block, kBlocks> blocks_;
};

}  // namespace gn::render
