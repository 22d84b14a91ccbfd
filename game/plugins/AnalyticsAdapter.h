#pragma once
// The analytics adapter: made by the plugin manager and otherwise unused; it sends nothing.
namespace vantor::plugin {

class AnalyticsAdapter {
 public:
  void Initialize() {}
};

}  // namespace vantor::plugin
