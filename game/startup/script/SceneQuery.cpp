/*
 * Answers questions about the running game by reading its node tree, panels, popup and chat.
 * VisibleNodes() walks the canvas from the root and describes each node that draws something on
 * it, and the chat queries combine the game screen's state with running routines, pending invokes
 * and the choice cells. DumpJson() gathers such answers into one JSON text. The described nodes
 * are held by plain pointer, so a result is good only as long as those nodes live.
 */
#include "game/startup/script/SceneQuery.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/progress/DataManager.h"
#include "game/scene/Scene.h"
#include "game/scene/title/LoadingUIComponent.h"
#include "game/startup/AppMain.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/ChatView.h"
#include "game/story/SelectCell.h"
#include "game/ui/notifications/NotificationUtility.h"
#include "game/ui/popups/PopupMessage.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/shell/GameUIComponent.h"

namespace vantor::script {

namespace {

// World rectangles measure y upwards from the bottom, so the top edge is what gets flipped. On a
// canvas 1000 high, a node at y 100 with height 50 comes out at y 850.
engine::Rect ScriptRect(const engine::Node& node, float canvasHeight) {
  const engine::Rect& w = node.Transform().WorldRect();
  return {w.x, canvasHeight - (w.y + w.height), w.width, w.height};
}

// The root's name is left out of its descendants' paths: a node B under A under the root gives
// "A/B".
std::string PathOf(const engine::Node& node) {
  std::string path = node.Name();
  for (const engine::Node* p = node.Parent(); p && p->Parent(); p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// The nearest enabled selectable or click handler, going up from the node, decides. A label inside
// a button therefore counts as pressable, while a selectable that is not interactable answers
// false even if something above it could take the press.
bool Pressable(const engine::Node& node) {
  for (const engine::Node* n = &node; n; n = n->Parent()) {
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
      engine::Component& c = n->ComponentAt(i);
      if (!c.Enabled()) continue;
      if (auto* s = dynamic_cast<engine::ui::Selectable*>(&c)) return s->IsInteractable();
      if (dynamic_cast<engine::ui::IPointerClickHandler*>(&c)) return true;
    }
  }
  return false;
}

// One group at or below 0.001 anywhere up to the root is enough; the alphas of nested groups are
// not multiplied.
bool Faded(const engine::Node& node) {
  for (const engine::Node* n = &node; n; n = n->Parent()) {
    if (auto* group = n->GetComponent<engine::ui::CanvasGroup>(); group && group->Alpha() <= 0.001f) return true;
  }
  return false;
}

// Adds a parent before its children, and children by index. An inactive node ends its whole
// branch, but one that is faded, off the canvas or without a graphic is only left out itself, and
// its children are still visited.
void Collect(const engine::Node& node, float canvasWidth, float canvasHeight, std::vector<VisibleNode>& out) {
  if (!node.ActiveInHierarchy()) return;
  const auto* graphic = node.GetComponent<engine::ui::Graphic>();
  if (graphic && graphic->Enabled() && graphic->Alpha() > 0.001f && !Faded(node)) {
    VisibleNode v;
    v.node = &node;
    v.rect = ScriptRect(node, canvasHeight);
    // A partial overlap is enough, touching the edge is not: at x -50 with width 50 the right edge
    // is 0, and the node is left out.
    const bool onCanvas = v.rect.width > 0 && v.rect.height > 0 && v.rect.x < canvasWidth && v.rect.x + v.rect.width > 0 &&
                          v.rect.y < canvasHeight && v.rect.y + v.rect.height > 0;
    if (onCanvas) {
      v.path = PathOf(node);
      if (auto* text = dynamic_cast<const engine::ui::Text*>(graphic)) v.text = text->GetText();
      if (auto* image = dynamic_cast<const engine::ui::Image*>(graphic); image && image->GetSprite())
        v.sprite = image->GetSprite()->name;
      v.pressable = Pressable(node);
      // A text node with nothing to show is dropped, though it has a rectangle.
      if (!(dynamic_cast<const engine::ui::Text*>(graphic) && v.text.empty())) out.push_back(std::move(v));
    }
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), canvasWidth, canvasHeight, out);
}

}  // namespace

std::vector<VisibleNode> VisibleNodes(AppMain& app) {
  std::vector<VisibleNode> out;
  if (engine::ui::Canvas* canvas = app.Canvas()) {
    const engine::Vec2 size = canvas->ReferenceSize();
    Collect(canvas->Root(), size.x, size.y, out);
  }
  return out;
}

std::vector<std::string> OpenPanels(AppMain& app) {
  std::vector<std::string> names;
  vantor::ui::GameUIComponent* game = app.Game();
  if (!game || !game->IsShown()) return names;
  for (vantor::ui::GamePanel* panel : game->Panels()) {
    if (panel->IsOpen()) names.push_back(panel->PanelName());
  }
  return names;
}

bool PopupShowing() {
  auto* popups = vantor::UIExtension::PopupMessageUtility::Get();
  vantor::UIExtension::PopupMessage* current = popups ? popups->CurrentPopup() : nullptr;
  return current && current->IsShowing() && current->GetNode().ActiveInHierarchy();
}

std::vector<engine::Rect> ChoiceButtons(AppMain& app) {
  std::vector<engine::Rect> rects;
  vantor::ui::GameUIComponent* game = app.Game();
  if (!game || !game->IsShown() || !game->chatView() || !app.Canvas()) return rects;
  const float h = app.Canvas()->ReferenceSize().y;
  for (auto* cell : game->chatView()->Root().GetComponentsInChildren<vantor::ui::SelectCell>(false)) {
    for (const auto& b : cell->buttons) {
      // Buttons that cannot be pressed yet are included too; ChatAtChoice() is the stricter test.
      if (b.button && b.button->GetNode().ActiveInHierarchy()) rects.push_back(ScriptRect(b.button->GetNode(), h));
    }
  }
  // Sorting by y makes an index mean the position on screen, whatever order the cells and their
  // buttons come in.
  std::sort(rects.begin(), rects.end(), [](const engine::Rect& a, const engine::Rect& b) { return a.y < b.y; });
  return rects;
}

// Without a chat component nothing can run, so the answer is true. Callers that need the game
// screen to be up must test that themselves, as ChatAtChoice() does.
bool ChatIdle(AppMain& app) {
  vantor::ui::GameUIComponent* game = app.Game();
  if (!game || !game->chatUIComponent) return true;
  return app.GetEngine().Routines().CountOwnedBy(game->chatUIComponent) == 0 &&
         !engine::IsInvoking(game->chatUIComponent);
}

// A chat that still has a routine or an invoke pending is not at a choice, even if its buttons
// already show. One button that can be pressed is enough.
bool ChatAtChoice(AppMain& app) {
  vantor::ui::GameUIComponent* game = app.Game();
  if (!game || !game->IsShown() || !ChatIdle(app)) return false;
  for (auto* cell : game->chatView()->Root().GetComponentsInChildren<vantor::ui::SelectCell>(false)) {
    for (const auto& b : cell->buttons) {
      if (b.button && b.button->GetNode().ActiveInHierarchy() && b.button->IsInteractable()) return true;
    }
  }
  return false;
}

std::string DumpJson(AppMain& app) {
  using nlohmann::json;
  json out;
  vantor::ui::GameUIComponent* game = app.Game();
  const bool onGame = game && game->IsShown();
  out["screen"] = onGame ? "game" : "title";
  out["tab"] = onGame ? json(std::string(vantor::ui::TabUITypeName(game->currentSelectedTabUI))) : json(nullptr);
  out["panels"] = OpenPanels(app);
  out["titleBar"] = onGame ? json(game->TitleBarText()) : json(nullptr);
  if (PopupShowing()) {
    // PopupShowing() has just found both the utility and its current popup, so neither is tested
    // again.
    auto* popup = vantor::UIExtension::PopupMessageUtility::Get()->CurrentPopup();
    json p;
    p["type"] = popup->GetNode().Name();
    p["text"] = popup->mainText ? popup->mainText->GetText() : std::string();
    out["popup"] = p;
  } else {
    out["popup"] = nullptr;
  }
  json chat;
  chat["id"] = vantor::util::DataManager::Id();
  chat["chapter"] = vantor::util::DataManager::Chapter();
  std::string state = "none";
  if (onGame && game->chatUIComponent) {
    // A choice wins over the rest. Otherwise a busy chat is "playing" or "pausing" and an idle one
    // "idle" or "paused", depending on IsRunningOn().
    state = ChatAtChoice(app) ? "choice" : !ChatIdle(app) ? (game->chatUIComponent->IsRunningOn() ? "playing" : "pausing")
                                                           : (game->chatUIComponent->IsRunningOn() ? "idle" : "paused");
    chat["cells"] = game->chatUIComponent->SaveChatDataList().size();
    // Set last, so waiting for the reader overrides whichever state was chosen above.
    if (game->chatUIComponent->WaitingForReader()) state = "reading";
  } else {
    chat["cells"] = 0;
  }
  chat["state"] = state;
  out["chat"] = chat;
  out["tickets"] = vantor::util::DataManager::GetTicketAmount();
  // The button with the keyboard's focus ring, by its node's name (null: no ring shows).
  const engine::ui::Selectable* focused = app.Canvas() ? app.Canvas()->Focus().Current() : nullptr;
  out["focus"] = focused ? json(focused->GetNode().Name()) : json(nullptr);
  auto* banner = vantor::util::NotificationUtility::Ins();
  out["banner"] = banner && banner->IsRunning();
  json nodes = json::array();
  for (const VisibleNode& v : VisibleNodes(app)) {
    json n;
    n["name"] = v.node->Name();
    n["path"] = v.path;
    n["rect"] = {v.rect.x, v.rect.y, v.rect.width, v.rect.height};
    // Null here means that the node is not a text, since empty texts never reach the list.
    n["text"] = v.text.empty() ? json(nullptr) : json(v.text);
    n["sprite"] = v.sprite.empty() ? json(nullptr) : json(v.sprite);
    n["pressable"] = v.pressable;
    nodes.push_back(n);
  }
  out["nodes"] = nodes;
  return out.dump(2);
}

}  // namespace vantor::script
