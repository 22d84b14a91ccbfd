/*
 * Builds the title screen and steps it through its states. Initialize shows the loading animation,
 * OnInitializeComplete replaces it with the messages and turns taps on, and the first tap calls
 * onTap and turns them off again. Ready shows the messages with taps still off, for a return to
 * the title before its reload is complete. _interactable alone decides whether a tap counts.
 */
#include "game/scene/title/LoadingUIComponent.h"

#include <stdexcept>

#include "engine/node/Node.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"
#include "game/ui/SkinPicture.h"

namespace vantor::ui::Title {

using vantor::global::Define;

namespace {

LoadingUIComponent* g_instance = nullptr;

// Both anchors are the same point, the middle of the parent's edge at y = 0, so size is the node's
// real size and does not stretch with the parent. pos is measured from there to the node's centre.
void Place(engine::Node& node, engine::Vec2 pos, engine::Vec2 size) {
  engine::RectTransform& t = node.Transform();
  t.SetAnchors({0.5f, 0}, {0.5f, 0});
  t.SetPivot({0.5f, 0.5f});
  t.SetAnchoredPosition(pos);
  t.SetSizeDelta(size);
}

}  // namespace

LoadingUIComponent* LoadingUIComponent::Find() { return g_instance; }

LoadingUIComponent& LoadingUIComponent::Get() {
  if (!g_instance) throw std::logic_error("No gameObject found that LoadingUIComponent is attached");
  return *g_instance;
}

LoadingUIComponent::~LoadingUIComponent() {
  if (g_instance == this) g_instance = previous_;
}

// Gives the smallest size of this aspect that covers rect, fitting the height first and the width
// if that is too narrow. With aspect 0.5625, a 1080 x 2400 rect gives 1350 x 2400; for 1536 x 2048
// the first try is 1152 wide, so it becomes 1536 x 2730.67. An aspect of zero or less returns rect
// and avoids the division.
engine::Vec2 LoadingUIComponent::CoverSize(engine::Vec2 rect, float aspect) {
  if (aspect <= 0) return rect;
  engine::Vec2 size{aspect * rect.y, rect.y};
  if (size.x < rect.x) size = {rect.x, rect.x / aspect};
  return size;
}

LoadingUIComponent& LoadingUIComponent::Build(engine::Node& parent) {
  engine::Node& root = parent.CreateChild("TitleScreen");
  root.Transform().SetStretch();
  // The backdrop takes the taps anywhere on the title.
  root.AddComponent<engine::ui::Image>().SetColor({12, 14, 24, 255});
  engine::Node& picture = root.CreateChild("TitleImage");
  picture.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  picture.Transform().SetSizeDelta({1080, 1920});
  auto& image = picture.AddComponent<engine::ui::Image>();
  image.SetColor({24, 30, 52, 255});  // until the picture is loaded

  engine::Node& icon = root.CreateChild("LoadingIcon");
  Place(icon, {0, 420}, {120, 120});
  auto& glass = icon.AddComponent<SandGlass>();
  glass.icon = &vantor::UIExtension::SkinPicture(icon, "UI/ic_loading", {255, 255, 255, 255}, {255, 255, 255, 0});
  glass.icon->SetPreserveAspect(true);

  engine::Node& loading = root.CreateChild("LoadingText");
  Place(loading, {0, 300}, {600, 90});
  auto& dots = loading.AddComponent<LoadingText>();
  dots.loadingText = &engine::ui::AddLabel(loading, 48, {255, 255, 255, 230});

  engine::Node& desc = root.CreateChild("LoadingDescText");
  Place(desc, {0, 210}, {kMessageWidth, 110});
  engine::Node& prompt = root.CreateChild("ContinueText");
  // Overlaps the LoadingText line, whose centre is at 300; Initialize, OnInitializeComplete and
  // Ready show one and hide the other.
  Place(prompt, {0, 340}, {kMessageWidth, 110});

  auto& title = root.AddComponent<LoadingUIComponent>();
  title.titleImage = &image;
  title.loadingIcon = &glass;
  title.loadingText = &dots;
  title.loadingDescText = &engine::ui::AddLabel(desc, kMessageFontSize, {220, 226, 240, 230});
  title.continueText = &engine::ui::AddLabel(prompt, kPromptFontSize, {255, 255, 255, 255});
  // Remembers the title registered before, which the destructor makes current again.
  title.previous_ = g_instance;
  g_instance = &title;
  // Starts hidden; whoever shows the title must activate the node.
  root.SetActive(false);
  return title;
}

void LoadingUIComponent::Start() {
  // Repeated calls do nothing, so the music is not started again.
  if (started_) return;
  started_ = true;
  media::SoundManager::Music_Play(kTitleMusic);
  FitTitlePicture();
}

void LoadingUIComponent::SetTitlePicture(engine::SpritePtr picture) {
  // A null picture leaves the placeholder colour from Build in place; a real one replaces it with
  // white.
  if (!picture) return;
  titleImage->SetSprite(std::move(picture));
  titleImage->SetColor({255, 255, 255, 255});
  FitTitlePicture();
}

// Needs both the sprite and the root's size, so Start and SetTitlePicture each call it, and it
// does nothing while there is no sprite. A later change of the root's size needs another call.
void LoadingUIComponent::FitTitlePicture() {
  if (!titleImage || !titleImage->GetSprite()) return;
  const engine::Sprite& sprite = *titleImage->GetSprite();
  if (sprite.height <= 0) return;
  const engine::Vec2 size = CoverSize(GetNode().Transform().Size(), sprite.width / sprite.height);
  titleImage->GetNode().Transform().SetSizeDelta(size);
}

void LoadingUIComponent::ShowMessageLines(bool on) {
  const Manager::StringTable strings;
  loadingDescText->GetNode().SetActive(on);
  continueText->GetNode().SetActive(on);
  if (on) {
    // Looked up at each showing rather than once in Build, since the title can come back after a
    // language change.
    loadingDescText->SetText(strings.Lang(Define::TURN_ON_MUSIC).content);
    continueText->SetText(strings.Lang(Define::TAP_TO_CONTINUE).content);
  }
}

void LoadingUIComponent::Initialize() {
  _interactable = false;
  state_ = State::Loading;
  ShowMessageLines(false);
  loadingIcon->GetNode().SetActive(true);
  loadingIcon->Begin();
  loadingText->SetOn(true);
}

void LoadingUIComponent::OnInitializeComplete() {
  loadingText->SetOn(false);
  ShowMessageLines(true);
  loadingIcon->End();
  state_ = State::Ready;
  // The only place that turns taps on, done last, when the messages and state are already set.
  _interactable = true;
}

// Leaves taps off: Scene calls this in the dark, and the title must not start a game until
// OnInitializeComplete runs.
void LoadingUIComponent::Ready() {
  _interactable = false;
  state_ = State::Returning;
  loadingText->SetOn(false);
  loadingIcon->End();
  ShowMessageLines(true);
}

void LoadingUIComponent::OnPointerClick(engine::ui::PointerEventData& /*event*/) {
  if (!_interactable) return;
  // Taps count once: the move to the game starts from the first.
  _interactable = false;
  state_ = State::Leaving;
  // Runs last, so a handler that changes the title's state is not overwritten here.
  if (onTap) onTap();
}

}  // namespace vantor::ui::Title
