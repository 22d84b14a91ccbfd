#pragma once
// The tracking-consent prompt of the other mobile platform. This platform has none, so the
// facade answers as a device without the prompt does: unknown status, nothing to ask, allowed.
namespace vantor::plugin {

class AppTrackingTransparency {
 public:
  static int status() { return -1; }
  static int DoGetAppTrackingAuthorizationStatus() { return -1; }
  static void RequestAppTrackingAuthorization() {}
  static void SetFBAdSettingsAdvertiserTrackingStatus() {}
  static bool EnableRequest() { return false; }
  static bool EnableShowMessage() { return false; }
  static bool Authorized() { return true; }
  static bool Skip() { return true; }
};

}  // namespace vantor::plugin
