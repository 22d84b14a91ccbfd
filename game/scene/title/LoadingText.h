#pragma once
// The title's animated "Loading" line: switched on it shows "Loading", then every half second
// "Loading." "Loading.." "Loading..." and from one dot again; switched off it hides.
#include "engine/node/Component.h"
#include "engine/ui/Text.h"

namespace vantor::ui::Title {

class LoadingText : public engine::Component {
 public:
  static constexpr const char* LoadingStatusString = "Loading{0}";
  static constexpr double LoadingTextUpdateDelay = 0.5;

  engine::ui::Text* loadingText = nullptr;

  void SetOn(bool on);
  bool IsLooping() const { return _isLoop; }
  void OnDestroy() override;

 private:
  void Tick();

  bool _isLoop = false;
  int dots_ = 0;
};

}  // namespace vantor::ui::Title
