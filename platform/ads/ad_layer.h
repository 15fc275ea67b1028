#pragma once
// Inside the advertising layer: the state every SDK handle shares (all adverts ever made,
// the consent component, the advertising-identifier event and callbacks on their way) and
// the posting of answers. Not for app code.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_event.h"
#include "ads/ad_settings.h"
#include "ads/ad_types.h"
#include "display/display_object.h"

namespace gn::ads {

class BannerView;
class Interstitial;
class Consent;
class ModalPage;

/// One part of the app as the layer knows it: which module, and which of the guarded
/// set-up errors it has already met.
class AdClient {
 public:
  explicit AdClient(Module module) : module_(module) {}
  [[nodiscard]] Module module() const { return module_; }
  /// Raises the error of `step` if it is the step chosen in the settings and this client
  /// is the main content meeting it for the first time.
  void raiseIfChosen(std::string_view step);
  /// The SDK handle of this part of the app is gone (its module has been unloaded).
  void release() { released_ = true; }
  [[nodiscard]] bool released() const { return released_; }

 private:
  Module module_;
  bool released_ = false;
  std::vector<std::string> raised_;
};

struct AdLayer {
  Settings settings;
  Stage* stage = nullptr;  ///< where answers arrive and pages show
  /// Answers posted hold it weakly: once the layer is gone they find nothing to answer.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  std::vector<std::shared_ptr<BannerView>> banners;
  std::vector<std::shared_ptr<Interstitial>> interstitials;
  std::shared_ptr<Consent> consent;
  AdEvent<const std::string&, bool> advertisingId;
  struct PendingIdCallback {
    long ticket;
    const void* owner;
    std::function<void(const std::string&, bool)> callback;
  };
  std::vector<PendingIdCallback> idCallbacks;
  long nextTicket = 1;
  std::shared_ptr<ModalPage> servicesDialog;
};

/// The layer of the advertising in force (see ads/advertising.h). Throws std::logic_error when
/// the run has made none.
AdLayer& layer();

/// Posts a platform event `delayFrames` from now on the layer's stage (dropped when the layer
/// is gone before it is due). `event` must be platform code.
void postAnswer(int delayFrames, std::function<void()> event);

/// One banner per place on the stage: the main content's newest banner at a place has it,
/// shown or hidden, else the shell's newest; the others there stay out of sight. Call when
/// a banner is made or moved.
void refreshBannerPlaces();

/// Lets go of adverts that nobody can reach any more: those whose module has been unloaded
/// and that a newer advert has replaced (a banner out of sight under a newer one at its
/// place, an interstitial that is not on show). Without this, every reload of the content
/// module would leave one more banner and interstitial behind.
void dropReplacedOrphans();

/// Puts an overlay on the stage; banners stay below the interstitial and the dialogs.
void showOverlay(const DisplayObjectPtr& overlay, bool modal);
void hideOverlay(const DisplayObject& overlay);

}  // namespace gn::ads
