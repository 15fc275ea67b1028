# The rules the build settings must keep, and how they reach the generated header.
#
#   gn_check_build_settings()            stops the configuration on a setting that breaks a rule
#   gn_write_build_settings(FILE)        writes the header, every text as an escaped C++ literal
#
# The store links follow the rule the app's browser applies before it opens an address
# (platform/browser/store_address.cpp): the store page is a plain https address (no query,
# fragment, escapes, spaces, user or port), and each link is that page, "?id=" and one app id
# of two or more dot-separated segments of letters, digits and underscores, each starting with
# a letter. A link the browser would refuse is caught here instead of on a student's tap.

set(GN_FPS_MIN 1)
set(GN_FPS_MAX 240)
set(GN_TEXT_SETTINGS GN_AD_APP_ID GN_AD_BANNER_UNIT_ID GN_AD_INTERSTITIAL_UNIT_ID GN_STORE_DETAILS_URL
    GN_LINK_PRO_EDITION GN_LINK_RATE_APP GN_LINK_GUITAR_APP1 GN_LINK_GUITAR_APP2 GN_LINK_GUITAR_APP3
    GN_LINK_READING_APP1 GN_LINK_READING_APP2 GN_LINK_READING_APP3 GN_LINK_READING_APP4 GN_LINK_READING_APP5)
set(GN_STORE_LINKS ${GN_TEXT_SETTINGS})
list(FILTER GN_STORE_LINKS INCLUDE REGEX "^GN_LINK_")

function(gn_check_build_settings)
  if(NOT GN_FPS MATCHES "^[1-9][0-9]?[0-9]?$" OR GN_FPS LESS GN_FPS_MIN OR GN_FPS GREATER GN_FPS_MAX)
    message(FATAL_ERROR "GN_FPS is \"${GN_FPS}\": it takes a whole number of frames per second from "
                        "${GN_FPS_MIN} to ${GN_FPS_MAX}")
  endif()

  set(page "${GN_STORE_DETAILS_URL}")
  string(REGEX REPLACE "^https://" "" rest "${page}")
  string(REGEX REPLACE "/.*" "" authority "${rest}")
  if(NOT page MATCHES "^https://." OR rest MATCHES "[?#%\\\\ ]" OR authority MATCHES "[@:]")
    message(FATAL_ERROR "GN_STORE_DETAILS_URL is \"${page}\": it must be a plain https address of the store's "
                        "app-details page, with no query, fragment, escapes, spaces, user or port")
  endif()

  string(LENGTH "${page}?id=" prefix_length)
  set(segment "[A-Za-z][A-Za-z0-9_]*")
  foreach(link IN LISTS GN_STORE_LINKS)
    set(address "${${link}}")
    string(SUBSTRING "${address}" 0 ${prefix_length} prefix)
    string(SUBSTRING "${address}" ${prefix_length} -1 id)
    if(NOT prefix STREQUAL "${page}?id=" OR NOT id MATCHES "^${segment}(\\.${segment})+$")
      message(FATAL_ERROR "${link} is \"${address}\": the app opens only the store's app-details page "
                          "with one app id, ${page}?id=com.example.app")
    endif()
  endforeach()
endfunction()

# `value` as a C++ string literal: printable ASCII as it is, a quote, a backslash or the
# second of two question marks (a trigraph to older compilers) escaped, and every other byte
# (controls, UTF-8) as a three-digit octal escape, which no following character can extend.
function(gn_cxx_string_literal out value)
  set(literal "\"")
  string(LENGTH "${value}" length)
  set(i 0)
  set(previous "")
  while(i LESS length)
    string(SUBSTRING "${value}" ${i} 1 c)
    if(c STREQUAL "\"" OR c STREQUAL "\\" OR (c STREQUAL "?" AND previous STREQUAL "?"))
      string(APPEND literal "\\${c}")
    elseif(c MATCHES "^[ -~]$")
      string(APPEND literal "${c}")
    else()
      string(HEX "${c}" hex)
      math(EXPR byte "0x${hex}")
      math(EXPR d2 "${byte} / 64")
      math(EXPR d1 "${byte} / 8 % 8")
      math(EXPR d0 "${byte} % 8")
      string(APPEND literal "\\${d2}${d1}${d0}")
    endif()
    set(previous "${c}")
    math(EXPR i "${i} + 1")
  endwhile()
  set(${out} "${literal}\"" PARENT_SCOPE)
endfunction()

function(gn_write_build_settings file)
  foreach(setting IN LISTS GN_TEXT_SETTINGS)
    gn_cxx_string_literal(${setting}_LITERAL "${${setting}}")
  endforeach()
  configure_file(${GN_BUILD_SETTINGS_TEMPLATE} ${file} @ONLY)
endfunction()
set(GN_BUILD_SETTINGS_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in)
