#pragma once
// A look at a module file before the dynamic loader maps it. The system loader trusts a
// shared object's program headers: a file cut short (a broken copy) has segments that end
// past the end of the file, and mapping those kills the process instead of failing.

#include <string>

namespace gn {

/// True when `path` is a 64-bit ELF shared object whose program headers and loaded
/// segments all lie inside the file. Anything else is not worth handing to dlopen.
bool isWholeSharedObject(const std::string& path);

}  // namespace gn
