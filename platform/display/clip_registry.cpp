#include "display/clip_registry.h"

namespace gn {

// One registry for the process, not one per run: clip classes register themselves as their
// code is loaded (static registrations of the shell and of a module), before any run's
// services exist, and what they register is code, no state of a run.
ClipRegistry& ClipRegistry::instance() {
  // Built on first use, so registrations at namespace scope work whatever order the source files
  // are initialised in.
  static ClipRegistry registry;
  return registry;
}

long ClipRegistry::add(std::string name, Factory factory) {
  const std::lock_guard lock(mutex_);
  const long ticket = nextTicket_++;
  entries_.insert_or_assign(std::move(name), Entry{std::move(factory), ticket});
  return ticket;
}

void ClipRegistry::remove(const std::string& name, long ticket) {
  const std::lock_guard lock(mutex_);
  auto it = entries_.find(name);
  if (it != entries_.end() && it->second.ticket == ticket) entries_.erase(it);
}

bool ClipRegistry::contains(std::string_view name) const {
  const std::lock_guard lock(mutex_);
  return entries_.find(name) != entries_.end();
}

ClipPtr ClipRegistry::create(std::string_view name) const {
  Factory factory;
  {
    const std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    factory = it->second.factory;
  }
  return factory();  // outside the lock: a clip may create others by name
}

std::vector<std::string> ClipRegistry::names() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

ClipClassSet::~ClipClassSet() {
  for (const auto& [name, ticket] : tickets_) ClipRegistry::instance().remove(name, ticket);
}

void ClipClassSet::add(std::string name, ClipRegistry::Factory factory) {
  // The name is copied here because the next line moves it away.
  const long ticket = ClipRegistry::instance().add(name, std::move(factory));
  tickets_.emplace_back(std::move(name), ticket);
}

}  // namespace gn
