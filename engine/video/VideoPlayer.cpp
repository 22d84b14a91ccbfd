/*
 * Plays a clip by holding one decoded picture in the decoder and moving it to frame_ once the
 * engine clock reaches its time. Play opens the file, decodes the first picture and the sound; the
 * Update handler then starts the clock, catches up to the current time, uploads the newest picture
 * and decides between looping and ending. The sound is started alongside the first picture and is
 * not used as a clock. FreeDecoding is the common way out for Play, Stop, Release and Finish,
 * while the texture outlives it.
 */
#include "engine/video/VideoPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/video/VideoDecoder.h"

namespace engine::video {
namespace {
// Presentation times come from the container's time base; the engine clock from integer
// nanoseconds. They meet within this margin.
constexpr double kTimeMargin = 1e-6;
}  // namespace

VideoPlayer::VideoPlayer(Engine& engine) : engine_(engine) {
  updateHandler_ = engine_.AddPhaseHandler(FramePhase::Update, [this] { Update(); });
  activity_ = engine_.AddActivitySource([this] { return playing_; });
}

// Both handlers capture this, so they must be removed here. Release comes first because it halts
// the sound and frees the chunk while the mixer device is still held.
VideoPlayer::~VideoPlayer() {
  Release();
  engine_.RemoveHandler(updateHandler_);
  engine_.RemoveHandler(activity_);
  if (deviceHeld_) audio::AudioDevice::Release();
}

void VideoPlayer::Play(const std::string& filePath, float volume) {
  FreeDecoding();
  path_ = filePath;
  // NaN needs its own test, since clamp would pass it through.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  playing_ = true;
  failed_ = false;
  started_ = false;
  ended_ = false;
  havePending_ = false;
  framesShown_ = 0;
  duration_ = 0;
  startNanos_ = Now();
  // Update waits for a later frame number, so neither callback can run in the frame that called
  // Play.
  startFrame_ = engine_.Time().frameCount;

  auto opened = VideoDecoder::Open(filePath);
  if (!opened) {
    Log::Error("video: ", opened.ErrorMessage());
    failed_ = true;
    return;
  }
  decoder_ = std::move(opened).Value();
  duration_ = decoder_->Duration();
  // A clip of the same size keeps the texture and only updates its contents.
  if (width_ != decoder_->Width() || height_ != decoder_->Height()) {
    if (textureDevice_ && texture_ != kNoTexture) textureDevice_->DestroyTexture(texture_);
    texture_ = kNoTexture;
    width_ = decoder_->Width();
    height_ = decoder_->Height();
  }
  // A clip of unknown length is decoded even with pictures off, because only its last picture
  // tells when it ends.
  timingOnly_ = !decodesPictures_ && duration_ > 0;
  if (!timingOnly_) DecodeAhead();
  if (!timingOnly_ && !havePending_) {
    Log::Error("video: ", filePath, ": the clip has no picture");
    failed_ = true;
    return;
  }

  if (decoder_->HasAudio()) {
    if (!deviceHeld_) {
      audio::AudioDevice::Acquire();  // held until the player goes, so replays reuse the open device
      deviceHeld_ = true;
    }
    if (audio::AudioDevice::IsOpen()) {
      const audio::AudioFormat format = audio::AudioDevice::Format();
      auto pcm = decoder_->DecodeAudio(format.frequency, format.channels);
      if (!pcm) {
        Log::Warning("video: ", pcm.ErrorMessage(), "; playing without sound");
      } else if (!pcm.Value().empty()) {
        pcm_ = std::move(pcm).Value();
        // The chunk points into pcm_ without copying it, so pcm_ must stay unchanged until
        // Mix_FreeChunk. The length is in bytes: 2 seconds of stereo at 44100 Hz are 176400
        // samples, or 352800 bytes.
        chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm_.data()),
                                   static_cast<Uint32>(pcm_.size() * sizeof(int16_t)));
      }
    }
  }
}

void VideoPlayer::DecodeAhead() {
  double pts = 0;
  auto decoded = decoder_->DecodeNextFrame(&pts);
  if (!decoded) {
    // A damaged frame ends the clip where it is; what was shown stays.
    Log::Error("video: ", decoded.ErrorMessage());
    havePending_ = false;
  } else {
    havePending_ = decoded.Value();
  }
  if (havePending_) {
    pendingPts_ = pts;
    endTime_ = std::max(endTime_, pts + decoder_->FrameDuration());
  } else {
    ended_ = true;
  }
}

// Needs a pending picture. The swap must come before DecodeAhead, which writes the next picture
// into the buffer just handed back.
void VideoPlayer::ShowPending() {
  decoder_->SwapPixels(frame_);  // no copy of a whole picture per decoded frame
  ++framesShown_;
  DecodeAhead();
}

void VideoPlayer::Update() {
  if (!playing_ || engine_.Time().frameCount <= startFrame_) return;
  if (failed_) {
    Finish();
    return;
  }
  bool newPicture = false;
  if (!started_) {
    // Clip time 0 is the frame that shows the first picture.
    started_ = true;
    startNanos_ = Now();
    endTime_ = 0;
    if (timingOnly_) {
      endTime_ = duration_;
      ended_ = true;
      StartSound();
      if (auto onStarted = OnStarted) {
        onStarted();
        return;
      }
    } else {
      ShowPending();
      newPicture = true;
      StartSound();
    }
  }
  const double t = PlaybackTime();
  // A slow frame can pass several pictures: at 30 pictures a second, a step from 0 to 0.1 s goes
  // through those at 0.033, 0.067 and 0.1, and only the last is uploaded.
  while (havePending_ && pendingPts_ <= t + kTimeMargin) {
    ShowPending();
    newPicture = true;
  }
  if (newPicture) {
    RenderDevice* device = engine_.GetPlatform().Renderer();
    if (device && texture_ == kNoTexture) {
      texture_ = device->CreateTexture(width_, height_, frame_.data());
      textureDevice_ = device;
    } else if (device && device == textureDevice_) {
      device->UpdateTexture(texture_, frame_.data());
    }
    engine_.RequestRedraw();
  }
  if (framesShown_ == 1 && newPicture && OnStarted) {
    auto onStarted = OnStarted;  // a copy: the callback may replace it
    onStarted();
    return;  // the next frame goes on; the callback may have changed everything
  }
  // ended_ is set when nothing follows the picture just shown, which still needs its time: of 60
  // pictures at 30 a second the last starts at 1.967 and ends at 2.0.
  if (ended_ && t + kTimeMargin >= endTime_) {
    if (looping_) {
      Restart();
    } else {
      Finish();
    }
  }
}

void VideoPlayer::Restart() {
  if (timingOnly_) {
    startNanos_ += SecondsToNanos(endTime_);
    StopSound();
    StartSound();
    return;
  }
  if (Status rewound = decoder_->Rewind(); !rewound) {
    Log::Error("video: ", rewound.ErrorMessage());
    Finish();
    return;
  }
  // Moving the start by the clip's length, not to the current time, keeps loops from drifting: a 2
  // s clip started at 10 s and restarted at 12.016 s counts from 12 s, so it is already 0.016 s
  // in.
  startNanos_ += SecondsToNanos(endTime_);
  ended_ = false;
  DecodeAhead();
  if (!havePending_) {
    Finish();
    return;
  }
  StopSound();
  StartSound();
  const double t = PlaybackTime();
  while (havePending_ && pendingPts_ <= t + kTimeMargin) ShowPending();
}

// The state is settled before the callback runs, so OnEnded may call Play; it is copied because
// the callback may replace it.
void VideoPlayer::Finish() {
  playing_ = false;
  FreeDecoding();
  if (auto onEnded = OnEnded) onEnded();
}

void VideoPlayer::FreeDecoding() {
  StopSound();
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  pcm_.clear();
  pcm_.shrink_to_fit();
  decoder_.reset();
}

void VideoPlayer::StartSound() {
  if (!chunk_ || !audio::AudioDevice::IsOpen()) return;
  channel_ = Mix_GroupAvailable(-1);
  if (channel_ < 0) {
    Log::Warning("video: no free sound channel for ", path_);
    return;
  }
  // Set before playing, so the sound does not begin at the volume the channel had before. A volume
  // of 0.5 gives 64 of 128.
  Mix_Volume(channel_, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel_, chunk_, 0) < 0) {
    Log::Warning("video: cannot play the sound of ", path_, ": ", Mix_GetError());
    channel_ = -1;
  }
}

void VideoPlayer::StopSound() {
  // Once our sound has ended the mixer may give the channel to another one; comparing chunks
  // avoids halting that.
  if (channel_ >= 0 && audio::AudioDevice::IsOpen() && Mix_GetChunk(channel_) == chunk_) Mix_HaltChannel(channel_);
  channel_ = -1;
}

void VideoPlayer::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (channel_ >= 0 && audio::AudioDevice::IsOpen() && Mix_GetChunk(channel_) == chunk_) {
    Mix_Volume(channel_, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
  }
}

void VideoPlayer::Stop() {
  playing_ = false;
  FreeDecoding();
}

void VideoPlayer::Release() {
  Stop();
  if (textureDevice_ && texture_ != kNoTexture) textureDevice_->DestroyTexture(texture_);
  texture_ = kNoTexture;
  textureDevice_ = nullptr;
  frame_.clear();
  width_ = 0;
  height_ = 0;
}

bool VideoPlayer::SoundIsPlaying() const {
  return channel_ >= 0 && audio::AudioDevice::IsOpen() && Mix_Playing(channel_) && Mix_GetChunk(channel_) == chunk_;
}

double VideoPlayer::PlaybackTime() const {
  if (!started_) return 0;
  return NanosToSeconds(Now() - startNanos_);
}

}  // namespace engine::video
