/*
 * Builds the scenes under one parent and lets the game screen treat them as a group. Build fills a
 * struct of plain pointers, and the group questions go through Scenes, which turns it into a list.
 */
#include "game/ui/scenes/StoryScenes.h"

#include <vector>

#include "game/ui/scenes/CreditUIComponent.h"
#include "game/ui/scenes/DeathUIComponent.h"
#include "game/ui/scenes/EndUIComponent.h"
#include "game/ui/scenes/EndingCreditUIComponent.h"
#include "game/ui/scenes/PrologueUIComponent.h"

namespace vantor::ui {

StoryScenes StoryScenes::Build(engine::Node& parent, ChatUIComponent& chat,
                               const std::function<engine::SpritePtr(const std::string&)>& sprites) {
  StoryScenes s;
  s.end = &EndUIComponent::Build(parent, chat);
  s.dream2 = &Dream2UIComponent::Build(parent, chat);
  s.death = &DeathUIComponent::Build(parent, chat);
  s.endingCredit = &EndingCreditUIComponent::Build(parent);
  s.prologue = &PrologueUIComponent::Build(parent);
  s.credit = &CreditUIComponent::Build(parent);
  // The credits panel is left out here and in Scenes. A new story scene has to be added to both
  // lists, or it gets no pictures or is missed by CloseAll.
  for (StoryScene* scene : std::initializer_list<StoryScene*>{s.end, s.dream2, s.death, s.endingCredit, s.prologue})
    scene->SetSpriteLookup(sprites);
  return s;
}

std::vector<GamePanel*> StoryScenes::Scenes() const {
  std::vector<GamePanel*> out;
  for (GamePanel* p : std::initializer_list<GamePanel*>{end, dream2, death, endingCredit, prologue}) {
    // Null members are skipped, so a struct that was never built yields an empty list.
    if (p) out.push_back(p);
  }
  return out;
}

bool StoryScenes::AnyShowing() const {
  for (GamePanel* p : Scenes()) {
    // IsOpen can already be true during the fade before a scene appears.
    if (p->IsOpen()) return true;
  }
  return false;
}

void StoryScenes::CloseAll() const {
  for (GamePanel* p : Scenes()) p->Close();
}

}  // namespace vantor::ui
