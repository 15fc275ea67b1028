/*
 * Splits the surface's memory into page-aligned bands, which a background thread and any waiting
 * thread claim through one atomic counter, so no band is supplied twice. Each finished band raises
 * a flag that waiters sleep on. Destruction waits for every band, so the memory must stay mapped
 * until then.
 */
#include "window/page_supply.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace gn::window {

PageSupply::PageSupply(void* pixels, int rows, int pitch) : pixels_(pixels), rows_(rows), pitch_(pitch) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(pixels);
  from_ = start / page * page;
  to_ = start +
        static_cast<std::uintptr_t>(std::max(rows, 0)) * static_cast<std::uintptr_t>(std::max(pitch, 0));
  const std::uintptr_t share = (to_ - from_ + kBands - 1) / kBands;
  // Whole pages keep each band's start aligned, as madvise requires: with 4 KiB pages a span of
  // 100,000 bytes gives a share of 6,250, rounded up to 8,192, so 13 bands hold memory and the
  // last three are empty.
  bandBytes_ = std::max<std::uintptr_t>((share + page - 1) / page * page, page);
  thread_ = std::thread([this] {
    while (supplyNext()) {
    }
  });
}

PageSupply::~PageSupply() { finish(); }

bool PageSupply::supplyNext() {
  const int band = taken_.fetch_add(1);
  if (band >= kBands) return false;
  const std::uintptr_t from = from_ + static_cast<std::uintptr_t>(band) * bandBytes_;
  const std::uintptr_t to = std::min(to_, from + bandBytes_);
#ifdef MADV_POPULATE_WRITE
  if (from < to) (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  (void)to;
#endif
  // Set even when madvise failed or the band was empty, since a waiter would otherwise sleep for
  // good.
  supplied_[band].store(1);
  supplied_[band].notify_all();
  return true;
}

void PageSupply::waitForRows(int row) {
  row = std::clamp(row, 0, rows_);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(pixels_) +
                             static_cast<std::uintptr_t>(row) * static_cast<std::uintptr_t>(pitch_);
  const auto bands =
      static_cast<int>(std::min<std::uintptr_t>((end - from_ + bandBytes_ - 1) / bandBytes_, kBands));
  for (int band = 0; band < bands; ++band) {
    // A band no one has taken yet is supplied here; one another thread is supplying is
    // waited for (rather than going on to supply bands not yet needed).
    while (supplied_[band].load() == 0) {
      if (taken_.load() > band || !supplyNext()) supplied_[band].wait(0);
    }
  }
}

void PageSupply::finish() {
  waitForRows(rows_);
  if (thread_.joinable()) thread_.join();
}

}  // namespace gn::window
