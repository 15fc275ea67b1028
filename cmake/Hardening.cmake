# The hardening Debian builds its packages with (dpkg-buildflags): position-independent
# executables, full RELRO with immediate binding, fortified libc calls and stack protection.
# Switched on by the app and release presets, so the package and the tested build are the same.

option(GN_HARDEN "Build with PIE, full RELRO, bindnow, _FORTIFY_SOURCE and the stack protector" OFF)

if(GN_HARDEN AND NOT EMSCRIPTEN)
  include(CheckPIESupported)
  include(CheckCXXCompilerFlag)
  check_pie_supported()  # executables link with -pie (CMAKE_POSITION_INDEPENDENT_CODE is on)
  # _FORTIFY_SOURCE needs the optimiser; undefine first so a compiler default cannot clash.
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
                      -Werror=format-security)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "GN_HAS${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
      add_compile_options(${flag})
    endif()
  endforeach()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
