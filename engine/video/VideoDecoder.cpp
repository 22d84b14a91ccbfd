/*
 * Plays clips through a backend that a separately loaded module supplies. Open finds the module's
 * entry, calls it to make the backend and wraps that in a decoder, which owns it and forwards the
 * calls to it. LoadInBackground asks for the same module and entry ahead of time.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/core/SharedModule.h"
#include "engine/video/VideoDecoderBackend.h"

#include <mutex>

namespace engine::video {

VideoDecoder::VideoDecoder(std::unique_ptr<VideoDecoderBackend> backend) : backend_(std::move(backend)) {}
VideoDecoder::~VideoDecoder() = default;

void VideoDecoder::LoadInBackground() {
  static std::once_flag once;
  // Later calls do nothing, whichever thread they come from.
  std::call_once(once, [] { LoadModuleInBackground(kVideoModule, kOpenEntry); });
}

Result<std::unique_ptr<VideoDecoder>> VideoDecoder::Open(const std::string& path) {
  auto entry = FindModuleEntry(kVideoModule, kOpenEntry);
  if (!entry) return Error{path + ": cannot play clips: " + entry.ErrorMessage()};
  const auto open = reinterpret_cast<OpenVideoFunction>(entry.Value());
  std::string error;
  // The unique_ptr takes ownership of the raw pointer at once; a null one means failure, with the
  // reason taken from error.
  std::unique_ptr<VideoDecoderBackend> backend(open(path.c_str(), &error));
  if (!backend) return Error{error};
  return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(backend)));
}

int VideoDecoder::Width() const { return backend_->Width(); }
int VideoDecoder::Height() const { return backend_->Height(); }
double VideoDecoder::FrameDuration() const { return backend_->FrameDuration(); }
double VideoDecoder::Duration() const { return backend_->Duration(); }
bool VideoDecoder::HasAudio() const { return backend_->HasAudio(); }
Result<bool> VideoDecoder::DecodeNextFrame(double* ptsSeconds) { return backend_->DecodeNextFrame(ptsSeconds); }
const std::vector<uint8_t>& VideoDecoder::Pixels() const { return backend_->Pixels(); }
// Trades buffers instead of copying the pixels: the caller gets the backend's frame, and Pixels()
// then holds whatever the caller passed in.
void VideoDecoder::SwapPixels(std::vector<uint8_t>& into) { backend_->Pixels().swap(into); }
Status VideoDecoder::Rewind() { return backend_->Rewind(); }
Result<std::vector<int16_t>> VideoDecoder::DecodeAudio(int frequency, int channels) const {
  return backend_->DecodeAudio(frequency, channels);
}

}  // namespace engine::video
