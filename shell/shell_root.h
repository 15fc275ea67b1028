#pragma once
// The shell's root clip: runs the advertising-consent flow, shows the shell's banner once
// the consent status allows it, and loads and unloads the main content module with its
// one button, `button_1`.

#include <memory>
#include <string>

#include "ads/consent.h"
#include "ads/sdk.h"
#include "build_settings.h"
#include "display/clip.h"
#include "loader/loader.h"

namespace gn::shell {

class ShellRoot : public Clip {
 public:
  ShellRoot();

  [[nodiscard]] bool toLoadNext() const { return toLoad; }
  [[nodiscard]] Loader* loader() const { return contentLoader.get(); }

 protected:
  void onDraw(Canvas& canvas) override;
  /// The settings for the run and what the shell says of the guitar's sound stand over
  /// everything the stage shows, outside the shell's parts.
  void onAddedToStage(Stage& stage) override;

 private:
  void updateSuccessHandler();
  void updateFailureHandler(const ads::FormError& error);
  void loadFormSuccessHandler();
  void loadFormFailureHandler(const ads::FormError& error);
  void dismissHandler();
  void checkConsentAndShowAd();
  void showAd();
  void button1ClickHandler();
  /// Large in the middle while no module is loaded, small in a corner above the module.
  void placeButton();

  ads::Sdk sdk_{this, ads::Module::Shell};
  std::string ACCOUNT_ID = settings::kAdAppId;  ///< held by the shell; its set-up passes the network alone
  ads::ConsentRequestParameters params;
  ads::ConsentInformation* consentInformation = nullptr;
  std::shared_ptr<Loader> contentLoader;
  bool toLoad = false;
};

}  // namespace gn::shell
