# Writes OUTPUT, a C++ source that defines gn::assets::appIconPng() over the bytes of the file INPUT.
# Usage: cmake -DINPUT=icon.png -DOUTPUT=app_icon_png.cpp -P EmbedIcon.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(([^,]*,){16})" "\\1\n  " bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT} by cmake/EmbedIcon.cmake.
#include \"app_icon.h\"

namespace gn::assets {
namespace {
constexpr unsigned char kIconPng[] = {
  ${bytes}
};
}  // namespace

std::span<const unsigned char> appIconPng() { return kIconPng; }

}  // namespace gn::assets
")
