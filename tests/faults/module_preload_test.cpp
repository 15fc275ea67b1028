// A module opened ahead of its first load: its classes are there before any load, the first
// load takes it over (unloading then lets it go as it would have without the preload), and
// what no load took over goes with the preload. A file the loader would refuse is not opened.

#include "loader/module_preload.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "display/clip_registry.h"
#include "loader/loader.h"

namespace gn {
namespace {

std::filesystem::path besideThisTest(const char* name) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

/// Copies of the test modules in a folder of their own: their files are mapped by this test
/// alone (another test keeps the fixture itself mapped for good).
class ModuleCopies {
 public:
  ModuleCopies() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gn-preload-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
  }
  ~ModuleCopies() { std::filesystem::remove_all(folder_); }
  ModuleCopies(const ModuleCopies&) = delete;
  ModuleCopies& operator=(const ModuleCopies&) = delete;
  [[nodiscard]] std::string of(const char* fixture) const {
    const std::filesystem::path copy = folder_ / fixture;
    if (!std::filesystem::exists(copy)) std::filesystem::copy_file(besideThisTest(fixture), copy);
    return copy.string();
  }

 private:
  std::filesystem::path folder_;
};

bool mapped(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

bool registered() { return ClipRegistry::instance().contains("FixtureRoot"); }

TEST(ModulePreload, TheFirstLoadTakesTheOpenedModuleOver) {
  const ModuleCopies copies;
  const std::string path = copies.of("fixture_good.so");
  {
    ModulePreload preload(path);
    ASSERT_TRUE(preload.holdsModule());
    EXPECT_TRUE(mapped(path));
    EXPECT_TRUE(registered());
    const ClipPtr loader = Clip::create<Loader>();
    auto& load = static_cast<Loader&>(*loader);
    ASSERT_TRUE(load.load(path));
    ASSERT_NE(load.content(), nullptr);
    EXPECT_EQ(load.content()->name(), "FixtureRoot");
    EXPECT_FALSE(preload.holdsModule());  // handed over
    EXPECT_TRUE(mapped(path));
    load.unload();  // not on a stage: let go at once
    EXPECT_FALSE(mapped(path));
    EXPECT_FALSE(registered());
  }
  EXPECT_FALSE(mapped(path));
}

TEST(ModulePreload, WhatNoLoadTookOverGoesWithThePreload) {
  const ModuleCopies copies;
  const std::string path = copies.of("fixture_good.so");
  {
    ModulePreload preload(path);
    ASSERT_TRUE(preload.holdsModule());
    EXPECT_TRUE(mapped(path));
  }
  EXPECT_FALSE(mapped(path));
  EXPECT_FALSE(registered());
}

TEST(ModulePreload, AFileTheLoaderRefusesIsNotOpened) {
  const ModuleCopies copies;
  for (const char* fixture : {"fixture_no_stamp.so", "fixture_stale_interface.so"}) {
    const std::string path = copies.of(fixture);
    ModulePreload preload(path);
    EXPECT_FALSE(preload.holdsModule()) << fixture;
    EXPECT_FALSE(mapped(path)) << fixture;
  }
  ModulePreload missing(copies.of("fixture_good.so") + ".missing");
  EXPECT_FALSE(missing.holdsModule());
}

}  // namespace
}  // namespace gn
