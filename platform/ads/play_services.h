#pragma once
// The check of Google Play services on the device, with the platform's own error dialog.
// The outcome is chosen by `Settings::services`.

namespace gn::ads {

class PlayServices {
 public:
  static constexpr int kSuccess = 0;
  static constexpr int kVersionUpdateRequired = 2;  ///< an error the user can resolve
  static constexpr int kInvalid = 9;                ///< an error the user cannot resolve

  /// The availability of Google Play services as a result code.
  static int availability();
  static bool isUserResolvableError(int code);
  /// Shows the platform's modal dialog for `code`; its button closes it.
  static void showErrorDialog(int code);
  [[nodiscard]] static bool isDialogShowing();
  static void closeDialog();
};

}  // namespace gn::ads
