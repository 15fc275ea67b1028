#pragma once
// A module file opened ahead of its first load on a thread of its own (the shell's lessons,
// while SDL's video starts in a window): the load, when it comes, finds the module's code
// mapped and relocated and its classes registered. The first Loader::load of that file takes
// it over, after which the loader alone holds the module, and unloading it lets it go as it
// would have without. Whatever no load took over is let go when the preload goes. On the
// desktop only: a page has its content linked in.

#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace gn {

class ModulePreload {
 public:
  /// Starts opening the module at `address` (resolved as Loader::load resolves it). One
  /// preload at a time.
  explicit ModulePreload(std::string_view address);
  ~ModulePreload();
  ModulePreload(const ModulePreload&) = delete;
  ModulePreload& operator=(const ModulePreload&) = delete;

  /// For the module's opening (module_library_dl.cpp), before it opens `path`: waits for a
  /// preload of that file to finish.
  static void finishFor(const std::string& path);
  /// For the module's opening, once it holds the module at `path` itself: the preload lets go.
  static void handOver(const std::string& path);

  /// Waits for the preload's opening to finish; whether it holds the module (opened, and not
  /// handed over yet).
  [[nodiscard]] bool holdsModule();

 private:
  std::string path_;
  void* handle_ = nullptr;  ///< set by the thread, read once it has been joined
  std::thread thread_;
  std::mutex mutex_;  ///< guards the join and the hand-over
};

}  // namespace gn
