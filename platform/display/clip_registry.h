#pragma once
// Creates clips by linkage name. Clip classes register themselves with a `ClipClass` (one
// C++ class, one name) or a `ClipClassSet` (one implementation serving many names, each
// with its own row of constants) at namespace scope. Registrations end when those objects
// are destroyed, so a module that is unloaded takes its classes with it. A module may be
// loaded on another thread while the registry is in use (loader/module_preload.h): every
// call takes the registry's lock.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/clip.h"

namespace gn {

class ClipRegistry {
 public:
  using Factory = std::function<ClipPtr()>;

  /// The process's registry.
  static ClipRegistry& instance();

  /// Adds a class and returns a ticket for removing it. A second class under the same
  /// name replaces the first.
  long add(std::string name, Factory factory);
  /// Removes the class registered with this ticket (a newer one under the name stays).
  void remove(const std::string& name, long ticket);
  [[nodiscard]] bool contains(std::string_view name) const;
  /// A new clip of the named class, started on frame 1; null when no class has that name.
  [[nodiscard]] ClipPtr create(std::string_view name) const;
  [[nodiscard]] std::vector<std::string> names() const;

 private:
  struct Entry {
    Factory factory;
    long ticket;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> entries_;
  long nextTicket_ = 1;
};

/// Registers any number of names for as long as this object lives.
class ClipClassSet {
 public:
  ClipClassSet() = default;
  ~ClipClassSet();
  ClipClassSet(const ClipClassSet&) = delete;
  ClipClassSet& operator=(const ClipClassSet&) = delete;

  void add(std::string name, ClipRegistry::Factory factory);

 private:
  std::vector<std::pair<std::string, long>> tickets_;
};

/// Registers class T under `name` for as long as this object lives.
template <class T>
class ClipClass {
 public:
  explicit ClipClass(const std::string& name) {
    set_.add(name, [] { return ClipPtr(Clip::create<T>()); });
  }

 private:
  ClipClassSet set_;
};

}  // namespace gn
