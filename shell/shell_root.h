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
  [[nodiscard]] DisplayObject* hitTest(Point local) override;
  /// The settings for the run and what the shell says of the guitar's sound stand over
  /// everything the stage shows, outside the shell's parts.
  void onAddedToStage(Stage& stage) override;
  void onStageShapeChanged() override { followShape(); }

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
  /// Puts `button_1` where this run's stage has it, when the stage's shape has changed (a
  /// phone turned, a window resized) since it was placed.
  void followShape();

  ads::Sdk sdk_{this, ads::Module::Shell};
  std::string ACCOUNT_ID = settings::kAdAppId;  ///< held by the shell; its set-up passes the network alone
  ads::ConsentRequestParameters params;
  ads::ConsentInformation* consentInformation = nullptr;
  std::shared_ptr<Loader> contentLoader;
  bool toLoad = false;
  long placedForShape_ = -1;  ///< the stage shape's revision `button_1` was placed for
};

}  // namespace gn::shell
