/*
 * Runs an endless alpha fade on the button's graphic between OnEnable and OnDisable. Awake has to
 * come first, as it stores the button handle and the colour that both the fade and the restoring
 * use.
 */
#include "game/ui/ButtonAlphaFadeEffect.h"

#include "engine/node/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace vantor::UIExtension {

engine::ui::Graphic* ButtonAlphaFadeEffect::Graphic() const {
  engine::ui::Selectable* button = button_.Get();
  return button ? button->TargetGraphic() : nullptr;
}

void ButtonAlphaFadeEffect::Awake() {
  if (!m_Button) m_Button = GetNode().GetComponent<engine::ui::Selectable>();
  button_ = engine::ComponentHandle<engine::ui::Selectable>(m_Button);
  // Without a graphic, m_InitColor keeps the value it was given.
  if (engine::ui::Graphic* g = Graphic()) m_InitColor = g->GetColor();
}

void ButtonAlphaFadeEffect::OnEnable() {
  engine::ui::Selectable* button = button_.Get();
  engine::ui::Graphic* g = Graphic();
  // Checked only here: a button that becomes pressable later starts fading at the next OnEnable.
  if (!button || !g || !button->IsInteractable() || !engine::tween::TweenManager::CurrentOrNull()) return;
  engine::Color half = m_InitColor;
  half.a = 128;  // alpha 0.5
  fade_ = engine::tween::ColorTo(*g, half, kFadeSeconds)
              .SetDelay(m_DelayTime)
              .SetLoops(-1, engine::tween::LoopType::Yoyo)
              .GetHandle();
}

void ButtonAlphaFadeEffect::OnDisable() {
  // The tween must stop before the colour is restored, or it could overwrite it.
  if (auto* t = fade_.Get()) t->Kill(false);
  fade_ = {};
  if (engine::ui::Graphic* g = Graphic()) g->SetColor(m_InitColor);
}

}  // namespace vantor::UIExtension
