#pragma once
// The consent component: the consent information (status, whether a form is available,
// updated on request) and the consent form, a modal dialog in the window.

#include <functional>
#include <memory>

#include "ads/ad_event.h"
#include "ads/ad_settings.h"
#include "ads/ad_types.h"

namespace gn::ads {

class ModalPage;

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

class ConsentInformation {
 public:
  /// Asks for the consent information; the answer arrives `Settings::latency` frames later.
  /// A request made while another is on its way is answered with it.
  void requestUpdate(const ConsentRequestParameters& params);
  bool onUpdateSuccess(HandlerKey key, std::function<void()> handler) {
    return success_.attach(key, std::move(handler));
  }
  bool onUpdateFailure(HandlerKey key, std::function<void(const FormError&)> handler) {
    return failure_.attach(key, std::move(handler));
  }
  [[nodiscard]] bool isConsentFormAvailable() const { return formAvailable_; }
  [[nodiscard]] ConsentStatus consentStatus() const { return status_; }

 private:
  friend class Consent;
  void detachOwner(const void* owner);
  void answerUpdate();
  bool updatePending_ = false;
  bool formAvailable_ = false;
  ConsentStatus status_ = ConsentStatus::Unknown;
  AdEvent<> success_;
  AdEvent<const FormError&> failure_;
};

class Consent {
 public:
  Consent();
  ~Consent();
  Consent(const Consent&) = delete;
  Consent& operator=(const Consent&) = delete;

  [[nodiscard]] ConsentInformation& consentInformation() { return information_; }

  /// Loads the consent form; the answer arrives `Settings::latency` frames later.
  void loadForm();
  /// Shows the loaded form as a modal dialog (nothing when no form is loaded or it shows).
  void showForm();
  /// The user closes the form: the status becomes `Settings::consentAfterDismiss` and the
  /// dismissed event runs at once.
  void dismissForm();
  [[nodiscard]] bool isFormShowing() const { return showing_; }
  [[nodiscard]] const ModalPage* page() const { return page_.get(); }

  bool onFormLoaded(HandlerKey key, std::function<void()> handler) {
    return formLoaded_.attach(key, std::move(handler));
  }
  bool onFormLoadFailed(HandlerKey key, std::function<void(const FormError&)> handler) {
    return formLoadFailed_.attach(key, std::move(handler));
  }
  bool onFormDismissed(HandlerKey key, std::function<void()> handler) {
    return formDismissed_.attach(key, std::move(handler));
  }

  void detachOwner(const void* owner);

 private:
  void answerFormLoad();
  ConsentInformation information_;
  std::shared_ptr<ModalPage> page_;
  bool formReady_ = false;
  bool showing_ = false;
  AdEvent<> formLoaded_;
  AdEvent<const FormError&> formLoadFailed_;
  AdEvent<> formDismissed_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace gn::ads
