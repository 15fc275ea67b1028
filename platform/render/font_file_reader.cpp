/*
 * Answers reads at any offset of a font file from a few blocks kept in memory. A read is cut at
 * block boundaries, and each piece is copied from a block already held or loaded over the least
 * recently used one. Requests larger than a block bypass the cache and leave it as it was.
 */
#include "render/font_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace gn::render {

// When opening or fstat fails, or the file is empty, `size_` stays 0, so `open()` is false and
// `read` returns 0.
FontFileReader::FontFileReader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  struct stat info {};
  if (fd_ >= 0 && fstat(fd_, &info) == 0 && info.st_size > 0) size_ = static_cast<std::size_t>(info.st_size);
}

FontFileReader::~FontFileReader() {
  if (fd_ >= 0) close(fd_);
}

std::size_t FontFileReader::readDirect(std::size_t offset, unsigned char* out, std::size_t count) const {
  std::size_t done = 0;
  while (done < count) {
    // pread may deliver less than asked, so the loop continues from where it stopped.
    const ssize_t n = pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

const FontFileReader::Block* FontFileReader::block(std::size_t index) {
  ++clock_;
  auto kept =
      std::find_if(blocks_.begin(), blocks_.end(), [index](const Block& b) { return b.index == index; });
  if (kept == blocks_.end()) {
    // Slots never filled have `used` 0, below any clock value given out, so they go first.
    kept = std::min_element(blocks_.begin(), blocks_.end(),
                            [](const Block& a, const Block& b) { return a.used < b.used; });
    const std::size_t offset = index * kBlockBytes;
    // In a 10000-byte file, block 2 starts at 8192 and holds 1808 bytes. The subtraction relies on
    // `read` having refused offsets past the end.
    const std::size_t wanted = std::min(kBlockBytes, size_ - offset);
    // Disowned before its bytes are overwritten, so a failed read cannot leave a slot claiming its
    // old block.
    kept->index = SIZE_MAX;
    if (readDirect(offset, kept->bytes.data(), wanted) != wanted) return nullptr;
    kept->index = index;
    kept->length = wanted;
  }
  kept->used = clock_;
  return &*kept;
}

std::size_t FontFileReader::read(std::size_t offset, unsigned char* out, std::size_t count) {
  if (offset >= size_) return 0;
  count = std::min(count, size_ - offset);
  // A large part (a whole table FreeType keeps) goes past the blocks, which it would only
  // push out.
  if (count > kBlockBytes) return readDirect(offset, out, count);
  std::size_t done = 0;
  while (done < count) {
    const std::size_t at = offset + done;
    // Valid only until the next `block` call, which may refill that slot. 100 bytes from offset
    // 4090 take 6 from block 0, then 94 from block 1.
    const Block* b = block(at / kBlockBytes);
    if (b == nullptr) break;
    const std::size_t from = at % kBlockBytes;
    const std::size_t n = std::min(count - done, b->length - from);
    std::memcpy(out + done, b->bytes.data() + from, n);
    done += n;
  }
  return done;
}

}  // namespace gn::render
