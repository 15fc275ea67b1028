// What the loader checks, one check at a time: where the executable's folder is, and what
// a module file must be before it is mapped (the fault table runs the same faults through
// the whole app).

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

#include "files/executable_folder.h"
#include "loader/loader.h"
#include "loader/module_file.h"
#include "loader/module_library.h"
#include "loader/module_stamp.h"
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
  EXPECT_EQ(files::folderOfExecutable("/proc/self/exe"), besideThisTest("").string());
  EXPECT_EQ(files::folderOfExecutable("/no/such/link"), std::nullopt);
  const ScratchDir scratch;
  const std::filesystem::path relative = scratch.path() / "relative";
  std::filesystem::create_symlink("bin/guitar-notes", relative);
  EXPECT_EQ(files::folderOfExecutable(relative.c_str()), std::nullopt);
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

/// The interface stamp in the memory of the loaded module whose link map is `module`: what
/// was mapped, whatever its file's name says now.
std::string stampInMemory(const link_map* module) {
  struct Search {
    ElfW(Addr) base;
    std::string stamp;
  } search{module->l_addr, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_addr != s->base) return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_NOTE) continue;
          const char* notes = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
          for (std::size_t at = 0; at + 12 <= segment.p_memsz;) {
            std::uint32_t header[3];
            std::memcpy(header, notes + at, sizeof header);
            const std::size_t name = at + 12;
            const std::size_t description = name + (header[0] + 3) / 4 * 4;
            if (std::string_view(notes + name, header[0]) == module_stamp::kNoteName)
              s->stamp.assign(notes + description, header[1]);
            at = description + (header[1] + 3) / 4 * 4;
          }
        }
        return 1;
      },
      &search);
  return search.stamp;
}

// A module of another interface renamed over the path again and again while the loader
// opens it: whatever is mapped is the file that passed the checks, never the other one.
TEST(ModuleFileCheck, TheFileCheckedIsTheFileLoaded) {
  const ScratchDir scratch;
  const std::filesystem::path good = scratch.path() / "good.so";
  const std::filesystem::path stale = scratch.path() / "stale.so";
  const std::filesystem::path module = scratch.path() / "module.so";
  std::filesystem::copy_file(besideThisTest("2.so"), good);
  std::filesystem::copy_file(besideThisTest("fixture_stale_interface.so"), stale);
  std::filesystem::copy_file(good, module);

  std::atomic<bool> done = false;
  std::thread swapper([&] {
    const std::filesystem::path next = scratch.path() / "next.so";
    for (bool useStale = true; !done; useStale = !useStale) {
      std::filesystem::remove(next);
      std::filesystem::create_hard_link(useStale ? stale : good, next);
      std::filesystem::rename(next, module);
    }
  });
  int loaded = 0;
  int wrong = 0;
  // A thousand tries, and more while none has loaded yet: on a loaded machine the swapper can
  // win every race for a while.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int i = 0; (i < 1000 || loaded == 0) && wrong == 0 && std::chrono::steady_clock::now() < deadline;
       ++i) {
    const std::optional<detail::OpenedModule> opened = detail::openModule(module.string());
    if (!opened) continue;
    ++loaded;
    link_map* map = nullptr;
    ASSERT_EQ(dlinfo(opened->handle, RTLD_DI_LINKMAP, &map), 0);
    if (stampInMemory(map) != kPlatformInterface) ++wrong;
    detail::closeModule(opened->handle);
  }
  done = true;
  swapper.join();
  EXPECT_EQ(wrong, 0) << "a module of another interface was loaded after the checks passed";
  EXPECT_GT(loaded, 0) << "the good module never loaded";
}

// A module that stays mapped after its close (RTLD_NODELETE here; unique symbols do the
// same) keeps the descriptor name it was loaded by. The next module file, opened on that
// same descriptor number, is still the one loaded.
TEST(ModuleFileCheck, AModuleStillMappedDoesNotStandInForTheNextFile) {
  const int fd = openModuleFile(besideThisTest("fixture_good.so").string());
  ASSERT_GE(fd, 0);
  void* resident =
      dlopen(("/proc/self/fd/" + std::to_string(fd)).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  ASSERT_NE(resident, nullptr) << dlerror();
  dlclose(resident);
  close(fd);  // the next file opened gets this descriptor number again
  const std::optional<detail::OpenedModule> next = detail::openModule(besideThisTest("2.so").string());
  ASSERT_TRUE(next);
  EXPECT_STREQ(next->rootClass, "ContentRoot");
  detail::closeModule(next->handle);
}

}  // namespace
}  // namespace gn
