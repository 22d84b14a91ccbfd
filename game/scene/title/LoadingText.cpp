/*
 * Runs the dots on a timer that renews itself: SetOn(true) arms the first Tick, and each Tick arms
 * the next until SetOn(false) or OnDestroy cancels it.
 */
#include "game/scene/title/LoadingText.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/frame/Engine.h"
#include "engine/node/Node.h"

namespace vantor::ui::Title {

void LoadingText::SetOn(bool on) {
  // Without this, a second SetOn(true) would leave two timers running.
  engine::CancelInvoke(this);
  _isLoop = on;
  GetNode().SetActive(on);
  if (!on) return;
  dots_ = 0;
  if (loadingText) loadingText->SetText(engine::Format(LoadingStatusString, ""));
  engine::Invoke(this, [this] { Tick(); }, LoadingTextUpdateDelay);
}

void LoadingText::Tick() {
  if (!_isLoop) return;
  // Steps 0 to 1, 2, 3, then 3 % 3 + 1 = 1.
  dots_ = dots_ % 3 + 1;
  if (loadingText) loadingText->SetText(engine::Format(LoadingStatusString, std::string(static_cast<size_t>(dots_), '.')));
  engine::Invoke(this, [this] { Tick(); }, LoadingTextUpdateDelay);
}

void LoadingText::OnDestroy() { engine::CancelInvoke(this); }

}  // namespace vantor::ui::Title
