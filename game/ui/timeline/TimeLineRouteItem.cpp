/*
 * Builds and fills one row of the checkpoint list and turns a tap on it into a confirmed restart.
 * The list instantiates the template, then calls Initialize with a position and a table record,
 * which picks the open or the locked look from the route's saved state. A tap passes through the
 * list's hooks twice: first to ask whether taps are taken, and after a Yes to start the restart.
 * Between the two, only the popup's callbacks carry the checkpoint number.
 */
#include "game/ui/timeline/TimeLineRouteItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/progress/DataManager.h"
#include "game/ui/Button.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"
#include "game/ui/popups/PopupMessage.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/timeline/TimeLineRoutePopUI.h"

namespace vantor::ui {

using vantor::global::Define;
using vantor::util::DataManager;
using vantor::UIExtension::PopupMessageUtility;

namespace {
constexpr engine::Color kGrey{128, 128, 128, 255};   // (0.5, 0.5, 0.5, 1)
constexpr engine::Color kWhite{255, 255, 255, 255};
}  // namespace

// The builder runs later, each time the list instantiates a row, so it captures look by value and
// cannot depend on the caller's object. The list is captured as a plain pointer and handed to each
// row.
engine::NodeTemplate TimeLineRouteItem::MakeTemplate(const TimelineLook& look, TimeLineRoutePopUI* list) {
  engine::NodeTemplate made;
  made.name = "TimeLineRouteItem";
  made.build = [look, list] {
    auto root = std::make_unique<engine::Node>("TimeLineRouteItem");
    PlaceTopRow(*root, 0, look.checkpointItemHeight, collection_look::kRowMargin, collection_look::kRowMargin);
    auto& item = root->AddComponent<TimeLineRouteItem>();
    item.list_ = list;
    item.m_bgImg = &root->AddComponent<engine::ui::Image>();
    item.m_bgImg->SetColor(kGrey);
    item.m_btn = &AddButton(*root, *item.m_bgImg, UIExtension::TransitionType::Scale | UIExtension::TransitionType::Sound);
    item.m_btn->scaleFactorOnPressed = 0.98f;
    engine::Node& text = root->CreateChild("Text");
    text.Transform().SetStretch();
    // The label stretches with the row but stays 80 units narrower, which keeps long titles off
    // the edges.
    text.Transform().SetSizeDelta({-80, 0});
    item.m_text = &AddCollectionLabel(text, collection_look::kTitleSize, look.ink, engine::text::TextAlignment::MiddleCenter);
    return root;
  };
  return made;
}

void TimeLineRouteItem::Initialize(float posY, const ::Checkpoint& data) {
  // MakeTemplate leaves these marks null, so each is checked before it is hidden.
  for (engine::Node* mark : {m_xIco, m_checkIco, m_moreIco}) {
    if (mark) mark->SetActive(false);
  }
  // Rows from MakeTemplate already have both pointers; the lookup serves an item whose pointers
  // were not set, and expects the components on this same node.
  if (!m_btn) m_btn = GetNode().GetComponent<UIExtension::Button>();
  if (!m_bgImg) m_bgImg = GetNode().GetComponent<engine::ui::Image>();
  m_bgImg->SetColor(kGrey);
  // Initialize may run again on the same row. Without this flag each run would add another
  // listener and one tap would call OnBtnClick several times.
  if (!bound_) {
    bound_ = true;
    m_btn->OnClick().AddListener([this] { OnBtnClick(); });
  }
  Transform().SetAnchoredPositionY(posY);
  // The row keeps its own record because TransitToCheckpoint needs the number long after this
  // call.
  m_data = data;
  // The colour must be settled in this branch, since the button's state colours are read back from
  // the background below.
  if (DataManager::GetRouteState(data.routeID)) {
    m_bgImg->SetColor(kWhite);
    m_btn->SetInteractable(true);
    m_text->SetText(Manager::StringTable().Lang(data.titleID).content);
  } else {
    m_btn->SetInteractable(false);
    m_text->SetText(kLockedText);
  }
  // The button's colour states act on the background: keep the colour just chosen.
  m_btn->colorOnNormal = m_bgImg->GetColor();
  // A locked row is a disabled button, so without this it would take the button's own disabled
  // colour instead of the grey.
  m_btn->colorOnDisabled = m_bgImg->GetColor();
}

// Read from the transform, so the list spaces its rows by their real size and not by a second
// constant.
float TimeLineRouteItem::GetHeight() const { return Transform().Size().y; }

void TimeLineRouteItem::OnBtnClick() { TransitToCheckpoint(); }

void TimeLineRouteItem::TransitToCheckpoint() {
  if (!list_ || !list_->GetHooks().isInteractable()) return;
  PopupMessageUtility* popups = PopupMessageUtility::Get();
  if (!popups) return;
  // A second tap while the confirmation shows asks nothing more.
  if (auto* shown = popups->CurrentPopup(); shown && shown->IsShowing()) return;
  auto* message = popups->CreateMessage(PopupMessageUtility::MessageType::TwoButton);
  if (!message) return;
  // The message can be gone by the time a callback runs. The handle then gives null and the
  // callback does nothing, where a raw pointer would dangle.
  const engine::ComponentHandle<vantor::UIExtension::PopupMessage> handle(message);
  // Number and list are copied out so that the callbacks do not capture this: the row is destroyed
  // when the list closes or is refilled, while the popup may still be up.
  const int checkpoint = m_data.num;
  TimeLineRoutePopUI* list = list_;
  auto yes = [handle, checkpoint, list] {
    auto* m = handle.Get();
    if (!m) return;
    // Copied first: disposing the message may free this callback.
    const int id = checkpoint;
    TimeLineRoutePopUI* owner = list;
    m->Dispose();
    // The list stays put: the restart re-enters the game screen, which closes every panel.
    owner->GetHooks().restartAtCheckpoint(id);
  };
  // Answering No only removes the message; the list and the story stay as they were.
  auto no = [handle] {
    if (auto* m = handle.Get()) m->Dispose();
  };
  const Manager::StringTable strings;
  message->SetupElement(strings.Lang(Define::GOTO_CHECK_POINT).content, strings.Lang(Define::BTN_TXT_YES).content,
                        std::move(yes), strings.Lang(Define::BTN_TXT_NO).content, std::move(no), {});
}

}  // namespace vantor::ui
