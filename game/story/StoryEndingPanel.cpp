/*
 * Shows an ending, a dream interlude or a death on one reusable full-screen panel and sends the
 * story on when it is tapped. Show and MoveToDeathScene collect the texts and picture from the End
 * table, and both go through Open, which fills the nodes and decides when taps begin to count.
 * OnTap hides the panel and branches on the type that Open stored. The delayed enabling of taps is
 * tied to this object, so it is cancelled on reopening, on a tap and on destruction.
 */
#include "game/plugins/PluginManager.h"
#include "game/ui/review/RequestReviewManager.h"
#include "game/story/StoryEndingPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/frame/Engine.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"
#include "game/progress/DataManager.h"
#include "game/story/ChatHost.h"
#include "game/story/ChatUIComponent.h"
#include "game/tables/DataBaseManager.h"
#include "game/util/PelUtil.h"

namespace vantor::ui {

namespace eui = engine::ui;
using vantor::util::DataManager;

namespace {

class PanelTap : public engine::Component, public eui::IPointerClickHandler {
 public:
  explicit PanelTap(StoryEndingPanel* panel) : panel_(panel) {}
  void OnPointerClick(eui::PointerEventData&) override { panel_->OnTap(); }

 private:
  StoryEndingPanel* panel_;
};

// Stretches across the parent with a margin of 60 on each side (the -120 in the size), while y is
// measured from the parent's centre. A negative y is below it.
eui::Text& AddText(engine::Node& parent, const char* name, float y, float height, float size, engine::Color color) {
  engine::Node& n = parent.CreateChild(name);
  n.Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
  n.Transform().SetPivot({0.5f, 0.5f});
  n.Transform().SetAnchoredPosition({0, y});
  n.Transform().SetSizeDelta({-120, height});
  return eui::AddLabel(n, size, color);
}

}  // namespace

// Builds the nodes once and leaves them hidden. Open finds "Title", "Subtitle", "Picture" and
// "Continue" by these names and uses the results unchecked, so a rename has to be made in both
// places.
StoryEndingPanel::StoryEndingPanel(engine::Node& parent, ChatUIComponent& chat) : chat_(chat) {
  panel_ = &parent.CreateChild("Story Ending");
  panel_->Transform().SetStretch();
  panel_->AddComponent<eui::Image>().SetColor({12, 14, 24, 255});  // opaque: nothing shows through its words
  panel_->AddComponent<PanelTap>(this);
  engine::Node& picture = panel_->CreateChild("Picture");
  picture.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  picture.Transform().SetAnchoredPosition({0, 300});
  // Taps on the picture go through to the panel's own image, which carries the PanelTap.
  picture.AddComponent<eui::Image>().SetRaycastTarget(false);
  AddText(*panel_, "Title", -260, 120, 64, {255, 255, 255, 255});
  AddText(*panel_, "Subtitle", -400, 200, 44, {220, 224, 236, 255});
  AddText(*panel_, "Continue", -760, 80, 34, {170, 176, 196, 255});
  panel_->SetActive(false);
}

// The delayed call holds this, so it must not outlive the panel.
StoryEndingPanel::~StoryEndingPanel() { engine::CancelInvoke(this); }

bool StoryEndingPanel::IsShowing() const { return panel_->ActiveSelf(); }

void StoryEndingPanel::Open(int id, int type, const std::string& title, const std::string& subtitle,
                            const ::End* end, float pictureWidth, bool interactableAtOnce) {
  // A timer left from an earlier opening would otherwise enable taps too early for this one.
  engine::CancelInvoke(this);
  m_value = id;
  m_type = type;
  panel_->Find("Title")->GetComponent<eui::Text>()->SetText(title);
  panel_->Find("Subtitle")->GetComponent<eui::Text>()->SetText(subtitle);
  // The picture across pictureWidth in its own proportion; none when it cannot be found.
  engine::Node& pictureNode = *panel_->Find("Picture");
  // An id without an End row gives an empty name, which skips the look-up and hides the picture.
  const std::string name = end ? DataBaseManager::Ins().GetSourceList(end->imageCode).Image : std::string();
  engine::SpritePtr sprite = sprites_ && !name.empty() ? sprites_(name) : nullptr;
  auto* picture = pictureNode.GetComponent<eui::Image>();
  picture->SetSprite(sprite);
  pictureNode.SetActive(sprite && sprite->width > 0);
  // For example, a 1200 by 800 picture at width 912 becomes 912 by 608. The width test also keeps
  // the division from a zero.
  if (sprite && sprite->width > 0) pictureNode.Transform().SetSizeDelta({pictureWidth, pictureWidth * sprite->height / sprite->width});
  const Manager::StringTable strings;
  auto* prompt = panel_->Find("Continue")->GetComponent<eui::Text>();
  // The prompt stays hidden until the delay is over, so its appearance tells the player that taps
  // now count.
  prompt->SetText(interactableAtOnce ? std::string() : strings.Lang(vantor::global::Define::TAP_TO_CONTINUE).content);
  prompt->GetNode().SetActive(false);
  interactable_ = interactableAtOnce;
  if (!interactableAtOnce) {
    auto enable = [this, prompt] {
      interactable_ = true;
      prompt->GetNode().SetActive(true);
    };
    engine::Invoke(this, std::move(enable), delayToEnableInteraction);
  }
  panel_->SetAsLastSibling();
  panel_->SetActive(true);
}

void StoryEndingPanel::Show(int id, int _type, std::function<void(int)> _callback) {
  // Other types, the death type among them, return before the stored callback or the panel is
  // touched.
  if (_type != kRouteEndingScene && _type != kDreamEndingScene && _type != kDreamInterludeScene) return;
  onComplete = std::move(_callback);
  const ::End* end = DataBaseManager::Ins().GetEnd(id);
  const Manager::StringTable strings;
  const std::string text = end ? strings.Lang(end->subtitleCode).content : std::string();
  if (_type == kDreamInterludeScene) {
    // The dream interlude: its sound, the picture across the screen, taps at once.
    const std::string sound = end ? pelkit::util::PelUtil::Trim(end->bgm) : std::string();
    if (!sound.empty()) media::SoundManager::EFM_Play(sound);
    Open(id, _type, "", text, end, 1080, true);
    return;
  }
  Open(id, _type, "", text, end, 912, false);
  chat_.CellClear();  // the conversation is over; the panel covers an empty chat
}

// Drops any callback left by Show, since a death reports to nobody. The id serves twice: as the
// key of the End row and as the code of the title text.
void StoryEndingPanel::MoveToDeathScene(int myValue) {
  onComplete = nullptr;
  const ::End* end = DataBaseManager::Ins().GetEnd(myValue);
  const Manager::StringTable strings;
  Open(myValue, kDeathType, strings.Lang(myValue).content, end ? strings.Lang(end->subtitleCode).content : std::string(),
       end, 912, false);
  // The chat is stopped before its list and cells are emptied, so that it does not go on playing
  // over an empty list.
  chat_.StopChat();
  chat_.SaveChatDataList().clear();
  chat_.CellClear();
}

void StoryEndingPanel::ContinueToNextChapter() {
  // The host is looked up when the advertisement hands back control, not when it is requested,
  // because it may be gone by then.
  auto start = [] {
    if (ChatHost* host = ChatHost::Get()) host->NextChapterStart();
  };
  vantor::plugin::PluginManager::Get().ShowInterstitialAd(std::move(start));
}

void StoryEndingPanel::OnTap() {
  if (!IsShowing() || !interactable_) return;
  // Cleared before anything else runs, so a second tap finds the panel closed to input.
  interactable_ = false;
  engine::CancelInvoke(this);
  panel_->SetActive(false);
  // Type and callback move into locals first. A call below may open the panel again, and its new
  // values must not be mixed up with this showing or wiped by it.
  const int type = m_type;
  auto callback = std::move(onComplete);
  onComplete = nullptr;
  ChatHost* host = ChatHost::Get();
  switch (type) {
    // The interlude resumes the chat directly, so it works without a host; the other types do
    // nothing to the story when there is none.
    case kDreamInterludeScene:
      chat_.OnComponentAppears();
      break;
    case kDreamEndingScene:
      // Moving on to the next chapter: the review request of the chapters that ask, then the
      // interstitial, then the chapter.
      if (host) vantor::util::RequestReviewManager::RequestReview(DataManager::Id(), ContinueToNextChapter);
      break;
    default:  // a route ending or a death: the story goes on at the reset id
      if (host) host->ResetChatDataPoc(DataManager::Id());
      break;
  }
  // Runs last, after the story has been told to move on, and receives the type that was shown.
  if (callback) callback(type);
}

}  // namespace vantor::ui
