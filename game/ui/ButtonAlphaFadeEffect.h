#pragma once
// Makes a pressable button breathe: after m_DelayTime seconds its graphic fades to half alpha and
// back, over and over, until the effect is disabled (which restores the colour it had at first).
#include "engine/platform/RenderDevice.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"

namespace vantor::UIExtension {

class ButtonAlphaFadeEffect : public engine::Component {
 public:
  float m_DelayTime = 1.0f;
  engine::ui::Selectable* m_Button = nullptr;  // the button on this node unless set
  engine::Color m_InitColor{255, 255, 255, 255};

  // The seconds of one fade (there and back again takes twice this).
  static constexpr double kFadeSeconds = 0.3;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ui::Graphic* Graphic() const;

  engine::ComponentHandle<engine::ui::Selectable> button_;
  engine::tween::TweenHandle fade_;
};

}  // namespace vantor::UIExtension
