/*
 * Supplies what the full-screen scenes share: a hidden root that catches taps, opening and
 * closing, and the delayed moment from which a tap counts. A click on the root reaches OnTap,
 * which checks the state and passes an accepted tap to the derived scene's OnTapAction. Delayed
 * calls are registered under the scene itself, so closing or destroying it cancels them.
 */
#include "game/ui/scenes/StoryScene.h"

#include "engine/frame/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

namespace eui = engine::ui;

namespace {

// Forwards a tap anywhere on the scene to it.
class SceneTap : public engine::Component, public eui::IPointerClickHandler {
 public:
  void OnPointerClick(eui::PointerEventData&) override {
    // The scene component is added to the root after this one, so it is looked up at the click.
    if (auto* scene = GetNode().GetComponent<StoryScene>()) scene->OnTap();
  }
};

}  // namespace

engine::Node& StoryScene::BuildRoot(engine::Node& parent, const std::string& name) {
  engine::Node& root = parent.CreateChild(name);
  root.Transform().SetStretch();
  root.AddComponent<eui::Image>().SetColor({8, 9, 16, 255});
  root.AddComponent<SceneTap>();
  root.SetActive(false);
  return root;
}

eui::Text& StoryScene::AddText(engine::Node& parent, const char* name, float y, float height, float size,
                               engine::Color color) {
  engine::Node& n = parent.CreateChild(name);
  n.Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
  n.Transform().SetPivot({0.5f, 0.5f});
  n.Transform().SetAnchoredPosition({0, y});
  // Stretched across the parent less 120, which leaves 60 on either side; y counts from the
  // middle.
  n.Transform().SetSizeDelta({-120, height});
  eui::Text& text = eui::AddLabel(n, size, color);
  text.SetRaycastTarget(false);
  return text;
}

void StoryScene::Initialize(GameUIComponent&) {
  // Virtual: a derived Close runs here too and resets its own waiting state.
  Close();
  GetNode().Transform().SetAnchoredPosition({0, 0});
}

void StoryScene::Close() {
  // A delayed enable left behind would make the hidden scene interactable.
  engine::CancelInvoke(this);
  interactable = false;
  GetNode().SetActive(false);
}

void StoryScene::OnDestroy() { engine::CancelInvoke(this); }

void StoryScene::Open() {
  GetNode().SetAsLastSibling();
  GetNode().SetActive(true);
}

void StoryScene::OnTap() {
  if (!TapAnywhere() || !IsOpen() || !interactable) return;
  interactable = false;
  OnTapAction();
}

void StoryScene::EnableAfterDelay(eui::Text* prompt) {
  // The prompt is held by handle because it may be gone when the delay ends; a null prompt simply
  // shows nothing.
  const engine::ComponentHandle<eui::Text> handle(prompt);
  auto enable = [this, handle] {
    interactable = true;
    if (auto* p = handle.Get()) p->GetNode().SetActive(true);
  };
  engine::Invoke(this, std::move(enable), delayToEnableInteraction);
}

engine::SpritePtr StoryScene::SourcePicture(int sourceNumber) const {
  const std::string name = DataBaseManager::Ins().GetSourceList(sourceNumber).Image;
  // Null when no lookup has been set or the record names no image, so callers must cope with null.
  return sprites_ && !name.empty() ? sprites_(name) : nullptr;
}

}  // namespace vantor::ui
