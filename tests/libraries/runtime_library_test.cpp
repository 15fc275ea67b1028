// Libraries opened by name when first needed: their functions are found, what is missing is
// said, and the app's start maps neither the synthesiser nor the pitch detector until the
// sound starts, nor SQLite until a store is opened, nor FreeType until the fonts are opened,
// nor fontconfig while the fonts are where their packages put them.

#include "libraries/runtime_library.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "render/font_faces.h"
#include "render/font_files.h"
#include "sound/sound.h"
#include "store/progress_store.h"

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
  sound::Mixer run;  // a run's mixer of its own
  sound::init(true);
  EXPECT_TRUE(sound::audible());
  EXPECT_TRUE(mapped("libfluidsynth"));
  EXPECT_FALSE(mapped("libaubio"));
  sound::shutdown();
}

TEST(RuntimeLibrary, SqliteIsMappedOnlyOnceAStoreIsOpened) {
  EXPECT_FALSE(mapped("libsqlite3"));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("gn-runtime-library-" + std::to_string(getpid()));
  progress::OpenReport report;
  auto store = progress::ProgressStore::open((folder / "progress.sqlite").string(), report);
  ASSERT_NE(store, nullptr) << report.unavailable;
  EXPECT_TRUE(mapped("libsqlite3"));
  store.reset();
  std::filesystem::remove_all(folder);
}

TEST(RuntimeLibrary, FreetypeIsMappedOnlyOnceTheFontsAreOpened) {
  EXPECT_FALSE(mapped("libfreetype"));
  const std::shared_ptr<render::FontFaces> faces = render::systemFontFaces();
  ASSERT_NE(faces, nullptr);
  EXPECT_NE(faces->face(Font::Sans), nullptr);
  EXPECT_TRUE(mapped("libfreetype"));
}

TEST(RuntimeLibrary, FontconfigIsNotMappedWhileTheFontsAreWhereTheirPackagesPutThem) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") ||
      !std::filesystem::exists("/usr/share/fonts/truetype/freefont/FreeSerif.ttf")) {
    GTEST_SKIP() << "the fonts' Debian packages are not installed";
  }
  EXPECT_EQ(render::fontFilePath(Font::Serif), "/usr/share/fonts/truetype/freefont/FreeSerif.ttf");
  EXPECT_FALSE(mapped("libfontconfig"));
}

}  // namespace
}  // namespace gn::libraries
