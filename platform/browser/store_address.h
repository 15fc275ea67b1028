#pragma once
// Which addresses the browser may open: the store's app-details page with one app id.

#include <optional>
#include <string>
#include <string_view>

namespace gn::browser {

/// Why `address` may not be opened, or null when it is `detailsPage` + "?id=" + an app id.
/// `detailsPage` must itself be a plain https address (no query, fragment, user or port).
[[nodiscard]] std::optional<std::string> refusalReason(std::string_view address,
                                                       std::string_view detailsPage);

/// An app id as stores write them: two or more dot-separated segments of letters, digits and
/// underscores, each starting with a letter ("com.example.guitarnotes").
[[nodiscard]] bool isAppId(std::string_view id);

}  // namespace gn::browser
