#pragma once
// The end screen of a route ending (type 4) or a dream ending (type 5), and its picture variant
// (type 13). An ending fades out for 3 s, shows the ending's picture (912 wide) and subtitle,
// fades in, removes the chat's cells, and takes a tap after delayToEnableInteraction: a route
// ending goes on to the ending credits, a dream ending asks for a review, shows an interstitial
// and loads the next chapter behind a fade-out. The picture variant shows at once across the
// screen, takes a tap at once and returns to the chat.
//
// Ownership: built under the game screen's panel root; the chat it clears belongs to the game
// screen; the hooks are set once by the app's root.
#include <functional>

#include "game/story/StorySceneHandOver.h"
#include "game/ui/scenes/StoryScene.h"

namespace engine::ui { class Image; }
struct End;

namespace vantor::ui {

class ChatUIComponent;

class EndUIComponent : public StoryScene, public IEndUIComponent {
 public:
  struct Hooks {
    std::function<void()> toEndingCredits;                             // EndingCreditUIComponent::Show
    std::function<void(int id, std::function<void()> done)> requestReview;  // calls done when finished
    std::function<void(std::function<void()> onClose)> showInterstitial;
    std::function<void()> nextChapterStart;                            // behind a fade-out
  };

  static EndUIComponent& Build(engine::Node& parent, ChatUIComponent& chat);

  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  void Show(int id, int _type, std::function<void(int)> _callback) override;

  void Initialize(GameUIComponent& game) override;
  void Close() override;
  // Shown, or fading towards it (the back key and the scripted player count it from the command).
  bool IsOpen() const override { return pending_ || GetNode().ActiveSelf(); }
  std::string PanelName() const override;

  int Value() const { return m_value; }
  int Type() const { return m_type; }
  const std::string& SubtitleShown() const { return subtitle_; }

 protected:
  // Builds the nodes on root; the interlude reuses them.
  void BuildNodes(ChatUIComponent& chat);
  // The picture variant and the interlude: no fade, the picture across the screen, taps at once.
  void ShowPicture(bool playSound);
  void OnTapAction() override;

  int m_value = 0;
  int m_type = 0;
  std::function<void(int)> onComplete;

 private:
  void EndSequence();
  void ToEndingCredits();
  void ToNextChapter();
  void BackToChat();
  void Fill(const ::End* end, float pictureWidth, const std::string& subtitle, const std::string& content);

  ChatUIComponent* chat_ = nullptr;
  Hooks hooks_;
  engine::ui::Image* endImage = nullptr;
  engine::ui::Text* continueText = nullptr;
  engine::ui::Text* subTitleText = nullptr;
  engine::ui::Text* contentText = nullptr;
  std::string subtitle_;
  bool pending_ = false;
};

// The dream interlude: the Dream2 command's picture with its sound; a tap returns to the chat,
// which resumes unless the player had scrolled away.
class Dream2UIComponent : public EndUIComponent, public IDream2UIComponent {
 public:
  static Dream2UIComponent& Build(engine::Node& parent, ChatUIComponent& chat);
  void Show(int id, int _type, std::function<void(int)> _callback) override;
  void ImgShowDelayProc() { ShowPicture(true); }
  std::string PanelName() const override { return "Dream2UIComponent"; }
};

}  // namespace vantor::ui
