#pragma once
// A clip that loads another module of the app into itself and unloads it again.
//
// A module is a shared library that carries the platform interface stamp of this build
// (loader/module_stamp.h) and exports the function `gn_module_root_class`, which names its
// root clip's class; its clip classes register themselves when it is loaded. A relative
// address is resolved against the folder of the running executable, never the working
// directory. A load that fails leaves the loader empty and reports nothing.

#include <optional>
#include <string>
#include <string_view>

#include "display/clip.h"

namespace gn {

class Loader : public Clip {
 public:
  Loader();
  ~Loader() override;

  /// Loads the module file and adds its root clip, started on frame 1, as this loader's
  /// child. Returns whether it worked (callers of the app do not look).
  bool load(std::string_view address);
  /// Takes the module's root off this loader and lets the module go once no engine call is
  /// on the stack. Nothing of the module may be held elsewhere by then.
  void unload();

  /// The module's root clip, or null.
  [[nodiscard]] Clip* content() const { return content_.get(); }

  /// The folder the running executable lives in, with a trailing slash; null when it cannot
  /// be found (then no relative address resolves: never against the working folder).
  static std::optional<std::string> executableDir();
  /// `address` resolved against `executableDir()` unless it is absolute.
  static std::optional<std::string> resolve(std::string_view address);

 protected:
  void onRemoved() override;

 private:
  void release();
  ClipPtr content_;
  void* library_ = nullptr;
};

}  // namespace gn
