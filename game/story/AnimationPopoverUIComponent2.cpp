/*
 * Plays a record's clip over the chat and lets the chat go on once it is over. Activate takes one
 * of three paths: a replacement player, a delayed call when there is no clip file, or the engine's
 * player. All of them lead to OnPlayEnd, while playing_ marks an engine clip whose end is still to
 * be handled.
 */
#include "game/story/AnimationPopoverUIComponent2.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "engine/node/Node.h"
#include "engine/resource/ContentFolder.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "game/localisation/StringTable.h"
#include "game/progress/DataManager.h"
#include "game/story/ChatUIComponent.h"

namespace vantor::ui {

namespace {
constexpr double kWatchSeconds = 0.25;
}

AnimationPopoverUIComponent2::AnimationPopoverUIComponent2() = default;

// Delayed calls capture this, so none may outlive the object.
AnimationPopoverUIComponent2::~AnimationPopoverUIComponent2() { engine::CancelInvoke(this); }

std::string AnimationPopoverUIComponent2::ClipFile(const std::string& name) {
  if (name.empty()) return {};
  std::string relative = std::string(kClipFolder) + name;
  // "clip_01" becomes "clip_01.webm", while "clip_01.mp4" keeps its own extension.
  if (std::filesystem::path(name).extension().empty()) relative += ".webm";
  return engine::ContentPath(relative);
}

void AnimationPopoverUIComponent2::Activate(int index, bool) {
  Show(index);
  const std::string file = ClipFile(Manager::StringTable().ChatLang(index).content);
  if (player_) {
    auto onEnd = [this] { OnPlayEnd(); };
    player_(file, std::move(onEnd));
    return;
  }
  // With an error code, is_regular_file reports a failed lookup as false instead of throwing.
  std::error_code error;
  if (file.empty() || !std::filesystem::is_regular_file(file, error) || !engine::Engine::Current()) {
    // No clip: the chat goes on in the next frame, as it would after a clip that ended at once.
    engine::Log::Warning("Animation ", index, ": no clip at \"", file, "\"; the chat goes on");
    auto onEnd = [this] { OnPlayEnd(); };
    engine::Invoke(this, std::move(onEnd), 0);
    return;
  }
  PlayClip(file);
}

void AnimationPopoverUIComponent2::PlayClip(const std::string& file) {
  // The player is created once and reused, so its callbacks are set only here.
  if (!m_videoPlayer) {
    m_videoPlayer = std::make_unique<engine::video::VideoPlayer>(*engine::Engine::Current());
    m_videoPlayer->OnStarted = [this] { OnStarted(); };
    m_videoPlayer->OnEnded = [this] {
      // Cleared before OnPlayEnd, so the watch cannot report the same end a second time.
      playing_ = false;
      engine::CancelInvoke(this);
      OnPlayEnd();
    };
  }
  if (rawImage_) rawImage_->GetNode().SetActive(false);
  m_videoPlayer->SetLooping(false);
  m_videoPlayer->SetDecodesPictures(decodesPictures_);
  playing_ = true;
  m_videoPlayer->Play(file, vantor::util::DataManager::EffectSoundVolume());
  Watch();
}

void AnimationPopoverUIComponent2::Watch() {
  // Each check that finds the clip playing books the next one, so an unreported stop is noticed
  // about a quarter of a second later at most, give or take a frame.
  auto check = [this] {
    if (!playing_) return;
    if (m_videoPlayer && m_videoPlayer->IsPlaying()) {
      Watch();
      return;
    }
    // The player stopped without reaching its end (released elsewhere): the chat still goes on.
    playing_ = false;
    OnPlayEnd();
  };
  engine::Invoke(this, std::move(check), kWatchSeconds);
}

void AnimationPopoverUIComponent2::OnStarted() {
  if (!rawImage_ || !m_videoPlayer) return;
  rawImage_->SetTexture(m_videoPlayer->Texture());
  rawImage_->GetNode().SetActive(true);
}

void AnimationPopoverUIComponent2::OnPlayEnd() {
  // The last picture stays on screen until the overlay changes.
  if (m_videoPlayer && m_videoPlayer->IsPlaying()) m_videoPlayer->Stop();
  if (_chatUIComponent) _chatUIComponent->StartContinueToNextId();
}

void AnimationPopoverUIComponent2::Inactivate() {
  if (!showing_) return;
  if (playing_ && m_videoPlayer) {
    // The watch is ended before the player stops; otherwise closing the overlay could count as the
    // clip's end and push the chat on.
    playing_ = false;
    engine::CancelInvoke(this);
    m_videoPlayer->Stop();
  }
  if (_chatUIComponent) _chatUIComponent->ResizeScrollRect(SnapToBottomOnInactive);
  // The request holds for one closing only.
  SnapToBottomOnInactive = false;
  Hide();
  // The last picture is no longer shown: its texture and pixels go until the next clip.
  if (rawImage_) rawImage_->SetTexture(engine::kNoTexture);
  if (m_videoPlayer) m_videoPlayer->Release();
}

}  // namespace vantor::ui
