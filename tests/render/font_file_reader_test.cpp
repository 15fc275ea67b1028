// Font file reads through the kept blocks give the file's bytes: inside a block, across
// blocks, at and past the end, larger than a block, and after more blocks were read than
// are kept (a block given way is read again, not answered from another block's bytes).

#include "render/font_file_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace gn::render {
namespace {

constexpr std::size_t kBlock = FontFileReader::kBlockBytes;

/// A file of `size` bytes that differ from block to block and within one.
class PatternFile {
 public:
  explicit PatternFile(std::size_t size) : bytes_(size) {
    for (std::size_t i = 0; i < size; ++i) bytes_[i] = static_cast<unsigned char>((i * 7 + i / kBlock) % 251);
    char name[] = "/tmp/font_file_reader_test.XXXXXX";
    const int fd = mkstemp(name);
    path_ = name;
    EXPECT_EQ(write(fd, bytes_.data(), size), static_cast<ssize_t>(size));
    close(fd);
  }
  ~PatternFile() { std::remove(path_.c_str()); }
  PatternFile(const PatternFile&) = delete;
  PatternFile& operator=(const PatternFile&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] std::vector<unsigned char> slice(std::size_t offset, std::size_t count) const {
    if (offset >= bytes_.size()) return {};
    count = std::min(count, bytes_.size() - offset);
    return {bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
            bytes_.begin() + static_cast<std::ptrdiff_t>(offset + count)};
  }

 private:
  std::vector<unsigned char> bytes_;
  std::string path_;
};

std::vector<unsigned char> readOf(FontFileReader& reader, std::size_t offset, std::size_t count) {
  std::vector<unsigned char> out(count, 0xEE);
  out.resize(reader.read(offset, out.data(), count));
  return out;
}

TEST(FontFileReader, ReadsGiveTheFilesBytes) {
  const std::size_t size = (FontFileReader::kBlocks + 3) * kBlock + 100;  // a short last block
  const PatternFile file(size);
  FontFileReader reader(file.path());
  ASSERT_TRUE(reader.open());
  EXPECT_EQ(reader.size(), size);
  struct Read {
    std::size_t offset, count;
  };
  const Read reads[] = {
      {0, 2},                     // the first bytes
      {10, 4},                    // the same block again
      {kBlock - 1, 2},            // across two blocks
      {3 * kBlock + 17, kBlock},  // a block's worth across two
      {kBlock / 2, 3 * kBlock},   // larger than a block: straight from the file
      {size - 50, 50},            // the end
      {size - 20, 64},            // past the end: what there is
      {size, 8},                  // at the end: nothing
      {size + 4096, 8},           // far past it: nothing
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(std::to_string(r.offset) + "+" + std::to_string(r.count));
    EXPECT_EQ(readOf(reader, r.offset, r.count), file.slice(r.offset, r.count));
  }
  // Every block in turn, twice over: more than are kept, so each read gives another way.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t b = 0; b * kBlock < size; ++b) {
      SCOPED_TRACE("block " + std::to_string(b));
      EXPECT_EQ(readOf(reader, b * kBlock + 5, 9), file.slice(b * kBlock + 5, 9));
    }
  }
}

TEST(FontFileReader, AMissingFileIsNotOpen) {
  const FontFileReader reader("/nonexistent/font.ttf");
  EXPECT_FALSE(reader.open());
}

}  // namespace
}  // namespace gn::render
