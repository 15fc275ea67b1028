#pragma once
// The root clip of the main content: its timeline is the app's whole navigation (home
// screen, the two language pickers, the ten sections with their three section operations),
// and it holds the main content's adverts.

#include <memory>
#include <string>

#include "ads/sdk.h"
#include "display/clip.h"
#include "settings/shows_language.h"

namespace gn::content {

class ContentRoot : public Clip, public run_settings::ShowsLanguage {
 public:
  ContentRoot();

  /// The language of the section on show; English on the home screen and the pickers.
  [[nodiscard]] std::string_view languageShown() const override;

  /// The main content's banner and interstitial, or null where none was created.
  [[nodiscard]] const std::shared_ptr<ads::BannerView>& banner() const { return adView; }
  [[nodiscard]] const std::shared_ptr<ads::Interstitial>& interstitialAdvert() const { return interstitial; }

 protected:
  void onDraw(Canvas& canvas) override;
  /// The module is leaving: the adverts stay, but nothing of ours may answer them any more.
  void onRemoved() override;
  /// Remembers the section on show, for "Continue" next time.
  void onFrameEntered(int frame) override;
  /// Puts "My progress" beside the lessons (outside their clips), once, and takes it away
  /// with them.
  void onAddedToStage(Stage& stage) override;
  void onRemovedFromStage(Stage& stage) override;

 private:
  void onClick(std::string_view partName, std::string_view handlerName, std::function<void()> action);

  // The advert set-up of frame 1 and the four advert operations of the section frames.
  void setUpAdverts();
  void checkPlayServices();
  void guardedAdvertSetUp();
  void setUpInterstitial();
  void advertisingIdHandler(const std::string& id, bool limitAdTracking);
  void requestNewInterstitial();
  void hideBanner();
  void showInterstitialIfLoaded();
  void showBanner();

  ads::Sdk sdk_{this, ads::Module::Content};
  std::string ACCOUNT_ID;
  int result = 0;
  std::shared_ptr<ads::BannerView> adView;
  std::shared_ptr<ads::Interstitial> interstitial;
  bool progressAdded_ = false;
};

}  // namespace gn::content
