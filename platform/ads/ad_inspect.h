#pragma once
// What the advertising layer shows at the moment, for the console and tests.

namespace gn::ads {

enum class BannerState { None, Shown, Hidden };
enum class InterstitialState { None, Loading, Loaded, Showing };

/// The main content's banner (the newest banner created by the content module).
BannerState contentBannerState();
/// The shell's banner (the newest banner created by the shell).
BannerState shellBannerState();
/// The newest interstitial.
InterstitialState interstitialState();
/// Closes the consent form or the interstitial on show, as the user's close would.
/// Returns false when neither is showing.
bool dismissShowing();

}  // namespace gn::ads
