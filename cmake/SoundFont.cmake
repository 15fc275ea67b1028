# The app's SoundFont, made at build time: Debian's TimGM6mb General MIDI SoundFont cut down to
# the presets the app plays by tools/soundfont_cut, which keeps those presets, their
# instruments and samples as they are. The window, the Debian package and the site play the
# same file; the whole font (5.7 MB, nearly all of it samples of other instruments) would be
# read and kept in memory for one guitar.

set(GN_SOUNDFONT_SOURCE /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH
    "General MIDI SoundFont the app's SoundFont is cut from (Debian's timgm6mb-soundfont)")
# BANK:PROGRAM of every preset the app plays: the nylon-string guitar (General MIDI 24,
# sound/guitar_voice.h).
set(GN_SOUNDFONT_PRESETS 0:24)
set(GN_SOUNDFONT_NAME guitar.sf2)

# gn_cut_soundfont(OUTPUT): writes the app's SoundFont to OUTPUT when the target `soundfont`
# (part of ALL) is built, building the cutting tool for this machine first. A cross build (the
# site's, whose compiler makes WebAssembly) builds the tool with the machine's own C++ compiler.
function(gn_cut_soundfont output)
  if(NOT EXISTS ${GN_SOUNDFONT_SOURCE})
    message(FATAL_ERROR "The app's SoundFont is cut from ${GN_SOUNDFONT_SOURCE}: install timgm6mb-soundfont "
                        "(scripts/install-deps.sh app)")
  endif()
  set(dir ${PROJECT_SOURCE_DIR}/tools/soundfont_cut)
  set(sources ${dir}/main.cpp ${dir}/soundfont_cut.cpp)
  if(CMAKE_CROSSCOMPILING)
    find_program(GN_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
    set(tool ${CMAKE_BINARY_DIR}/host-tools/soundfont_cut)
    add_custom_command(OUTPUT ${tool}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host-tools
      COMMAND ${GN_HOST_CXX} -std=c++20 -O2 -o ${tool} ${sources}
      DEPENDS ${sources} ${dir}/soundfont_cut.h
      COMMENT "Building the SoundFont cutter for this machine")
    set(tool_dependency ${tool})
  else()
    add_executable(soundfont_cut ${sources})
    set_target_properties(soundfont_cut PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
    set(tool $<TARGET_FILE:soundfont_cut>)
    set(tool_dependency soundfont_cut)
  endif()
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${tool} ${GN_SOUNDFONT_SOURCE} ${output} ${GN_SOUNDFONT_PRESETS}
    DEPENDS ${tool_dependency} ${GN_SOUNDFONT_SOURCE}
    COMMENT "Cutting the app's SoundFont from ${GN_SOUNDFONT_SOURCE}")
  add_custom_target(soundfont ALL DEPENDS ${output})
endfunction()
