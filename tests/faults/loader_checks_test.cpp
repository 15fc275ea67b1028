// What the loader checks, one check at a time: where the executable's folder is, and what
// a module file must be before it is mapped (the fault table runs the same faults through
// the whole app).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "loader/loader.h"
#include "loader/module_file.h"
#include "platform_interface.h"

namespace gn {
namespace {

std::filesystem::path besideThisTest(const char* name) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gn-loader-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(LoaderFolder, IsTheExecutablesAndNeverTheWorkingFolder) {
  EXPECT_EQ(Loader::executableDir(), besideThisTest("").string());
  EXPECT_EQ(Loader::resolve("2.so"), besideThisTest("2.so").string());
  // Without a readable link to the executable nothing relative resolves, so no module from
  // the working folder can stand in for the app's own.
  EXPECT_EQ(folderOfExecutable("/proc/self/exe"), besideThisTest("").string());
  EXPECT_EQ(folderOfExecutable("/no/such/link"), std::nullopt);
  const ScratchDir scratch;
  const std::filesystem::path relative = scratch.path() / "relative";
  std::filesystem::create_symlink("bin/guitar-notes", relative);
  EXPECT_EQ(folderOfExecutable(relative.c_str()), std::nullopt);
}

TEST(ModuleFileCheck, SaysWhyAFileIsNotHandedToTheSystemLoader) {
  const ScratchDir scratch;
  const std::filesystem::path fifo = scratch.path() / "fifo.so";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(scratch.path() / "text.so") << "not a module\n";

  const struct {
    std::filesystem::path file;
    ModuleFileCheck verdict;
  } cases[] = {
      {besideThisTest("2.so"), ModuleFileCheck::Loadable},
      {besideThisTest("fixture_good.so"), ModuleFileCheck::Loadable},
      {besideThisTest("fixture_stale_interface.so"), ModuleFileCheck::OtherInterface},
      {besideThisTest("fixture_no_stamp.so"), ModuleFileCheck::NoStamp},
      {fifo, ModuleFileCheck::NotARegularFile},  // opened without waiting for a writer
      {scratch.path(), ModuleFileCheck::NotARegularFile},
      {"/dev/zero", ModuleFileCheck::NotARegularFile},
      {scratch.path() / "missing.so", ModuleFileCheck::NotARegularFile},
      {scratch.path() / "text.so", ModuleFileCheck::NotAWholeSharedObject},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checkModuleFile(c.file.string(), kPlatformInterface), c.verdict) << c.file;
  }
}

}  // namespace
}  // namespace gn
