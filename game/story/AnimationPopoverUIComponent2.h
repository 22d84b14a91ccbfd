#pragma once
// The video clip overlay. An Animation record plays the clip its chat text names, from
// "Video/<name>.webm" in the content folder, through the engine's clip player into a RawImage.
// When the clip has played (or at once, in the next frame, when it cannot be opened) the
// presenter starts the chat's ContinueToNextId; it stays visible until a later record changes
// the overlay. While a clip plays the presenter keeps a delayed call pending on itself (a watch
// that also ends a clip whose player stopped without an end), so "busy" reads the same as for
// the missing clip's one-frame wait.
#include <functional>
#include <memory>
#include <string>

#include "game/story/PopoverUIComponent.h"

namespace engine::ui { class RawImage; }
namespace engine::video { class VideoPlayer; }

namespace vantor::ui {

class AnimationPopoverUIComponent2 : public PopoverUIComponent {
 public:
  // The content folder of the clips.
  static constexpr const char* kClipFolder = "Video/";

  // Starts the clip; onPlayEnd must be called once when it has finished. Replaces the engine's
  // clip player (tests and the headless autoplay use it to stand in for the video).
  using ClipPlayer = std::function<void(const std::string& file, std::function<void()> onPlayEnd)>;
  AnimationPopoverUIComponent2();
  ~AnimationPopoverUIComponent2() override;
  void SetClipPlayer(ClipPlayer player) { player_ = std::move(player); }
  // Off: nothing is drawn, so clips are timed by their length instead of decoded (autoplay).
  void SetDecodesPictures(bool on) { decodesPictures_ = on; }
  // The picture that shows the player's texture (not owned; may be null).
  void SetRawImage(engine::ui::RawImage* rawImage) { rawImage_ = rawImage; }

  // The file an Animation record's chat text names ("clip_01" -> <content>/Video/clip_01.webm).
  static std::string ClipFile(const std::string& name);

  void Activate(int index, bool snapToBottomOnInactive) override;
  void Inactivate() override;
  void OnPlayEnd();

  // The engine's clip player once a clip was played through it (null before).
  engine::video::VideoPlayer* VideoPlayer() const { return m_videoPlayer.get(); }

 private:
  void PlayClip(const std::string& file);
  void OnStarted();
  void Watch();

  ClipPlayer player_;
  std::unique_ptr<engine::video::VideoPlayer> m_videoPlayer;
  engine::ui::RawImage* rawImage_ = nullptr;
  bool playing_ = false;
  bool decodesPictures_ = true;
};

}  // namespace vantor::ui
