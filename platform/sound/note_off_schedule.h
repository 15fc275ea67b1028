#pragma once
// When each sounding note is to be released, counted in audio sample frames. Used on the
// audio thread, so it never allocates once its capacity is reserved.

#include <cstdint>
#include <vector>

namespace gn::sound {

class NoteOffSchedule {
 public:
  explicit NoteOffSchedule(std::size_t capacity = 128) { pending_.reserve(capacity); }

  /// The key was struck at sample frame `now` and rings for `length` frames. Striking a key
  /// that still rings moves its release, so the earlier strike cannot cut the new one short.
  void strike(int key, std::int64_t now, std::int64_t length);
  /// Removes and returns, in strike order, the keys whose release is due at or before `now`.
  void takeDue(std::int64_t now, std::vector<int>& due);
  /// The earliest pending release, or -1 when nothing rings.
  [[nodiscard]] std::int64_t nextRelease() const;
  void clear() { pending_.clear(); }
  [[nodiscard]] bool empty() const { return pending_.empty(); }

 private:
  struct Pending {
    int key;
    std::int64_t release;
  };
  std::vector<Pending> pending_;
};

}  // namespace gn::sound
