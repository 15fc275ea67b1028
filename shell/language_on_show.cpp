/*
 * Follows the stage's root to its loader and on to the loaded content; a null or a failed cast on
 * the way gives "en".
 */
#include "language_on_show.h"

#include "settings/shows_language.h"
#include "shell_root.h"

namespace gn::shell {

std::string_view languageOnShow(const Stage& stage) {
  const auto* shell = dynamic_cast<const ShellRoot*>(stage.root().get());
  const Loader* loader = shell != nullptr ? shell->loader() : nullptr;
  const auto* lessons =
      loader != nullptr ? dynamic_cast<const run_settings::ShowsLanguage*>(loader->content()) : nullptr;
  return lessons != nullptr ? lessons->languageShown() : "en";
}

}  // namespace gn::shell
