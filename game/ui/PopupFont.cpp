/*
 * Passes font changes on to a replaceable function. Until SetTextFontApplier supplies one,
 * ChangeTextFont leaves the texts as they are.
 */
#include "game/ui/PopupFont.h"

#include "engine/core/Log.h"

namespace vantor::UIExtension {

namespace {
TextFontApplier& Applier() {
  static TextFontApplier applier;
  return applier;
}
}  // namespace

void SetTextFontApplier(TextFontApplier applier) { Applier() = std::move(applier); }

void ChangeTextFont(Manager::FontManager& fontManager, engine::Node* root) {
  if (!root) return;
  if (!Applier()) {
    static bool warned = false;
    // The static flag limits this to one warning per run, however many popups open.
    if (!warned) engine::Log::Warning("popups: no font applier is set; popup texts keep their font");
    warned = true;
    return;
  }
  Applier()(fontManager, root);
}

}  // namespace vantor::UIExtension
