// A new surface's pages: the rows asked for have their pages once waitForRows returns, every
// page once finish returns, and what the memory held is left as it was.

#include "window/page_supply.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace gn::window {
namespace {

class Mapping {
 public:
  explicit Mapping(std::size_t bytes)
      : bytes_(bytes),
        memory_(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
  ~Mapping() {
    if (memory_ != MAP_FAILED) munmap(memory_, bytes_);
  }
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  [[nodiscard]] unsigned char* bytes() const { return static_cast<unsigned char*>(memory_); }
  [[nodiscard]] bool ok() const { return memory_ != MAP_FAILED; }
  /// Whether each page of [offset, offset + length) is resident.
  [[nodiscard]] std::vector<bool> resident(std::size_t offset, std::size_t length) const {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t first = offset / page, last = (offset + length + page - 1) / page;
    std::vector<unsigned char> all(bytes_ / page);
    EXPECT_EQ(mincore(memory_, bytes_, all.data()), 0) << std::strerror(errno);
    std::vector<bool> out;
    for (std::size_t i = first; i < last; ++i) out.push_back((all[i] & 1) != 0);
    return out;
  }

 private:
  std::size_t bytes_;
  void* memory_;
};

bool kernelSupplies() {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  Mapping probe(page);
#ifdef MADV_POPULATE_WRITE
  return probe.ok() && madvise(probe.bytes(), page, MADV_POPULATE_WRITE) == 0;
#else
  return false;
#endif
}

TEST(PageSupply, TheRowsWaitedForHaveTheirPagesAndTheirContentStays) {
  if (!kernelSupplies()) GTEST_SKIP() << "this kernel cannot supply pages ahead (Linux 5.14 and later)";
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // A surface of 40 rows of 3 pages each, starting part way into a page as a surface may.
  const int rows = 40;
  const int pitch = static_cast<int>(3 * page);
  const std::size_t start = 100;
  Mapping memory(static_cast<std::size_t>(rows) * static_cast<std::size_t>(pitch) + 2 * page);
  ASSERT_TRUE(memory.ok());
  // Some rows already hold pixels: supplying the pages must not touch them.
  unsigned char* pixels = memory.bytes() + start;
  for (int row : {0, 17, 39}) std::memset(pixels + static_cast<std::ptrdiff_t>(row) * pitch, 0x5a, 64);
  {
    PageSupply supply(pixels, rows, pitch);
    EXPECT_EQ(supply.pixels(), pixels);
    for (int wanted : {1, 13, 26}) {
      supply.waitForRows(wanted);
      const std::vector<bool> resident =
          memory.resident(start, static_cast<std::size_t>(wanted) * static_cast<std::size_t>(pitch));
      for (std::size_t i = 0; i < resident.size(); ++i)
        EXPECT_TRUE(resident[i]) << "page " << i << " of the first " << wanted << " rows";
    }
    supply.finish();
    const std::vector<bool> resident =
        memory.resident(start, static_cast<std::size_t>(rows) * static_cast<std::size_t>(pitch));
    for (std::size_t i = 0; i < resident.size(); ++i) EXPECT_TRUE(resident[i]) << "page " << i;
  }
  for (int row : {0, 17, 39}) {
    for (int i = 0; i < 64; ++i)
      ASSERT_EQ(pixels[static_cast<std::ptrdiff_t>(row) * pitch + i], 0x5a) << "row " << row;
  }
  EXPECT_EQ(pixels[64], 0);
}

}  // namespace
}  // namespace gn::window
