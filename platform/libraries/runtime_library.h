#pragma once
// A shared library opened by name when it is first needed instead of being linked: a
// dependency that only some runs use (the pitch detector, the synthesiser) then costs a start
// that does not use it nothing, neither the library nor the libraries it brings.

#include <dlfcn.h>

#include <string>

namespace gn::libraries {

class RuntimeLibrary {
 public:
  /// Opens `soname`, resolving all of it at once and keeping its names to itself. It stays
  /// open for the rest of the run: what was made with it may outlive any one owner.
  explicit RuntimeLibrary(const char* soname);

  [[nodiscard]] bool opened() const { return library_ != nullptr; }
  /// Why the library could not be opened (the dynamic linker's words) or which function it
  /// lacks; empty while all went well.
  [[nodiscard]] const std::string& error() const { return error_; }

  /// Sets `function` to the library's function `name`. False, with an error, when the library
  /// is not open or lacks it.
  template <typename Function>
  bool find(const char* name, Function& function) {
    function = library_ != nullptr ? reinterpret_cast<Function>(dlsym(library_, name)) : nullptr;
    if (function == nullptr && error_.empty()) error_ = soname_ + " lacks " + name;
    return function != nullptr;
  }

 private:
  std::string soname_;
  void* library_ = nullptr;
  std::string error_;
};

}  // namespace gn::libraries
