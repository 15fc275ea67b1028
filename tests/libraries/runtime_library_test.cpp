// Libraries opened by name when first needed: their functions are found, what is missing is
// said, and the app's start maps neither the synthesiser nor the pitch detector until the
// sound starts.

#include "libraries/runtime_library.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "sound/sound.h"

namespace gn::libraries {
namespace {

bool mapped(const std::string& part) {
  struct Search {
    const std::string& part;
    bool found = false;
  } search{part};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto& s = *static_cast<Search*>(data);
        if (info->dlpi_name != nullptr && std::string(info->dlpi_name).find(s.part) != std::string::npos)
          s.found = true;
        return 0;
      },
      &search);
  return search.found;
}

TEST(RuntimeLibrary, FindsFunctionsAndSaysWhatIsMissing) {
  RuntimeLibrary maths("libm.so.6");
  ASSERT_TRUE(maths.opened());
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(maths.find("cos", cosine));
  EXPECT_DOUBLE_EQ(cosine(0), 1.0);
  EXPECT_TRUE(maths.error().empty());

  double (*none)(double) = nullptr;
  EXPECT_FALSE(maths.find("no_such_function_here", none));
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(maths.error(), "libm.so.6 lacks no_such_function_here");

  RuntimeLibrary absent("libno-such-library.so.9");
  EXPECT_FALSE(absent.opened());
  EXPECT_NE(absent.error().find("libno-such-library.so.9"), std::string::npos) << absent.error();
  EXPECT_FALSE(absent.find("cos", cosine));
  EXPECT_EQ(cosine, nullptr);
}

TEST(RuntimeLibrary, TheSynthesiserIsMappedOnlyOnceTheSoundStarts) {
  // The engine and its services are loaded; nothing has played yet.
  EXPECT_FALSE(mapped("libfluidsynth"));
  EXPECT_FALSE(mapped("libaubio"));
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2")) {
    GTEST_SKIP() << "timgm6mb-soundfont is not installed";
  }
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  sound::init(true);
  EXPECT_TRUE(sound::audible());
  EXPECT_TRUE(mapped("libfluidsynth"));
  EXPECT_FALSE(mapped("libaubio"));
  sound::shutdown();
}

}  // namespace
}  // namespace gn::libraries
