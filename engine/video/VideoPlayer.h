#pragma once
// The clip player: plays a short video file into a texture that a RawImage shows, with the
// clip's sound through the mixer. Frames advance by the engine's unscaled clock (exactly, on
// the manual clock of tests): in each frame's Update the player decodes up to the picture due
// at that time, on the main thread (clips are a few seconds long; one 720x1280 frame costs a
// few milliseconds), and uploads only the newest one. The sound track is decoded whole when
// the clip starts and played on a mixer channel.
//
// OnStarted runs in the frame that shows the first picture; OnEnded when the last picture has
// had its time (or, for a clip that cannot be opened, in the next frame, with the reason
// logged). Both run on the main thread. Stop() and Release() end playback without OnEnded.
// An end or a stop frees the decoder and the sound (a 720x1280 clip's decoder holds about
// 15 MB of frames); only the last picture stays, until Release or the next Play.
// While a clip plays the player is an activity source, so the idle loop keeps drawing.
// The texture is made through the engine's renderer on the first picture; without a renderer
// the clip still decodes (Texture() stays kNoTexture) and FramePixels() holds the picture.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/platform/RenderDevice.h"

struct Mix_Chunk;

namespace engine::video {

class VideoDecoder;

class VideoPlayer {
 public:
  explicit VideoPlayer(Engine& engine);
  ~VideoPlayer();
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  std::function<void()> OnStarted;
  std::function<void()> OnEnded;

  // Plays the video file at filePath (a resource's file, e.g. VideoClip::file) from its start,
  // replacing what played. volume (0..1) is the loudness of the clip's sound.
  void Play(const std::string& filePath, float volume = 1.0f);
  // Plays again from the start at the end, forever (OnEnded is then never called).
  void SetLooping(bool looping) { looping_ = looping; }
  // Off: nobody looks at the pictures (a run that draws nothing), so clips whose length the
  // file gives are only timed, with OnStarted in the first frame and OnEnded once the file's length has passed
  // and the sound as usual; no picture is decoded (FramesShown() stays 0). Takes effect at the
  // next Play. On by default.
  void SetDecodesPictures(bool on) { decodesPictures_ = on; }
  void SetVolume(float volume);
  // Stops playback; the last picture stays in the texture, the decoder is freed.
  void Stop();
  // Stops and frees the decoder, the sound and the texture (FramesShown keeps its count).
  void Release();

  bool IsPlaying() const { return playing_; }
  TextureId Texture() const { return texture_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Pictures shown since the last Play (a looping clip counts on).
  int FramesShown() const { return framesShown_; }
  // Seconds into the clip, by the engine clock.
  double PlaybackTime() const;
  // The clip's length in seconds (0 before a clip was opened).
  double Duration() const { return duration_; }
  // True while the clip's sound plays on a mixer channel (never without a sound device).
  bool SoundIsPlaying() const;
  // The shown picture: Width() x Height() RGBA pixels.
  const std::vector<uint8_t>& FramePixels() const { return frame_; }

 private:
  void Update();
  void ShowPending();
  void DecodeAhead();
  void Finish();
  // Stops the sound and frees the decoder, the decoded sound and its mixer chunk.
  void FreeDecoding();
  void StartSound();
  void StopSound();
  void Restart();
  int64_t Now() const { return engine_.Time().unscaledNow; }

  Engine& engine_;
  Engine::HandlerId updateHandler_ = 0;
  Engine::HandlerId activity_ = 0;
  std::unique_ptr<VideoDecoder> decoder_;
  std::string path_;
  float volume_ = 1.0f;
  bool looping_ = false;
  bool decodesPictures_ = true;
  bool timingOnly_ = false;  // this clip is timed by its length, not decoded
  bool playing_ = false;
  bool failed_ = false;      // the clip could not be opened: end in the next frame
  bool started_ = false;     // OnStarted was called
  bool ended_ = false;       // the stream has no more pictures
  bool havePending_ = false; // a decoded picture waits for its time
  double pendingPts_ = 0;
  double endTime_ = 0;
  double duration_ = 0;
  int64_t startNanos_ = 0;
  uint64_t startFrame_ = 0;
  int framesShown_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> frame_;
  TextureId texture_ = kNoTexture;
  RenderDevice* textureDevice_ = nullptr;
  std::vector<int16_t> pcm_;
  Mix_Chunk* chunk_ = nullptr;
  int channel_ = -1;
  bool deviceHeld_ = false;
};

}  // namespace engine::video
