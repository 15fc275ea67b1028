# Libraries the app opens by name when it first needs them instead of linking them, so that a
# start that does not use them maps neither them nor what they bring. The name to open is the
# library's SONAME, read from the development library pkg-config finds.

# Sets `out_var` to the SONAME of library `name` (found in `hint_dirs`), or `fallback` when the
# library cannot be read.
function(gn_runtime_library_soname out_var name hint_dirs fallback)
  find_library(gn_${name}_path NAMES ${name} HINTS ${hint_dirs} REQUIRED)
  set(soname ${fallback})
  find_program(GN_OBJDUMP NAMES objdump)
  if(GN_OBJDUMP)
    execute_process(COMMAND ${GN_OBJDUMP} -p ${gn_${name}_path} OUTPUT_VARIABLE headers ERROR_QUIET)
    if(headers MATCHES "SONAME +([^\n ]+)")
      set(soname ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out_var} ${soname} PARENT_SCOPE)
endfunction()
