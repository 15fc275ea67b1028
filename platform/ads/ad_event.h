#pragma once
// One event of the advertising layer with its attached handlers. A handler is attached under
// a key {owner, name}: attaching the same key again leaves the single attachment there, and
// everything one owner attached can be dropped at once (a module that is about to leave).

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "display/handler.h"
#include "display/stage.h"

namespace gn::ads {

/// The stage the advertising layer in force answers on, or null without one: an event's
/// handlers run as one dispatch there.
Stage* answeringStage();

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  /// Attaches `handler` under `key`. Returns false, changing nothing, when the key is there.
  bool attach(HandlerKey key, Handler handler) {
    if (has(key)) return false;
    entries_.push_back({key, std::make_shared<Handler>(std::move(handler))});
    return true;
  }
  [[nodiscard]] bool has(const HandlerKey& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
  }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  void detachOwner(const void* owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.key.owner == owner; });
  }
  void clear() { entries_.clear(); }

  /// Runs the handlers attached now, each only while it is still attached: a handler may
  /// detach others (or its own module). Work waiting for an idle stage (freeing a module)
  /// waits until the copies taken here are gone.
  void emit(Args... args) {
    std::optional<Stage::DispatchScope> scope;
    if (Stage* stage = answeringStage()) scope.emplace(*stage);
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot) {
      const bool stillAttached = std::any_of(entries_.begin(), entries_.end(),
                                             [&](const Entry& e) { return e.handler == entry.handler; });
      if (stillAttached) (*entry.handler)(args...);
    }
  }

 private:
  struct Entry {
    HandlerKey key;
    std::shared_ptr<Handler> handler;
  };
  std::vector<Entry> entries_;
};

}  // namespace gn::ads
