// Fuzz target for the module file check: any file must get a verdict without crashing or
// reading outside what it holds; a file called loadable holds the stamp asked for.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_file.h"
#include "fuzz_seeds.h"
#include "loader/module_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const gn::fuzz::FuzzFile file(data, size);
  const gn::ModuleFileCheck verdict = gn::checkModuleFile(file.fd(), gn::fuzz::kSeedStamp);
  if (verdict == gn::ModuleFileCheck::Loadable &&
      std::string_view(reinterpret_cast<const char*>(data), size).find(gn::fuzz::kSeedStamp) ==
          std::string_view::npos) {
    std::abort();
  }
  return 0;
}
