/*
 * Shows a prologue record as a full-screen picture with two lines of text and waits for a tap.
 * Show fades out, and its callback fills the scene in the dark, opens it and fades back in; after
 * a further delay the prompt appears and taps are accepted. pending_ marks the time between the
 * command and the dark screen, when the node is still inactive. The accepted tap runs the stored
 * action, and closing the scene is left to others.
 */
#include "game/ui/scenes/PrologueUIComponent.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"
#include "game/scene/TransitionComponent.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

namespace eui = engine::ui;
using vantor::global::Define;
using vantor::util::TransitionComponent;

namespace {
constexpr float kFadeSeconds = 1.0f;
// The two canvas sizes replace a panel dimension that still reads as zero.
constexpr float kCanvasWidth = 1080.0f;
constexpr float kCanvasHeight = 1920.0f;
}  // namespace

PrologueUIComponent& PrologueUIComponent::Build(engine::Node& parent) {
  engine::Node& root = BuildRoot(parent, "PrologueUIComponent");
  auto& scene = root.AddComponent<PrologueUIComponent>();
  engine::Node& picture = root.CreateChild("Image");
  picture.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  scene.image = &picture.AddComponent<eui::Image>();
  // Taps have to reach the root's backing, which carries the click handler, so the picture must
  // not catch them.
  scene.image->SetRaycastTarget(false);
  scene.titleText = &AddText(root, "TitleText", 0, 400, 60, {255, 255, 255, 255});
  scene.continueText = &AddText(root, "ContinueText", -800, 80, 34, {200, 204, 220, 255});
  return scene;
}

void PrologueUIComponent::Close() {
  pending_ = false;
  StoryScene::Close();
}

void PrologueUIComponent::Show(int dataId, std::function<void()> onInteracted) {
  interactable = false;
  pending_ = true;
  auto dark = [this, dataId, onInteracted = std::move(onInteracted)]() mutable {
    pending_ = false;
    const ::Prologue* r = DataBaseManager::Ins().Prologue(dataId);
    if (!r) {
      engine::Log::Warning("Prologue ", dataId, " is not in the tables; nothing is shown");
      // The screen is already dark here, so it must be faded in again even though the scene never
      // opens; the caller's action is not stored or run.
      TransitionComponent::Get().FadeIn(0, kFadeSeconds, nullptr);
      return;
    }
    onClick = std::move(onInteracted);
    Open();
    if (!r->bgm.empty()) media::SoundManager::Music_Play(r->bgm);
    engine::SpritePtr sprite = SourcePicture(r->imageCode);
    image->SetSprite(sprite);
    // Without a usable sprite the image node is hidden and the dark backing shows instead.
    image->GetNode().SetActive(sprite && sprite->width > 0);
    if (sprite && sprite->width > 0 && sprite->height > 0) {
      // Cover the panel, keeping the picture's proportion.
      const engine::Vec2 size = GetNode().Transform().Size();
      const float w = size.x > 0 ? size.x : kCanvasWidth;
      const float h = size.y > 0 ? size.y : kCanvasHeight;
      // Starts from the full height and widens if needed. On a 1080 x 1920 panel a 1000 x 2000
      // picture would be 960 wide, so it becomes 1080 x 2160 and overflows vertically; a 1600 x
      // 1200 picture becomes 2560 x 1920 and overflows at the sides.
      float height = h;
      float width = h * static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
      if (width < w) {
        width = w;
        height = HeightForWidth(*sprite, w);
      }
      image->GetNode().Transform().SetSizeDelta({width, height});
    }
    const Manager::StringTable strings;
    // One label carries both lines; the size tags set the title smaller (42) than the subtitle
    // below it (80).
    titleText->SetText(engine::Format("<size={0}>{1}</size>\n<size={2}>{3}</size>", TitleTextFont,
                                      strings.Lang(r->titleCode).content, SubtitleTextFont,
                                      strings.Lang(r->subtitleCode).content));
    continueText->SetText(strings.Lang(Define::TAP_TO_CONTINUE).content);
    continueText->GetNode().SetActive(false);
    // The delay counts from the end of the fade-in, not from the call to Show.
    TransitionComponent::Get().FadeIn(0, kFadeSeconds, Guarded([this] { EnableAfterDelay(continueText); }));
  };
  TransitionComponent::Get().FadeOut(0, kFadeSeconds, Guarded(std::move(dark)));
}

// The prompt goes at once, as interactable is already cleared and a further tap would be ignored.
void PrologueUIComponent::OnTapAction() {
  continueText->GetNode().SetActive(false);
  if (onClick) onClick();
}

}  // namespace vantor::ui
