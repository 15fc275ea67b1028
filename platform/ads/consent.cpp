#include "ads/consent.h"

#include "ads/ad_layer.h"
#include "ads/ad_overlays.h"

namespace gn::ads {

void ConsentInformation::requestUpdate(const ConsentRequestParameters& /*params*/) {
  if (updatePending_) return;  // answered together with the request on its way
  updatePending_ = true;
  // The information lives in the layer's consent component, which the layer's reset drops
  // together with this answer.
  postAnswer(settings().latency, [] {
    if (layer().consent) layer().consent->consentInformation().answerUpdate();
  });
}

void ConsentInformation::answerUpdate() {
  updatePending_ = false;
  if (!settings().consentUpdateOk) {
    failure_.emit(FormError{2, "Consent information could not be updated: the network is unreachable"});
    return;
  }
  status_ = settings().consentStatus;
  formAvailable_ = settings().consentFormAvailable;
  success_.emit();
}

void ConsentInformation::detachOwner(const void* owner) {
  success_.detachOwner(owner);
  failure_.detachOwner(owner);
}

Consent::Consent() {
  page_ = Clip::create<ModalPage>(ModalPage::Kind::ConsentForm, [alive = std::weak_ptr<bool>(alive_), this] {
    if (alive.lock()) dismissForm();
  });
  page_->setName("consentForm");
}

Consent::~Consent() {
  *alive_ = false;
  hideOverlay(*page_);
}

void Consent::loadForm() {
  postAnswer(settings().latency, [alive = std::weak_ptr<bool>(alive_), this] {
    if (alive.lock()) answerFormLoad();
  });
}

void Consent::answerFormLoad() {
  if (!settings().consentFormLoadOk) {
    formLoadFailed_.emit(FormError{7, "The consent form could not be loaded"});
    return;
  }
  formReady_ = true;
  formLoaded_.emit();
}

void Consent::showForm() {
  if (!formReady_ || showing_) return;
  showing_ = true;
  showOverlay(page_, true);
}

void Consent::dismissForm() {
  if (!showing_) return;
  showing_ = false;
  formReady_ = false;  // a form is shown once; showing it again needs a new load
  hideOverlay(*page_);
  information_.status_ = settings().consentAfterDismiss;
  formDismissed_.emit();
}

void Consent::detachOwner(const void* owner) {
  information_.detachOwner(owner);
  formLoaded_.detachOwner(owner);
  formLoadFailed_.detachOwner(owner);
  formDismissed_.detachOwner(owner);
}

}  // namespace gn::ads
