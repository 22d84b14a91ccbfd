#pragma once
// A canvas on the manual clock with a popup root and the popup service, for the popup tests.
#include <memory>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "support/TestEngine.h"

namespace popup_testing {

struct PopupScene {
  testing_support::TestEngine te;
  engine::tween::TweenManager tweens{te.engine};
  engine::ui::Canvas canvas{te.engine};
  engine::Node* popUpRoot = nullptr;
  vantor::UIExtension::PopupMessageUtility* popups = nullptr;

  explicit PopupScene(vantor::UIExtension::PopupMessageLook look = {}, bool tagRoot = true) {
    engine::Node& root = canvas.Root().CreateChild("PopUp");
    root.Transform().SetStretch();
    if (tagRoot) root.SetTag("PopUpRoot");
    popUpRoot = &root;
    engine::Node& service = canvas.Root().CreateChild("PopupService");
    popups = &service.AddComponent<vantor::UIExtension::PopupMessageUtility>(look);
  }

  // A tap (down and up) at the centre of a node.
  void Tap(const engine::Node& node) {
    const engine::Vec2 at = node.Transform().WorldRect().Center();
    canvas.Input().PointerDown(0, at, te.engine.Time().unscaledNow / 1e9);
    canvas.Input().PointerUp(0, at);
  }
};

}  // namespace popup_testing
