#pragma once
// A video file decoded with FFmpeg (libavformat, libavcodec, libswscale, libswresample): video
// frames one after another as RGBA pixels, and the whole audio track at once as 16-bit PCM.
// No engine dependencies; the clip player drives it on the main thread. The decoding lives in
// a loadable module (VideoDecoderBackend.h), loaded by the first Open, so a run that plays
// no clip never loads FFmpeg; a missing module is an Open error like a bad file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine::video {

class VideoDecoderBackend;

class VideoDecoder {
 public:
  // Opens the file and its best video stream; an error says what failed, for which file.
  static Result<std::unique_ptr<VideoDecoder>> Open(const std::string& path);
  // Loads the decoding module on a thread of its own (once per process), so a run that will
  // play clips does not pay the load (FFmpeg and what it pulls in: tens of milliseconds) on the
  // main thread at its first clip. An Open meanwhile waits for the load; a failed load is that
  // Open's error, as without this call.
  static void LoadInBackground();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  int Width() const;
  int Height() const;
  // Seconds one frame lasts (from the stream's frame rate; 1/30 when it gives none).
  double FrameDuration() const;
  // The stream's length in seconds, or 0 when the file does not say.
  double Duration() const;
  bool HasAudio() const;

  // Decodes the next video frame into Pixels(); false at the end of the stream. ptsSeconds is
  // the frame's presentation time from the start of the stream.
  Result<bool> DecodeNextFrame(double* ptsSeconds);
  // The last decoded frame: Width() x Height() RGBA pixels.
  const std::vector<uint8_t>& Pixels() const;
  // Hands the last decoded picture to `into` without copying it; the decoder reuses the buffer
  // it gets back for the next frame.
  void SwapPixels(std::vector<uint8_t>& into);
  // Back to the first frame.
  Status Rewind();

  // Decodes the whole audio track as interleaved signed 16-bit samples at the given rate and
  // channel count (an empty buffer when the file has no audio).
  Result<std::vector<int16_t>> DecodeAudio(int frequency, int channels) const;

 private:
  explicit VideoDecoder(std::unique_ptr<VideoDecoderBackend> backend);
  std::unique_ptr<VideoDecoderBackend> backend_;
};

}  // namespace engine::video
