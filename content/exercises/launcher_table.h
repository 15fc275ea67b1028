/*
 * Ties each launcher class to the exercise screen it opens, as a table built and checked at
 * compile time. A row stores no exercise number, timing or section directly: small accessors
 * derive them from the digit in the launcher's name, the catalogue entry of its screen class, and
 * its section base. findLauncher runs every row through those accessors until all three values
 * match a request. The check at the end of the header stops the build on a row whose screen class
 * or section base is unknown, which is why the accessors look nothing up twice and test nothing
 * themselves.
 */
#pragma once
// The 120 exercise launchers: 5 languages × 2 tracks × 6 exercises × 2 kinds. Each row is
// one launcher class with the three values it differs in: the exercise screen class it
// creates, the sectionBase of its section, and the close offset (3: plain return, 2:
// return with interstitial).

#include <array>
#include <string>
#include <string_view>

#include "common/section_numbering.h"
#include "exercises/note_catalogue.h"

namespace gn::content::exercises {

// Rows are filled by position, so the order of the fields is part of the table's format: swapping
// the two strings or the two numbers here would still compile against rows written the old way
// round. The views point at string literals, which last as long as the program.
struct LauncherRow {
  // Besides naming the launcher, this carries its exercise number: the character at index 13 must
  // be that digit.
  std::string_view className;
  // Must match a className in kExerciseClasses exactly. It does not identify a launcher by itself:
  // a marked-neck class serves five rows, one per language, while a bare-neck class such as
  // "mc_ej_esp_con1bis" serves ten, because both tracks share it.
  std::string_view exerciseClass;
  // For a class shared by both tracks this is what tells two launchers apart: "mc_ej_esp_con1bis"
  // stands at 15 and again at 20, which are two different sections.
  int sectionBase;
  // Depends on the exercise alone, not on language, track or timing: exercises 1 and 4 have 3, the
  // other four have 2.
  int closeOffset;
};

// Also the size of the array, so the two must change together. One row too many does not compile;
// one too few leaves a last row with empty names, which matches no exercise class and fails the
// check at the end of the header.
inline constexpr int kLauncherCount = 120;

// By track, exercise and timing; within each group the languages in the order of kLanguageInfo.
inline constexpr std::array<LauncherRow, kLauncherCount> kLaunchers{{
    {"CLIPNOTASEJER1ESPCON_78", "mc_ej_esp_con1", 5, 3},
    {"CLIPNOTASEJER1INGCON_114", "mc_ej_esp_con1", 15, 3},
    {"CLIPNOTASEJER1ITALCON_152", "mc_ej_esp_con1", 25, 3},
    {"CLIPNOTASEJER1FRANCON_190", "mc_ej_esp_con1", 35, 3},
    {"CLIPNOTASEJER1PORTCON_228", "mc_ej_esp_con1", 45, 3},
    {"CLIPNOTASEJER1ESP_69", "mc_ej_esp_sin1", 5, 3},
    {"CLIPNOTASEJER1ING_108", "mc_ej_esp_sin1", 15, 3},
    {"CLIPNOTASEJER1ITAL_146", "mc_ej_esp_sin1", 25, 3},
    {"CLIPNOTASEJER1FRAN_184", "mc_ej_esp_sin1", 35, 3},
    {"CLIPNOTASEJER1PORT_222", "mc_ej_esp_sin1", 45, 3},
    {"CLIPNOTASEJER2ESPCON_79", "mc_ej_esp_con2", 5, 2},
    {"CLIPNOTASEJER2INGCON_115", "mc_ej_esp_con2", 15, 2},
    {"CLIPNOTASEJER2ITALCON_153", "mc_ej_esp_con2", 25, 2},
    {"CLIPNOTASEJER2FRANCON_191", "mc_ej_esp_con2", 35, 2},
    {"CLIPNOTASEJER2PORTCON_229", "mc_ej_esp_con2", 45, 2},
    {"CLIPNOTASEJER2ESP_70", "mc_ej_esp_sin2", 5, 2},
    {"CLIPNOTASEJER2ING_109", "mc_ej_esp_sin2", 15, 2},
    {"CLIPNOTASEJER2ITAL_147", "mc_ej_esp_sin2", 25, 2},
    {"CLIPNOTASEJER2FRAN_185", "mc_ej_esp_sin2", 35, 2},
    {"CLIPNOTASEJER2PORT_223", "mc_ej_esp_sin2", 45, 2},
    {"CLIPNOTASEJER3ESPCON_80", "mc_ej_esp_con3", 5, 2},
    {"CLIPNOTASEJER3INGCON_116", "mc_ej_esp_con3", 15, 2},
    {"CLIPNOTASEJER3ITALCON_154", "mc_ej_esp_con3", 25, 2},
    {"CLIPNOTASEJER3FRANCON_192", "mc_ej_esp_con3", 35, 2},
    {"CLIPNOTASEJER3PORTCON_230", "mc_ej_esp_con3", 45, 2},
    {"CLIPNOTASEJER3ESP_71", "mc_ej_esp_sin3", 5, 2},
    {"CLIPNOTASEJER3ING_110", "mc_ej_esp_sin3", 15, 2},
    {"CLIPNOTASEJER3ITAL_148", "mc_ej_esp_sin3", 25, 2},
    {"CLIPNOTASEJER3FRAN_186", "mc_ej_esp_sin3", 35, 2},
    {"CLIPNOTASEJER3PORT_224", "mc_ej_esp_sin3", 45, 2},
    {"CLIPNOTASEJER4ESPCON_75", "mc_ej_esp_con1bis", 5, 3},
    {"CLIPNOTASEJER4INGCON_117", "mc_ej_esp_con1bis", 15, 3},
    {"CLIPNOTASEJER4ITALCON_155", "mc_ej_esp_con1bis", 25, 3},
    {"CLIPNOTASEJER4FRANCON_193", "mc_ej_esp_con1bis", 35, 3},
    {"CLIPNOTASEJER4PORTCON_231", "mc_ej_esp_con1bis", 45, 3},
    {"CLIPNOTASEJER4ESP_72", "mc_ej_esp_sin1bis", 5, 3},
    {"CLIPNOTASEJER4ING_111", "mc_ej_esp_sin1bis", 15, 3},
    {"CLIPNOTASEJER4ITAL_149", "mc_ej_esp_sin1bis", 25, 3},
    {"CLIPNOTASEJER4FRAN_187", "mc_ej_esp_sin1bis", 35, 3},
    {"CLIPNOTASEJER4PORT_225", "mc_ej_esp_sin1bis", 45, 3},
    {"CLIPNOTASEJER5ESPCON_76", "mc_ej_esp_con2bis", 5, 2},
    {"CLIPNOTASEJER5INGCON_118", "mc_ej_esp_con2bis", 15, 2},
    {"CLIPNOTASEJER5ITALCON_156", "mc_ej_esp_con2bis", 25, 2},
    {"CLIPNOTASEJER5FRANCON_194", "mc_ej_esp_con2bis", 35, 2},
    {"CLIPNOTASEJER5PORTCON_232", "mc_ej_esp_con2bis", 45, 2},
    {"CLIPNOTASEJER5ESP_73", "mc_ej_esp_sin2bis", 5, 2},
    {"CLIPNOTASEJER5ING_112", "mc_ej_esp_sin2bis", 15, 2},
    {"CLIPNOTASEJER5ITAL_150", "mc_ej_esp_sin2bis", 25, 2},
    {"CLIPNOTASEJER5FRAN_188", "mc_ej_esp_sin2bis", 35, 2},
    {"CLIPNOTASEJER5PORT_226", "mc_ej_esp_sin2bis", 45, 2},
    {"CLIPNOTASEJER6ESPCON_77", "mc_ej_esp_con3bis", 5, 2},
    {"CLIPNOTASEJER6INGCON_119", "mc_ej_esp_con3bis", 15, 2},
    {"CLIPNOTASEJER6ITALCON_157", "mc_ej_esp_con3bis", 25, 2},
    {"CLIPNOTASEJER6FRANCON_195", "mc_ej_esp_con3bis", 35, 2},
    {"CLIPNOTASEJER6PORTCON_233", "mc_ej_esp_con3bis", 45, 2},
    {"CLIPNOTASEJER6ESP_74", "mc_ej_esp_sin3bis", 5, 2},
    {"CLIPNOTASEJER6ING_113", "mc_ej_esp_sin3bis", 15, 2},
    {"CLIPNOTASEJER6ITAL_151", "mc_ej_esp_sin3bis", 25, 2},
    {"CLIPNOTASEJER6FRAN_189", "mc_ej_esp_sin3bis", 35, 2},
    {"CLIPNOTASEJER6PORT_227", "mc_ej_esp_sin3bis", 45, 2},
    {"CLIPNOTASEJER1ESPcopy2_93", "mc_ej_esp_con1copy", 10, 3},
    {"CLIPNOTASEJER1INGCONcopy_131", "mc_ej_esp_con1copy", 20, 3},
    {"CLIPNOTASEJER1ITALcopy2_169", "mc_ej_esp_con1copy", 30, 3},
    {"CLIPNOTASEJER1FRANcopy2_202", "mc_ej_esp_con1copy", 40, 3},
    {"CLIPNOTASEJER1PORTcopy2_245", "mc_ej_esp_con1copy", 50, 3},
    {"CLIPNOTASEJER1ESPcopy_90", "mc_ej_esp_sin1copy", 10, 3},
    {"CLIPNOTASEJER1INGcopy_128", "mc_ej_esp_sin1copy", 20, 3},
    {"CLIPNOTASEJER1ITALcopy_166", "mc_ej_esp_sin1copy", 30, 3},
    {"CLIPNOTASEJER1FRANcopy_199", "mc_ej_esp_sin1copy", 40, 3},
    {"CLIPNOTASEJER1PORTcopy_242", "mc_ej_esp_sin1copy", 50, 3},
    {"CLIPNOTASEJER2ESPcopy2_94", "mc_ej_esp_con2copy", 10, 2},
    {"CLIPNOTASEJER2INGCONcopy_132", "mc_ej_esp_con2copy", 20, 2},
    {"CLIPNOTASEJER2ITALcopy2_170", "mc_ej_esp_con2copy", 30, 2},
    {"CLIPNOTASEJER2FRANcopy2_203", "mc_ej_esp_con2copy", 40, 2},
    {"CLIPNOTASEJER2PORTcopy2_246", "mc_ej_esp_con2copy", 50, 2},
    {"CLIPNOTASEJER2ESPcopy_91", "mc_ej_esp_sin2copy", 10, 2},
    {"CLIPNOTASEJER2INGcopy_129", "mc_ej_esp_sin2copy", 20, 2},
    {"CLIPNOTASEJER2ITALcopy_167", "mc_ej_esp_sin2copy", 30, 2},
    {"CLIPNOTASEJER2FRANcopy_200", "mc_ej_esp_sin2copy", 40, 2},
    {"CLIPNOTASEJER2PORTcopy_243", "mc_ej_esp_sin2copy", 50, 2},
    {"CLIPNOTASEJER3ESPcopy2_95", "mc_ej_esp_con3copy", 10, 2},
    {"CLIPNOTASEJER3INGCONcopy_133", "mc_ej_esp_con3copy", 20, 2},
    {"CLIPNOTASEJER3ITALcopy2_171", "mc_ej_esp_con3copy", 30, 2},
    {"CLIPNOTASEJER3FRANcopy2_204", "mc_ej_esp_con3copy", 40, 2},
    {"CLIPNOTASEJER3PORTcopy2_247", "mc_ej_esp_con3copy", 50, 2},
    {"CLIPNOTASEJER3ESPcopy_92", "mc_ej_esp_sin3copy", 10, 2},
    {"CLIPNOTASEJER3INGcopy_130", "mc_ej_esp_sin3copy", 20, 2},
    {"CLIPNOTASEJER3ITALcopy_168", "mc_ej_esp_sin3copy", 30, 2},
    {"CLIPNOTASEJER3FRANcopy_201", "mc_ej_esp_sin3copy", 40, 2},
    {"CLIPNOTASEJER3PORTcopy_244", "mc_ej_esp_sin3copy", 50, 2},
    {"CLIPNOTASEJER4ESPCONcopy_99", "mc_ej_esp_con1bis", 10, 3},
    {"CLIPNOTASEJER4INGCONcopy_137", "mc_ej_esp_con1bis", 20, 3},
    {"CLIPNOTASEJER4ITALCONcopy_175", "mc_ej_esp_con1bis", 30, 3},
    {"CLIPNOTASEJER4FRANCONcopy_213", "mc_ej_esp_con1bis", 40, 3},
    {"CLIPNOTASEJER4PORTCONcopy_251", "mc_ej_esp_con1bis", 50, 3},
    {"CLIPNOTASEJER4ESPcopy_96", "mc_ej_esp_sin1bis", 10, 3},
    {"CLIPNOTASEJER4INGcopy_134", "mc_ej_esp_sin1bis", 20, 3},
    {"CLIPNOTASEJER4ITALcopy_172", "mc_ej_esp_sin1bis", 30, 3},
    {"CLIPNOTASEJER4FRANcopy_210", "mc_ej_esp_sin1bis", 40, 3},
    {"CLIPNOTASEJER4PORTcopy_248", "mc_ej_esp_sin1bis", 50, 3},
    {"CLIPNOTASEJER5ESPCONcopy_100", "mc_ej_esp_con2bis", 10, 2},
    {"CLIPNOTASEJER5INGCONcopy_138", "mc_ej_esp_con2bis", 20, 2},
    {"CLIPNOTASEJER5ITALCONcopy_176", "mc_ej_esp_con2bis", 30, 2},
    {"CLIPNOTASEJER5FRANCONcopy_214", "mc_ej_esp_con2bis", 40, 2},
    {"CLIPNOTASEJER5PORTCONcopy_252", "mc_ej_esp_con2bis", 50, 2},
    {"CLIPNOTASEJER5ESPcopy_97", "mc_ej_esp_sin2bis", 10, 2},
    {"CLIPNOTASEJER5INGcopy_135", "mc_ej_esp_sin2bis", 20, 2},
    {"CLIPNOTASEJER5ITALcopy_173", "mc_ej_esp_sin2bis", 30, 2},
    {"CLIPNOTASEJER5FRANcopy_211", "mc_ej_esp_sin2bis", 40, 2},
    {"CLIPNOTASEJER5PORTcopy_249", "mc_ej_esp_sin2bis", 50, 2},
    {"CLIPNOTASEJER6ESPCONcopy_101", "mc_ej_esp_con3bis", 10, 2},
    {"CLIPNOTASEJER6INGCONcopy_139", "mc_ej_esp_con3bis", 20, 2},
    {"CLIPNOTASEJER6ITALCONcopy_177", "mc_ej_esp_con3bis", 30, 2},
    {"CLIPNOTASEJER6FRANCONcopy_215", "mc_ej_esp_con3bis", 40, 2},
    {"CLIPNOTASEJER6PORTCONcopy_253", "mc_ej_esp_con3bis", 50, 2},
    {"CLIPNOTASEJER6ESPcopy_98", "mc_ej_esp_sin3bis", 10, 2},
    {"CLIPNOTASEJER6INGcopy_136", "mc_ej_esp_sin3bis", 20, 2},
    {"CLIPNOTASEJER6ITALcopy_174", "mc_ej_esp_sin3bis", 30, 2},
    {"CLIPNOTASEJER6FRANcopy_212", "mc_ej_esp_sin3bis", 40, 2},
    {"CLIPNOTASEJER6PORTcopy_250", "mc_ej_esp_sin3bis", 50, 2},
}};

/// The section menu's name for the launcher of an exercise: "launcher_2_con", "launcher_2_sin".
inline std::string launcherPartName(int exercise, Timing timing) {
  // The section is not part of the name, so the same twelve names recur in each section and only
  // identify a launcher within one menu. The exercise number is written as given, without a range
  // check.
  return "launcher_" + std::to_string(exercise) + (timing == Timing::Timed ? "_con" : "_sin");
}

/// The exercise number (1 to 6), as the class name writes it after "CLIPNOTASEJER".
constexpr int launcherExercise(const LauncherRow& row) { return row.className[13] - '0'; }
// Timing comes from the catalogue because the launcher's own name does not spell it reliably:
// "CLIPNOTASEJER1ESPcopy2_93" has no "CON" in it, yet it opens "mc_ej_esp_con1copy", which is
// timed. An unknown class would give index -1, and the cast would turn that into a huge subscript;
// the check below rules this out for rows of kLaunchers, but not for a row built elsewhere.
constexpr Timing launcherTiming(const LauncherRow& row) {
  return kExerciseClasses[static_cast<std::size_t>(exerciseClassIndex(row.exerciseClass))].timing;
}
// Dereferences the optional without a test, so it may only be given a row whose sectionBase lies
// in a section, as the check below proves for those of kLaunchers.
constexpr Section launcherSection(const LauncherRow& row) { return *sectionOfFrame(row.sectionBase); }

/// The launcher of one exercise of a section, or null.
constexpr const LauncherRow* findLauncher(Section section, int exercise, Timing timing) {
  // A linear scan in table order. Section, exercise and timing together are unique in the table
  // (10 × 6 × 2 = 120), so the order does not affect the result; if a duplicate were added, the
  // earlier row would win.
  for (const LauncherRow& row : kLaunchers) {
    // For example, the section at base 20 with exercise 4 and Timing::Timed passes over the row at
    // base 15 and stops at "CLIPNOTASEJER4INGCONcopy_137".
    if (launcherSection(row) == section && launcherExercise(row) == exercise &&
        launcherTiming(row) == timing) {
      // The loop variable has to stay a reference: this address is then that of the table's own
      // row, valid for the whole program, where a copy would leave the caller a dangling pointer.
      return &row;
    }
  }
  // Reached for an exercise number outside 1 to 6, so callers must test the result before using
  // it.
  return nullptr;
}

// Every row names an exercise class of the catalogue and the first frame of a section.
static_assert([] {
  for (const LauncherRow& row : kLaunchers) {
    // This keeps launcherTiming's subscript within the catalogue.
    if (exerciseClassIndex(row.exerciseClass) < 0) return false;
    const auto section = sectionOfFrame(row.sectionBase);
    // Going from frame to section and back must return the same number, so a frame inside a
    // section but past its start is refused too. The empty case is tested first because the rest
    // of the condition dereferences section.
    if (!section || sectionBase(section->language, section->track) != row.sectionBase) return false;
  }
  return true;
}());

}  // namespace gn::content::exercises
