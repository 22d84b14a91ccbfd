#pragma once
// The one place where the popup components reach the font manager: applying the current font to
// the plain texts of a subtree (FontManager::ChangeTextFont). Until the font manager is linked in,
// the call goes through a replaceable function, which the start-up (or a test) sets.
#include <functional>
#include "engine/node/Node.h"
#include "game/localisation/IChangeFont.h"

namespace vantor::UIExtension {

using TextFontApplier = std::function<void(Manager::FontManager&, engine::Node*)>;

void SetTextFontApplier(TextFontApplier applier);
// FontManager::ChangeTextFont(root) through the applier; nothing for a null root.
void ChangeTextFont(Manager::FontManager& fontManager, engine::Node* root);

}  // namespace vantor::UIExtension
