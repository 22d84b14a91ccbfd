/*
 * Shows a story picture with its text and, on a tap, moves on according to the scene type. Route
 * and dream endings darken the screen, fill the scene in the dark and fade in before taps count;
 * an interlude appears at once over the chat. Show keeps the id, type and callback in members that
 * the later steps read. The callback is moved out before it is called, so it runs at most once per
 * Show.
 */
#include "game/ui/scenes/EndUIComponent.h"

#include "engine/ui/Image.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"
#include "game/progress/DataManager.h"
#include "game/scene/TransitionComponent.h"
#include "game/story/ChatUIComponent.h"
#include "game/tables/DataBaseManager.h"
#include "game/util/PelUtil.h"

namespace vantor::ui {

namespace eui = engine::ui;
using vantor::global::Define;
using vantor::util::DataManager;
using vantor::util::TransitionComponent;

namespace {
constexpr float kEndingFadeOutSeconds = 3.0f;
constexpr float kFadeSeconds = 1.0f;
// Endings leave a margin beside the picture, 84 on each side of a 1080 wide canvas, while
// interludes use the full width.
constexpr float kEndingPictureWidth = 912.0f;
constexpr float kCanvasWidth = 1080.0f;
}  // namespace

EndUIComponent& EndUIComponent::Build(engine::Node& parent, ChatUIComponent& chat) {
  engine::Node& root = BuildRoot(parent, "EndUIComponent");
  auto& scene = root.AddComponent<EndUIComponent>();
  scene.BuildNodes(chat);
  return scene;
}

void EndUIComponent::BuildNodes(ChatUIComponent& chat) {
  chat_ = &chat;
  engine::Node& root = GetNode();
  engine::Node& picture = root.CreateChild("EndImage");
  picture.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  picture.Transform().SetAnchoredPosition({0, 260});
  endImage = &picture.AddComponent<eui::Image>();
  endImage->SetRaycastTarget(false);
  subTitleText = &AddText(root, "SubTitleText", -420, 260, 46, {226, 230, 242, 255});
  contentText = &AddText(root, "ContentText", -560, 300, 40, {226, 230, 242, 255});
  continueText = &AddText(root, "ContinueText", -800, 80, 34, {160, 168, 190, 255});
}

std::string EndUIComponent::PanelName() const {
  // The type is part of the name, so the two kinds of ending can be told apart by it.
  return m_type == kDreamEndingScene ? "EndUIComponent:Dream" : "EndUIComponent";
}

void EndUIComponent::Initialize(GameUIComponent& game) {
  StoryScene::Initialize(game);
  onComplete = nullptr;
}

void EndUIComponent::Close() {
  // Makes an EndSequence still waiting for the fade return without opening the scene. The callback
  // is kept, which BackToChat relies on.
  pending_ = false;
  StoryScene::Close();
}

void EndUIComponent::Show(int id, int _type, std::function<void(int)> _callback) {
  // Rejected before any member changes, so an unknown type leaves the current scene and its
  // callback intact.
  if (_type != kRouteEndingScene && _type != kDreamEndingScene && _type != kDreamInterludeScene) return;
  m_value = id;
  m_type = _type;
  onComplete = std::move(_callback);
  if (_type == kDreamInterludeScene) {
    ShowPicture(false);
    return;
  }
  // Blocks taps while the screen darkens; EndSequence opens the scene only if pending_ is still
  // set.
  interactable = false;
  pending_ = true;
  TransitionComponent::Get().FadeOut(0, kEndingFadeOutSeconds, Guarded([this] { EndSequence(); }));
}

void EndUIComponent::Fill(const ::End* end, float pictureWidth, const std::string& subtitle, const std::string& content) {
  engine::SpritePtr sprite = end ? SourcePicture(end->imageCode) : nullptr;
  endImage->SetSprite(sprite);
  // Without an entry or a usable sprite the picture node is hidden, so no blank rectangle shows.
  endImage->GetNode().SetActive(sprite && sprite->width > 0);
  if (sprite && sprite->width > 0)
    endImage->GetNode().Transform().SetSizeDelta({pictureWidth, HeightForWidth(*sprite, pictureWidth)});
  // Endings pass only a subtitle and interludes only content, so this holds whichever text is on
  // screen.
  subtitle_ = subtitle.empty() ? content : subtitle;
  subTitleText->SetText(subtitle);
  contentText->SetText(content);
}

void EndUIComponent::EndSequence() {
  if (!pending_) return;  // closed while the screen darkened
  pending_ = false;
  interactable = false;
  Open();
  const ::End* end = DataBaseManager::Ins().GetEnd(m_value);
  const Manager::StringTable strings;
  Fill(end, kEndingPictureWidth, end ? strings.Lang(end->subtitleCode).content : std::string(), "");
  continueText->SetText(strings.Lang(Define::TAP_TO_CONTINUE).content);
  continueText->GetNode().SetActive(false);
  auto revealed = [this] {
    if (chat_) chat_->CellClear();  // the conversation is over; the scene covers an empty chat
    EnableAfterDelay(continueText);
  };
  // The tap delay starts after the fade-in, so the player sees the scene before a tap can leave
  // it.
  TransitionComponent::Get().FadeIn(0, kFadeSeconds, Guarded(std::move(revealed)));
}

void EndUIComponent::ShowPicture(bool playSound) {
  // Cancels calls left from an earlier scene, such as a delayed one that would bring back the
  // continue text.
  engine::CancelInvoke(this);
  pending_ = false;
  interactable = false;
  Open();
  const ::End* end = DataBaseManager::Ins().GetEnd(m_value);
  if (playSound && end) {
    // A cell holding only blanks counts as no sound.
    const std::string sound = pelkit::util::PelUtil::Trim(end->bgm);
    if (!sound.empty()) media::SoundManager::EFM_Play(sound);
  }
  Fill(end, kCanvasWidth, "", end ? Manager::StringTable().Lang(end->subtitleCode).content : std::string());
  continueText->SetText("");
  continueText->GetNode().SetActive(false);
  // There is no fade to wait for, so taps count immediately and the continue text stays empty.
  interactable = true;
}

void EndUIComponent::OnTapAction() {
  switch (m_type) {
    case kRouteEndingScene: ToEndingCredits(); break;
    case kDreamEndingScene: ToNextChapter(); break;
    // Show lets only three types through, so this is the interlude.
    default: BackToChat(); break;
  }
}

void EndUIComponent::ToEndingCredits() {
  continueText->GetNode().SetActive(false);
  auto dark = [this] {
    auto callback = std::move(onComplete);
    onComplete = nullptr;
    // Runs before the credits hook, with the screen already dark, so whatever it changes is done
    // before the credits move starts.
    if (callback) callback(m_type);
    if (hooks_.toEndingCredits) hooks_.toEndingCredits();
  };
  TransitionComponent::Get().FadeOut(0, kFadeSeconds, Guarded(std::move(dark)));
}

// Runs up to three steps in order: the review question, the interstitial, then the load. An unset
// hook is skipped, but one that is set must call the function it receives, or the next chapter
// does not start.
void EndUIComponent::ToNextChapter() {
  continueText->GetNode().SetActive(false);
  auto load = [this] {
    auto callback = std::move(onComplete);
    onComplete = nullptr;
    if (callback) callback(m_type);
    // The next chapter loads behind a fade-out; the loader's completion fades in and the entry
    // closes this scene.
    if (hooks_.nextChapterStart) hooks_.nextChapterStart();
  };
  // Mutable because the captured load is moved on to the interstitial hook; a const lambda could
  // not give it away.
  auto afterReview = [this, load = Guarded(std::move(load))]() mutable {
    if (hooks_.showInterstitial) {
      hooks_.showInterstitial(std::move(load));
    } else {
      load();
    }
  };
  auto next = Guarded(std::move(afterReview));
  if (hooks_.requestReview) {
    hooks_.requestReview(DataManager::Id(), std::move(next));
  } else {
    next();
  }
}

void EndUIComponent::BackToChat() {
  // Closes first, so the chat reappears and the callback runs with this scene already out of the
  // way.
  Close();
  if (chat_) chat_->OnComponentAppears();
  auto callback = std::move(onComplete);
  onComplete = nullptr;
  if (callback) callback(m_type);
}

Dream2UIComponent& Dream2UIComponent::Build(engine::Node& parent, ChatUIComponent& chat) {
  engine::Node& root = BuildRoot(parent, "Dream2UIComponent");
  auto& scene = root.AddComponent<Dream2UIComponent>();
  scene.BuildNodes(chat);
  return scene;
}

// Takes interludes only and has no darkening step; the members are set first because the picture
// is looked up from m_value.
void Dream2UIComponent::Show(int id, int _type, std::function<void(int)> _callback) {
  if (_type != kDreamInterludeScene) return;
  m_value = id;
  m_type = _type;
  onComplete = std::move(_callback);
  ImgShowDelayProc();
}

}  // namespace vantor::ui
