/*
 * Opens the library on construction; a failure leaves a null handle, which makes every find()
 * fail, and the reason in error_.
 */
#include "libraries/runtime_library.h"

namespace gn::libraries {

RuntimeLibrary::RuntimeLibrary(const char* soname) : soname_(soname) {
  library_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (library_ == nullptr) {
    const char* why = dlerror();
    error_ = why != nullptr ? why : "cannot open " + soname_;
  }
}

}  // namespace gn::libraries
