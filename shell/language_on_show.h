#pragma once
// The language the controls the shell draws over the lessons speak: that of the section on
// show, English before one is.

#include <array>
#include <cstddef>
#include <string_view>

#include "display/stage.h"

namespace gn::shell {

/// The ISO 639-1 code of the language on show on `stage`: the loaded lessons' section, else "en".
[[nodiscard]] std::string_view languageOnShow(const Stage& stage);

/// The entry of `table` (texts with a `code`) for `code`; the first (English) where none is.
template <typename Words, std::size_t N>
constexpr const Words& wordsFor(const std::array<Words, N>& table, std::string_view code) {
  for (const Words& words : table) {
    if (words.code == code) return words;
  }
  return table[0];
}

}  // namespace gn::shell
