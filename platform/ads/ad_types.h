#pragma once
// Plain types shared by the parts of the advertising layer.

#include <stdexcept>
#include <string>
#include <string_view>

#include "display/geometry.h"

namespace gn::ads {

enum class Network { AdMob };

/// Which part of the app is calling. The layer keeps the shell's adverts apart from the
/// main content's (the console reports each one's banner), and only the main content's
/// set-up is guarded, so only its calls can be made to raise (`Settings::setupError`).
enum class Module { Shell, Content };

/// A default ad request: no options set.
struct AdRequest {};

enum class BannerSize {
  Adaptive,  ///< the width the stage offers a banner at the top, kAdaptiveBannerSize
};
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// Size of an adaptive banner on the 1280 × 720 stage: narrower than the stage, so that
/// its top corners stay free for the shell's own control.
inline constexpr Size kAdaptiveBannerSize{960, 80};

/// The advertising identifier this device reports.
inline constexpr std::string_view kAdvertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";

/// An error raised by an SDK call; its text is what the app writes to the trace.
class AdvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Error of a consent operation: a numeric id and a message text.
struct FormError {
  int id = 0;
  std::string message;
};

}  // namespace gn::ads
