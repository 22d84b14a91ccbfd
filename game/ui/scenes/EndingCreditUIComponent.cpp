/*
 * Runs the fade to the credits, the credits roll and the endings list that follows it. Show
 * darkens the screen, prepares the text while nothing is visible and hands over to CreditStep,
 * which either rolls the text or goes straight to ShowEndList. The two views are sibling nodes
 * under the scene root, and switching between them happens in the dark. The list's buttons share
 * the interactable flag as a lock: it opens when the list has faded in and closes again while a
 * restart is being carried out.
 */
#include "game/ui/scenes/EndingCreditUIComponent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"
#include "game/progress/DataManager.h"
#include "game/scene/TransitionComponent.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"
#include "game/ui/Button.h"
#include "game/ui/shell/ShellWidgets.h"

namespace vantor::ui {

namespace eui = engine::ui;
using vantor::global::Define;
using vantor::util::DataManager;
using vantor::util::TransitionComponent;

namespace {

constexpr float kFadeSeconds = 1.0f;
// Stands in for the panel height while the scene's own size still reads as zero.
constexpr float kCanvasHeight = 1920.0f;
constexpr float kEntrySize = 300.0f;
constexpr float kEntryGap = 40.0f;
// The checkpoint buttons' language strings.
constexpr int kCheckpointButtonText[3] = {10735, 10736, 10737};

// Makes a button centred on its parent and shifted vertically by y; its caption stays empty until
// SetButtonText fills the child named "Text".
vantor::UIExtension::Button& TextButton(engine::Node& parent, const char* name, float y) {
  auto& button = shell::IconButton(parent, name, "", {60, 70, 110, 255}, {0, 0});
  engine::Node& node = button.GetNode();
  node.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node.Transform().SetAnchoredPosition({0, y});
  node.Transform().SetSizeDelta({760, 120});
  engine::Node& label = node.CreateChild("Text");
  label.Transform().SetStretch();
  // The label covers the button, so it must not catch pointer events itself.
  eui::AddLabel(label, 42, {240, 242, 250, 255}).SetRaycastTarget(false);
  return button;
}

// Relies on the child name given by TextButton; a button without such a child is left as it is.
void SetButtonText(vantor::UIExtension::Button& button, const std::string& text) {
  if (auto* label = button.GetNode().Find("Text")) label->GetComponent<eui::Text>()->SetText(text);
}

}  // namespace

EndingCreditUIComponent& EndingCreditUIComponent::Build(engine::Node& parent) {
  engine::Node& root = BuildRoot(parent, "EndingCreditUIComponent");
  auto& scene = root.AddComponent<EndingCreditUIComponent>();
  scene.BuildNodes();
  return scene;
}

// Creates the credits viewport and the endings list as two full-size siblings, so that either can
// be switched off without touching the other.
void EndingCreditUIComponent::BuildNodes() {
  engine::Node& root = GetNode();
  engine::Node& viewport = root.CreateChild("CreditScroll");
  viewport.Transform().SetStretch();
  viewport.AddComponent<eui::RectMask>();
  scrollRect = &viewport;
  engine::Node& content = viewport.CreateChild("DeveloperListText");
  // Anchor and pivot sit on the top edge: a taller rectangle grows downwards, and raising the
  // anchored y moves the text up through the mask. CreditStep's roll depends on this.
  content.Transform().SetAnchors({0, 1}, {1, 1});
  content.Transform().SetPivot({0.5f, 1});
  content.Transform().SetSizeDelta({-120, kCanvasHeight});
  developerListText = &eui::AddLabel(content, 44, {230, 232, 240, 255});
  developerListText->SetRaycastTarget(false);

  engine::Node& list = root.CreateChild("EndList");
  list.Transform().SetStretch();
  endListRectTransform = &list;
  m_MainText = &AddText(list, "MainText", 640, 300, 60, {255, 255, 255, 255});
  entryRow_ = &list.CreateChild("Endings");
  entryRow_->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  entryRow_->Transform().SetAnchoredPosition({0, 250});
  restartButton = &TextButton(list, "RestartButton", -200);
  checkpoint1_btn = &TextButton(list, "Checkpoint1Button", -360);
  checkpoint2_btn = &TextButton(list, "Checkpoint2Button", -520);
  checkpoint3_btn = &TextButton(list, "Checkpoint3Button", -680);
  restartButton->OnClick().AddListener([this] { RestartFromBeginning(); });
  checkpoint1_btn->OnClick().AddListener([this] { GoToEndingRoute(0); });
  checkpoint2_btn->OnClick().AddListener([this] { GoToEndingRoute(1); });
  checkpoint3_btn->OnClick().AddListener([this] { GoToEndingRoute(2); });
}

// The base call closes the scene first. Captions are read again here on each entry, and the lock
// sprite is fetched now, so the sprite lookup has to be set before this runs; without it the lock
// picture stays null.
void EndingCreditUIComponent::Initialize(GameUIComponent& game) {
  StoryScene::Initialize(game);
  if (sprites_) defaultContentSprite = sprites_(std::string(Define::ENDING_LOCK_IMG));
  const Manager::StringTable strings;
  m_MainText->SetText(strings.Lang(Define::ENDING_CREDIT_UI_MAIN_TXT).content);
  SetButtonText(*restartButton, strings.Lang(Define::RESTART_TXT).content);
  SetButtonText(*checkpoint1_btn, strings.Lang(kCheckpointButtonText[0]).content);
  SetButtonText(*checkpoint2_btn, strings.Lang(kCheckpointButtonText[1]).content);
  SetButtonText(*checkpoint3_btn, strings.Lang(kCheckpointButtonText[2]).content);
}

// The roll has to be stopped as well as hidden. Its completion checks just that the scene still
// exists, so a roll left running on a closed scene would mark the credits as seen and fade to the
// list.
void EndingCreditUIComponent::Close() {
  pending_ = false;
  engine::tween::Kill(developerListText->GetNode());
  StoryScene::Close();
}

// pending_ makes IsOpen true from this call on, although the node becomes active only once the
// screen is dark.
void EndingCreditUIComponent::Show() {
  interactable = false;
  pending_ = true;
  auto dark = [this] {
    pending_ = false;
    Open();
    developerListText->SetText(DataBaseManager::Ins().LoadCreditTextFromDB());
    // The text's rectangle is two screens taller than the text: it rolls in from below and
    // out at the top.
    const float panel = GetNode().Transform().Size().y > 0 ? GetNode().Transform().Size().y : kCanvasHeight;
    engine::Node& content = developerListText->GetNode();
    content.Transform().SetSizeDelta({-120, panel});
    // Measured after the width has been set, at the same width the final rectangle uses. With a
    // panel of 1920 and a text of 3000 the rectangle becomes 3000 + 3840 = 6840 high.
    const float preferred = developerListText->PreferredHeight();
    content.Transform().SetSizeDelta({-120, preferred + 2 * panel});
    // An earlier visit leaves the list active, and it would otherwise show together with the
    // credits.
    endListRectTransform->SetActive(false);
    media::SoundManager::Music_Play(std::string(Define::ENDING_BGM));
    // Still dark at this point: both branches of CreditStep end in a fade-in of their own.
    CreditStep();
  };
  TransitionComponent::Get().FadeOut(0, kFadeSeconds, Guarded(std::move(dark)));
}

// Decides between the roll and the list. Seen credits or the event are each enough to skip, and
// the event is cleared on either ground.
void EndingCreditUIComponent::CreditStep() {
  if (DataManager::DidEndCreditDisplayed() || DataManager::GetEventContains(Define::IS_SHOW_CREDIT_CHECK_EVENT)) {
    DataManager::UnsetEventContains(Define::IS_SHOW_CREDIT_CHECK_EVENT);
    ShowEndList();
    return;
  }
  // ShowEndList switches the viewport off, so a later roll has to switch it on again and start
  // from y 0.
  scrollRect->SetActive(true);
  engine::Node& content = developerListText->GetNode();
  content.Transform().SetAnchoredPosition({0, 0});
  const float panel = GetNode().Transform().Size().y > 0 ? GetNode().Transform().Size().y : kCanvasHeight;
  // The rectangle holds the text plus two panels, so the distance is the text plus one. For the
  // 6840 rectangle and a 1920 panel that is 4920: a text centred in it starts at 1920, just below
  // the panel, and ends with its last line at the top edge. Over 30 seconds this is 164 units a
  // second; a longer text moves faster, as the time is fixed.
  const float end = std::max(0.0f, content.Transform().SizeDelta().y - panel);
  auto roll = [this, end] {
    // The roll carries the credits the player reads: it plays under reduced motion too.
    engine::tween::AnchorPosY(developerListText->GetNode(), end, creditAutoScrollSpeed)
        .SetMotion(engine::tween::MotionKind::Essential)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete(Guarded([this] {
          // Set at the end of the roll, so credits that were left midway play again next time.
          DataManager::SetDidEndCreditDisplayed(true);
          TransitionComponent::Get().FadeOut(0, kFadeSeconds, Guarded([this] { ShowEndList(); }));
        }));
  };
  // The roll starts when the fade-in is over, so none of it passes in the dark.
  TransitionComponent::Get().FadeIn(0, kFadeSeconds, Guarded(std::move(roll)));
}

// Creates the entry nodes on the first call and afterwards only refreshes their state, so a route
// reached since the last visit shows up without rebuilding the row.
void EndingCreditUIComponent::FillEntries() {
  if (info.empty()) {
    std::vector<const ::EndingList*> rows;
    for (const ::EndingList& row : Table::EndingList) rows.push_back(&row);
    // Display order follows num, whatever the order of the table.
    std::sort(rows.begin(), rows.end(), [](const ::EndingList* a, const ::EndingList* b) { return a->num < b->num; });
    // Centres the row on its parent. Three entries give 3 * 340 - 40 = 980, so their centres lie
    // at -490 + 150 = -340, then 0 and 340.
    const float width = static_cast<float>(rows.size()) * (kEntrySize + kEntryGap) - kEntryGap;
    for (size_t i = 0; i < rows.size(); ++i) {
      engine::Node& entry = entryRow_->CreateChild("Ending" + std::to_string(rows[i]->num));
      entry.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      entry.Transform().SetAnchoredPosition({-width / 2 + kEntrySize / 2 + static_cast<float>(i) * (kEntrySize + kEntryGap), 0});
      entry.Transform().SetSizeDelta({kEntrySize, kEntrySize});
      auto& target = entry.AddComponent<eui::Image>();
      target.SetRaycastTarget(false);
      engine::Node& lock = entry.CreateChild("Lock");
      lock.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      lock.Transform().SetSizeDelta({140, 140});
      auto& lockImage = lock.AddComponent<eui::Image>();
      lockImage.SetRaycastTarget(false);
      info.push_back({&target, &lockImage, rows[i]->routeId, rows[i]->imageCode});
    }
  }
  for (EndInfo& entry : info) {
    entry.lock_target->SetSprite(defaultContentSprite);
    const bool reached = DataManager::GetRouteState(entry.routeId);
    // An ending not yet reached gets no picture, just a dark square under the lock, so the list
    // does not reveal it.
    engine::SpritePtr picture = reached ? SourcePicture(entry.imageCode) : nullptr;
    entry.target->SetSprite(picture);
    entry.target->SetColor(reached ? engine::Color{255, 255, 255, 255} : engine::Color{40, 44, 60, 255});
    entry.lock_target->GetNode().SetActive(!reached);
  }
}

// Expects a dark screen: it swaps the views first and then fades in. Button presses are refused
// until that fade has finished.
void EndingCreditUIComponent::ShowEndList() {
  engine::tween::Kill(developerListText->GetNode());
  scrollRect->SetActive(false);
  endListRectTransform->SetActive(true);
  FillEntries();
  TransitionComponent::Get().FadeIn(0, kFadeSeconds, Guarded([this] { interactable = true; }));
}

bool EndingCreditUIComponent::CreditsRolling() const { return GetNode().ActiveSelf() && scrollRect->ActiveSelf() && !ListShown(); }
bool EndingCreditUIComponent::ListShown() const { return GetNode().ActiveSelf() && endListRectTransform->ActiveSelf(); }
bool EndingCreditUIComponent::EntryUnlocked(size_t i) const {
  // Answers from the lock's node, that is, from the state at the last FillEntries; an index past
  // the entries counts as locked.
  return i < info.size() && !info[i].lock_target->GetNode().ActiveSelf();
}

int EndingCreditUIComponent::CheckpointOfIndex(int index) {
  switch (index) {
    case 0: return Define::ENDING_DIRECT_START_ROUTE_CHECKPOINT1;
    case 1: return Define::ENDING_DIRECT_START_ROUTE_CHECKPOINT2;
    case 2: return Define::ENDING_DIRECT_START_ROUTE_CHECKPOINT3;
    // 0 means no checkpoint, and GoToEndingRoute tests for it.
    default: return 0;
  }
}

// The buttons do not pass through OnTap, so the open and interactable checks are made here. On
// success the flag stays cleared and a second press does nothing; an unset hook or a false result
// gives the list back to the player.
void EndingCreditUIComponent::RestartFromBeginning() {
  if (!IsOpen() || !interactable) return;
  interactable = false;
  if (!hooks_.restartFromBeginning || !hooks_.restartFromBeginning()) interactable = true;
}

void EndingCreditUIComponent::GoToEndingRoute(int index) {
  if (!IsOpen() || !interactable) return;
  const int id = CheckpointOfIndex(index);
  // This return and the one for a missing checkpoint come before interactable is cleared, so the
  // list keeps responding.
  if (id == 0) return;
  if (!DataBaseManager::Ins().GetCheckpoint(id)) {
    engine::Log::Warning("Checkpoint ", id, " is not in the tables; the endings list stays");
    return;
  }
  interactable = false;
  if (!hooks_.restartAtCheckpoint || !hooks_.restartAtCheckpoint(id)) interactable = true;
}

}  // namespace vantor::ui
