/*
 * Turns the configured services outcome into a result code and, for the one code a user can
 * resolve, puts up a modal dialog that the advertising layer holds and whose button leads back to
 * `closeDialog`.
 */
#include "ads/play_services.h"

#include <memory>

#include "ads/ad_layer.h"
#include "ads/ad_overlays.h"
#include "ads/ad_settings.h"

namespace gn::ads {

int PlayServices::availability() {
  switch (settings().services) {
    case ServicesOutcome::Success:
      return kSuccess;
    case ServicesOutcome::Resolvable:
      return kVersionUpdateRequired;
    case ServicesOutcome::Unavailable:
      return kInvalid;
  }
  return kInvalid;
}

bool PlayServices::isUserResolvableError(int code) { return code == kVersionUpdateRequired; }

void PlayServices::showErrorDialog(int code) {
  if (!isUserResolvableError(code)) return;
  auto& dialog = layer().servicesDialog;
  // Made on first use and then kept in the layer, where a later call finds it and makes no second
  // one.
  if (!dialog) {
    dialog = Clip::create<ModalPage>(ModalPage::Kind::ServicesDialog, [] { closeDialog(); });
    dialog->setName("servicesDialog");
  }
  showOverlay(dialog, true);
}

bool PlayServices::isDialogShowing() {
  // It shows while it stands on a stage: the dialog is only ever one of its overlays.
  const auto& dialog = layer().servicesDialog;
  return dialog && dialog->stage() != nullptr;
}

void PlayServices::closeDialog() {
  if (layer().servicesDialog) hideOverlay(*layer().servicesDialog);
}

}  // namespace gn::ads
