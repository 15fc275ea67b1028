#pragma once
// What a module's root clip tells the platform about the language on show, so that the
// controls the shell draws over it (the settings panel) speak that language.

#include <string_view>

namespace gn::run_settings {

class ShowsLanguage {
 public:
  virtual ~ShowsLanguage();
  /// The language of the screen on show, as an ISO 639-1 code: "en", "es", "it", "fr", "pt".
  [[nodiscard]] virtual std::string_view languageShown() const = 0;
};

}  // namespace gn::run_settings
