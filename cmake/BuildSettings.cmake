# Build settings: compiled into a generated header, never read at run time.

set(GN_FPS 24 CACHE STRING "Display frames per second")

# Advertising identifiers (placeholders until the advertiser's account supplies them).
set(GN_AD_APP_ID "ca-app-pub-0000000000000000~0000000000" CACHE STRING "Advertising application identifier")
set(GN_AD_BANNER_UNIT_ID "ca-app-pub-0000000000000000/1111111111" CACHE STRING "Banner ad-unit identifier")
set(GN_AD_INTERSTITIAL_UNIT_ID "ca-app-pub-0000000000000000/2222222222" CACHE STRING "Interstitial ad-unit identifier")

# The app store whose app-details pages the More screen links to, and the ten links.
set(GN_STORE_DETAILS_URL "https://play.google.com/store/apps/details" CACHE STRING "App-details page of the store")
set(_store "${GN_STORE_DETAILS_URL}?id=")
set(GN_LINK_PRO_EDITION "${_store}com.example.guitarnotes.pro" CACHE STRING "Store page of the paid edition")
set(GN_LINK_RATE_APP "${_store}com.example.guitarnotes" CACHE STRING "Store page of this app")
set(GN_LINK_GUITAR_APP1 "${_store}com.example.guitarchords" CACHE STRING "Guitar app 1")
set(GN_LINK_GUITAR_APP2 "${_store}com.example.guitarscales" CACHE STRING "Guitar app 2")
set(GN_LINK_GUITAR_APP3 "${_store}com.example.guitartuner" CACHE STRING "Guitar app 3")
set(GN_LINK_READING_APP1 "${_store}com.example.readingtreble" CACHE STRING "Reading app 1")
set(GN_LINK_READING_APP2 "${_store}com.example.readingbass" CACHE STRING "Reading app 2")
set(GN_LINK_READING_APP3 "${_store}com.example.readingrhythm" CACHE STRING "Reading app 3")
set(GN_LINK_READING_APP4 "${_store}com.example.readingalto" CACHE STRING "Reading app 4")
set(GN_LINK_READING_APP5 "${_store}com.example.readingpiano" CACHE STRING "Reading app 5")

include(${CMAKE_CURRENT_LIST_DIR}/BuildSettingsRules.cmake)
gn_check_build_settings()
gn_write_build_settings(${CMAKE_BINARY_DIR}/generated/build_settings.h)
