#pragma once
// Tap handlers and the keys that tell them apart. Two registrations with the same key are
// the same handler: the second adds nothing, so one tap runs each handler once.

#include <functional>
#include <string_view>

namespace gn {

/// Identifies a handler by who registered it and what it answers, for example
/// `{this, "openHandler"}`. The name must be a string literal (or otherwise outlive the
/// registration).
struct HandlerKey {
  const void* owner = nullptr;
  std::string_view name;
  friend bool operator==(const HandlerKey&, const HandlerKey&) = default;
};

using TapHandler = std::function<void()>;

}  // namespace gn
