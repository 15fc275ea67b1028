#pragma once
// The pages of a new window surface supplied by the kernel in a few large steps rather than
// one page fault at a time while the first frame is painted into it (each fault costs far
// more in a virtual machine). A thread of its own supplies them from the top, band by band,
// while the frame is recorded and its glyphs rasterised; the painting follows it down, each
// band painted as soon as its pages are there. Whichever thread comes to a band first
// supplies it, so a thread slow to get a processor on a busy machine costs the frame nothing.
// Where the kernel cannot (before Linux 5.14) the pages come as the painting touches them.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace gn::window {

class PageSupply {
 public:
  /// Supplies `rows` rows of `pitch` bytes from `pixels`.
  PageSupply(void* pixels, int rows, int pitch);
  ~PageSupply();
  PageSupply(const PageSupply&) = delete;
  PageSupply& operator=(const PageSupply&) = delete;

  /// The memory being supplied.
  [[nodiscard]] const void* pixels() const { return pixels_; }
  /// Returns once rows [0, `row`) have their pages.
  void waitForRows(int row);
  /// Returns once every page is there.
  void finish();

  static constexpr int kBands = 16;

 private:
  /// Supplies the next band no thread has taken; false when none is left.
  bool supplyNext();

  void* pixels_;
  int rows_;
  int pitch_;
  std::uintptr_t from_ = 0, to_ = 0;  ///< the pages spanned, page-aligned at the start
  std::size_t bandBytes_ = 0;         ///< a band's bytes, whole pages
  std::atomic<int> taken_{0};         ///< bands taken by a thread to supply
  std::atomic<int> supplied_[kBands] = {};
  std::thread thread_;
};

}  // namespace gn::window
