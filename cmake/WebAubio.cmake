# aubio for the web build, compiled from Debian's source package of the very aubio the
# desktop opens (libaubio-dev's source version), so that a sound gives the same answers in the
# page as in the window. `apt-get source` fetches it (checked against the signed Sources
# index) and unpacks it with Debian's patches into the build folder, once; it needs the
# deb-src line that `scripts/install-deps.sh web` adds. Only what the pitch listener uses is
# compiled: the pitch detectors (aubio_pitch_t reaches all of its methods) and the FFT, with
# aubio's own Ooura FFT (Debian's build uses FFTW, a native library only).

execute_process(COMMAND dpkg-query -W -f=\${source:Version} libaubio-dev
                OUTPUT_VARIABLE gn_aubio_version RESULT_VARIABLE gn_aubio_query ERROR_QUIET)
if(NOT gn_aubio_query EQUAL 0 OR gn_aubio_version STREQUAL "")
  message(FATAL_ERROR "libaubio-dev is not installed: run 'bash scripts/web.sh build', which installs it")
endif()
set(GN_AUBIO_SOURCE_DIR ${CMAKE_BINARY_DIR}/aubio-${gn_aubio_version})
if(NOT EXISTS ${GN_AUBIO_SOURCE_DIR}/src/pitch/pitch.c)
  set(fetch ${CMAKE_BINARY_DIR}/aubio-fetch)
  file(REMOVE_RECURSE ${fetch})
  file(MAKE_DIRECTORY ${fetch})
  message(STATUS "Fetching Debian's source of aubio ${gn_aubio_version}")
  execute_process(COMMAND apt-get source -qq aubio=${gn_aubio_version} WORKING_DIRECTORY ${fetch}
                  RESULT_VARIABLE fetched OUTPUT_QUIET ERROR_VARIABLE fetch_errors)
  file(GLOB unpacked LIST_DIRECTORIES true ${fetch}/aubio-*)
  list(FILTER unpacked EXCLUDE REGEX "\\.(tar\\..*|dsc|asc)$")
  if(NOT fetched EQUAL 0 OR NOT unpacked)
    message(FATAL_ERROR "Debian's source of aubio ${gn_aubio_version} could not be fetched (${fetch_errors}): "
                        "run 'bash scripts/install-deps.sh web', which adds the deb-src line apt needs")
  endif()
  file(RENAME ${unpacked} ${GN_AUBIO_SOURCE_DIR})
  file(REMOVE_RECURSE ${fetch})
endif()

set(_au ${GN_AUBIO_SOURCE_DIR}/src)
add_library(aubio STATIC
  ${_au}/fvec.c ${_au}/cvec.c ${_au}/lvec.c ${_au}/fmat.c ${_au}/mathutils.c ${_au}/musicutils.c
  ${_au}/vecutils.c ${_au}/utils/log.c
  ${_au}/pitch/pitch.c ${_au}/pitch/pitchyin.c ${_au}/pitch/pitchyinfast.c ${_au}/pitch/pitchyinfft.c
  ${_au}/pitch/pitchmcomb.c ${_au}/pitch/pitchfcomb.c ${_au}/pitch/pitchschmitt.c ${_au}/pitch/pitchspecacf.c
  ${_au}/spectral/fft.c ${_au}/spectral/ooura_fft8g.c ${_au}/spectral/phasevoc.c
  ${_au}/temporal/filter.c ${_au}/temporal/c_weighting.c)
# <aubio/aubio.h>, as the desktop includes it from Debian's headers.
set(gn_aubio_include ${CMAKE_BINARY_DIR}/aubio-include)
file(MAKE_DIRECTORY ${gn_aubio_include})
file(CREATE_LINK ${_au} ${gn_aubio_include}/aubio SYMBOLIC)
target_include_directories(aubio SYSTEM PUBLIC ${gn_aubio_include})
target_include_directories(aubio PRIVATE ${_au})
# The configuration aubio's own build (waf) writes into config.h for this C library.
target_compile_definitions(aubio PRIVATE HAVE_STDLIB_H=1 HAVE_STDIO_H=1 HAVE_MATH_H=1 HAVE_STRING_H=1
                                         HAVE_ERRNO_H=1 HAVE_LIMITS_H=1 HAVE_STDARG_H=1
                                         HAVE_C99_VARARGS_MACROS=1 HAVE_MEMCPY_HACKS=1 NDEBUG=1)
target_compile_options(aubio PRIVATE -w)  # aubio's own code, not ours to warn about
