#pragma once
// What the video module (engine/video/ffmpeg, the FFmpeg decoder) implements behind
// VideoDecoder; the methods mean what VideoDecoder's do. The module is loaded on the first
// VideoDecoder::Open and exports kOpenEntry.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine::video {

class VideoDecoderBackend {
 public:
  virtual ~VideoDecoderBackend() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual double FrameDuration() const = 0;
  virtual double Duration() const = 0;
  virtual bool HasAudio() const = 0;
  virtual Result<bool> DecodeNextFrame(double* ptsSeconds) = 0;
  virtual std::vector<uint8_t>& Pixels() = 0;
  virtual Status Rewind() = 0;
  virtual Result<std::vector<int16_t>> DecodeAudio(int frequency, int channels) const = 0;
};

// The module's entry point: opens the file, or answers null with *error set.
using OpenVideoFunction = VideoDecoderBackend* (*)(const char* path, std::string* error);
inline constexpr const char* kVideoModule = "velm_video_ffmpeg";
inline constexpr const char* kOpenEntry = "velm_open_video";

}  // namespace engine::video
