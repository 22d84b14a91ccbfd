/*
 * Offers a key to one taker after another and answers whether it was used: the canvas focus, then
 * the game screen, then a screen tap. With a canvas, Tab and the scroll keys stop at the focus
 * even when it refuses them.
 */
#include "game/startup/KeyboardRouter.h"

#include "engine/frame/Time.h"
#include "engine/ui/Canvas.h"
#include "game/scene/TransitionComponent.h"
#include "game/startup/AppMain.h"
#include "game/ui/shell/GameUIComponent.h"

namespace vantor::input {

bool RouteKey(AppMain& app, const engine::PlatformEvent& event) {
  using engine::Key;
  engine::ui::Canvas* canvas = app.Canvas();
  vantor::ui::GameUIComponent* game = app.Game();
  const Key key = event.key;
  // A full-screen fade takes no input, from the pointer or the keys.
  if (auto* fades = vantor::util::TransitionComponent::Find(); fades && fades->Fade().IsFading()) return false;
  if (canvas) {
    engine::ui::KeyboardFocus& focus = canvas->Focus();
    switch (key) {
      case Key::Tab: return focus.Move(event.shift);
      case Key::Enter:
        // Enter goes on to the game only when the focus had nothing to press.
        if (focus.PressCurrent()) return true;
        break;
      case Key::Up:
      case Key::Down:
      case Key::PageUp:
      case Key::PageDown:
      case Key::Left:
      case Key::Right: return focus.Scroll(key);
      default: break;
    }
  }
  if (game && game->OnKey(key)) return true;
  // Reached only after the game has declined the key.
  if (canvas && (key == Key::Space || key == Key::Enter)) return canvas->Focus().TapScreen(engine::Time::unscaledTime());
  return false;
}

}  // namespace vantor::input
