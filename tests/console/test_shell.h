#pragma once
// A small stand-in for the shell's root: a few parts of each kind, a playing child clip and
// handlers that trace, sound a note and open a store page, for driving the console.

#include "display/clip.h"

namespace gn::testing {

/// Linkage name of the stand-in root, registered by test_shell.cpp.
inline constexpr const char* kTestShellClass = "TestShellRoot";

}  // namespace gn::testing
