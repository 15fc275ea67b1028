# Layers: every folder of platform/ and content/ is an object library of its own whose
# sources see the headers of their own folder and of the layers they link, and no others.
# Each layer's include root is a folder of the build holding one link, named like the
# folder, to the folder's sources: so `#include "music/fretboard.h"` resolves only in the
# layers that link content_music, and a wrong-way include fails to compile. The libraries
# the program is made of (platform, the module) are built from these objects.

# gn_layer(TARGET): an object library for the sources of the current folder.
function(gn_layer target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(MAKE_DIRECTORY ${root})
  file(REMOVE ${root}/${folder})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  add_library(${target} OBJECT)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
