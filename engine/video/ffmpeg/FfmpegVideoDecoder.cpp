// The video module: VideoDecoderBackend over FFmpeg (libavformat, libavcodec, libswscale,
// libswresample). Built as a loadable module so FFmpeg's libraries load on the first clip.
#include <memory>
#include <mutex>

#include "engine/video/VideoDecoderBackend.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine::video {
namespace {

// av_strerror writes a generic text even for a code it does not know, so the result is usable in a
// message either way.
std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The FFmpeg functions take the address of a pointer in order to null it; here that is the
// deleter's own copy, which is enough because unique_ptr forgets the pointer itself.
struct FormatCloser {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsCloser {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct SwrCloser {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;

Result<FormatPtr> OpenFormat(const std::string& path) {
  // FFmpeg's own log would repeat on standard error what the errors below already say.
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
  // Stays a plain pointer until the open succeeds: on failure avformat_open_input frees the
  // context itself, and an owner would have nothing to close.
  AVFormatContext* raw = nullptr;
  if (int rc = avformat_open_input(&raw, path.c_str(), nullptr, nullptr); rc < 0) {
    return Error{path + ": cannot open the clip: " + AvError(rc)};
  }
  FormatPtr format(raw);
  // Some containers do not give all stream parameters in their header, so this reads some packets
  // to find them. Those packets are kept and still come out of av_read_frame later.
  if (int rc = avformat_find_stream_info(format.get(), nullptr); rc < 0) {
    return Error{path + ": cannot read the clip's streams: " + AvError(rc)};
  }
  return format;
}

// Serves the video stream and the audio stream alike. The stream's parameters must be copied into
// the context before avcodec_open2, as decoders read their size, sample format and extra data from
// there.
Result<CodecPtr> OpenCodec(const std::string& path, AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return Error{path + ": no decoder for " + avcodec_get_name(stream->codecpar->codec_id)};
  CodecPtr context(avcodec_alloc_context3(codec));
  if (!context) return Error{path + ": out of memory for the decoder"};
  if (int rc = avcodec_parameters_to_context(context.get(), stream->codecpar); rc < 0) {
    return Error{path + ": bad stream parameters: " + AvError(rc)};
  }
  if (int rc = avcodec_open2(context.get(), codec, nullptr); rc < 0) {
    return Error{path + ": cannot start the " + codec->name + " decoder: " + AvError(rc)};
  }
  return context;
}

// Everything one open clip needs. Members are destroyed in reverse order, so the codec goes before
// the format it was set up from. The frame and packet allocations may yield null, which Open
// checks before anything uses them.
struct State {
  std::string path;
  FormatPtr format;
  CodecPtr codec;
  int stream = -1;
  bool hasAudio = false;
  FramePtr frame{av_frame_alloc()};
  PacketPtr packet{av_packet_alloc()};
  std::unique_ptr<SwsContext, SwsCloser> scaler;
  std::vector<uint8_t> pixels;
  bool drained = false;  // end of file sent to the decoder
  // Seconds per timestamp tick of the video stream: with a time base of 1/15360, a timestamp of
  // 512 means 0.0333 s.
  double timeBase = 0;
  double frameDuration = 1.0 / 30;
};

class FfmpegVideoDecoder final : public VideoDecoderBackend {
 public:
  explicit FfmpegVideoDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
  static Result<std::unique_ptr<FfmpegVideoDecoder>> Open(const std::string& path);

  int Width() const override { return state_->codec->width; }
  int Height() const override { return state_->codec->height; }
  double FrameDuration() const override { return state_->frameDuration; }
  double Duration() const override;
  bool HasAudio() const override { return state_->hasAudio; }
  Result<bool> DecodeNextFrame(double* ptsSeconds) override;
  std::vector<uint8_t>& Pixels() override { return state_->pixels; }
  Status Rewind() override;
  Result<std::vector<int16_t>> DecodeAudio(int frequency, int channels) const override;

 private:
  std::unique_ptr<State> state_;
};

// Fills a State step by step; an early return frees whatever was opened so far through its owners.
// The accessors use codec and stream without checks, so an object may only be made once both are
// set.
Result<std::unique_ptr<FfmpegVideoDecoder>> FfmpegVideoDecoder::Open(const std::string& path) {
  auto state = std::make_unique<State>();
  state->path = path;
  auto format = OpenFormat(path);
  if (!format) return Error{format.ErrorMessage()};
  state->format = std::move(format).Value();
  state->stream = av_find_best_stream(state->format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (state->stream < 0) return Error{path + ": the clip has no video stream"};
  state->hasAudio = av_find_best_stream(state->format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
  AVStream* stream = state->format->streams[state->stream];
  auto codec = OpenCodec(path, stream);
  if (!codec) return Error{codec.ErrorMessage()};
  state->codec = std::move(codec).Value();
  if (state->codec->width <= 0 || state->codec->height <= 0) return Error{path + ": the video has no size"};
  if (!state->frame || !state->packet) return Error{path + ": out of memory for the decoder"};
  state->timeBase = av_q2d(stream->time_base);
  const AVRational rate = av_guess_frame_rate(state->format.get(), stream, nullptr);
  // The rate is inverted to get a duration: 30000/1001 pictures a second gives 0.03337 s. An
  // unknown rate has a zero in it and leaves the default.
  if (rate.num > 0 && rate.den > 0) state->frameDuration = av_q2d(av_inv_q(rate));
  // The cast comes first so the product is computed in size_t, not int. A 720x1280 picture takes
  // 3686400 bytes.
  state->pixels.assign(static_cast<size_t>(state->codec->width) * state->codec->height * 4, 0);
  return std::make_unique<FfmpegVideoDecoder>(std::move(state));
}

// The video stream's own length is preferred, since the container's may cover a longer sound
// track. The two use different units: the container counts microseconds, so 2500000 is 2.5 s.
double FfmpegVideoDecoder::Duration() const {
  const AVStream* stream = state_->format->streams[state_->stream];
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) return stream->duration * state_->timeBase;
  if (state_->format->duration > 0) return static_cast<double>(state_->format->duration) / AV_TIME_BASE;
  return 0;
}

// Asks the decoder for a picture first and feeds it a packet only when it wants more, because one
// packet may yield no picture yet or several. The loop ends with a picture in s.frame, the end of
// the stream or an error.
Result<bool> FfmpegVideoDecoder::DecodeNextFrame(double* ptsSeconds) {
  State& s = *state_;
  while (true) {
    const int received = avcodec_receive_frame(s.codec.get(), s.frame.get());
    if (received == 0) break;
    if (received == AVERROR_EOF) return false;
    if (received != AVERROR(EAGAIN)) return Error{s.path + ": cannot decode a frame: " + AvError(received)};
    if (s.drained) return false;
    // The decoder wants input: the next packet of our stream, or the end of the file.
    int read = 0;
    // The demuxer returns packets of all streams in file order, so those of the sound are dropped
    // here. Each packet holds a reference to its data and must be unreferenced before the next
    // read.
    while ((read = av_read_frame(s.format.get(), s.packet.get())) >= 0 && s.packet->stream_index != s.stream) {
      av_packet_unref(s.packet.get());
    }
    int sent = 0;
    if (read < 0) {
      s.drained = true;
      // A null packet tells the decoder that no input follows. It then gives out the pictures it
      // was holding back for reordering, and only after them reports the end.
      sent = avcodec_send_packet(s.codec.get(), nullptr);
    } else {
      sent = avcodec_send_packet(s.codec.get(), s.packet.get());
      av_packet_unref(s.packet.get());
    }
    if (sent < 0 && sent != AVERROR_EOF) return Error{s.path + ": cannot decode a packet: " + AvError(sent)};
  }

  AVFrame* frame = s.frame.get();
  // sws_getCachedContext takes over the old context and returns either the same one or a new one
  // if the frame's size or format differs. Hence release() before the call: with get(), reset
  // could free a context that was already freed.
  s.scaler.reset(sws_getCachedContext(s.scaler.release(), frame->width, frame->height,
                                      static_cast<AVPixelFormat>(frame->format), Width(), Height(), AV_PIX_FMT_RGBA,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!s.scaler) return Error{s.path + ": cannot convert the frame to RGBA"};
  s.pixels.resize(static_cast<size_t>(Width()) * Height() * 4);  // a buffer swapped back may be empty
  uint8_t* planes[4] = {s.pixels.data(), nullptr, nullptr, nullptr};
  // RGBA is packed into a single plane, so only the first stride counts: 720 pixels make rows of
  // 2880 bytes with no padding.
  int strides[4] = {Width() * 4, 0, 0, 0};
  sws_scale(s.scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
  const int64_t pts = frame->best_effort_timestamp;
  const AVStream* stream = s.format->streams[s.stream];
  // Streams need not start at 0, so the start is subtracted: with a time base of 1/90000, a start
  // of 9000 and a timestamp of 12000, the picture is due at 0.0333 s.
  const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  if (ptsSeconds) *ptsSeconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts - start) * s.timeBase;
  av_frame_unref(frame);
  return true;
}

// Seeking moves only the file position. The decoder must also be flushed, or it would go on
// reporting the end of the stream after a complete run, and drained must be cleared so that
// DecodeNextFrame reads packets again.
Status FfmpegVideoDecoder::Rewind() {
  State& s = *state_;
  if (int rc = av_seek_frame(s.format.get(), s.stream, 0, AVSEEK_FLAG_BACKWARD); rc < 0) {
    return Error{s.path + ": cannot go back to the start: " + AvError(rc)};
  }
  avcodec_flush_buffers(s.codec.get());
  s.drained = false;
  return {};
}

Result<std::vector<int16_t>> FfmpegVideoDecoder::DecodeAudio(int frequency, int channels) const {
  std::vector<int16_t> pcm;
  if (!state_->hasAudio) return pcm;
  if (frequency <= 0 || channels <= 0) return Error{state_->path + ": no output format for the clip's audio"};
  const std::string& path = state_->path;
  // A second reader of the same file, so the video's read position is left alone.
  auto format = OpenFormat(path);
  if (!format) return Error{format.ErrorMessage()};
  const int index = av_find_best_stream(format.Value().get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (index < 0) return pcm;
  auto codec = OpenCodec(path, format.Value()->streams[index]);
  if (!codec) return Error{codec.ErrorMessage()};
  AVCodecContext* decoder = codec.Value().get();

  AVChannelLayout outLayout;
  av_channel_layout_default(&outLayout, channels);
  SwrContext* rawResampler = nullptr;
  // The resampler keeps its own copy of the output layout, so outLayout is released on both paths
  // right after this call.
  if (int rc = swr_alloc_set_opts2(&rawResampler, &outLayout, AV_SAMPLE_FMT_S16, frequency, &decoder->ch_layout,
                                   decoder->sample_fmt, decoder->sample_rate, 0, nullptr);
      rc < 0) {
    av_channel_layout_uninit(&outLayout);
    return Error{path + ": cannot set up the audio conversion: " + AvError(rc)};
  }
  av_channel_layout_uninit(&outLayout);
  std::unique_ptr<SwrContext, SwrCloser> resampler(rawResampler);
  if (int rc = swr_init(resampler.get()); rc < 0) return Error{path + ": cannot start the audio conversion: " + AvError(rc)};

  FramePtr frame(av_frame_alloc());
  PacketPtr packet(av_packet_alloc());
  if (!frame || !packet) return Error{path + ": out of memory for the audio decoder"};
  // Appends one frame's sound to pcm: grows it by the most the resampler may return, converts,
  // then trims to what came. With 2048 values used, a capacity of 1100 and 2 channels it grows to
  // 4248, and 1024 samples made leave 4096. The output pointer is taken after the resize, which
  // may move the buffer.
  auto convert = [&](const AVFrame* input) -> Status {
    const int inSamples = input ? input->nb_samples : 0;
    const int capacity = swr_get_out_samples(resampler.get(), inSamples);
    if (capacity <= 0) return {};
    const size_t used = pcm.size();
    pcm.resize(used + static_cast<size_t>(capacity) * channels);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(pcm.data() + used)};
    const int made = swr_convert(resampler.get(), out, capacity,
                                 input ? const_cast<const uint8_t**>(input->extended_data) : nullptr, inSamples);
    if (made < 0) return Error{path + ": audio conversion failed: " + AvError(made)};
    pcm.resize(used + static_cast<size_t>(made) * channels);
    return {};
  };
  // Takes every frame the decoder has ready. Wanting more input and the end of the stream are both
  // normal ways to stop; other codes are errors.
  auto drain = [&]() -> Status {
    int rc = 0;
    while ((rc = avcodec_receive_frame(decoder, frame.get())) == 0) {
      Status converted = convert(frame.get());
      av_frame_unref(frame.get());
      if (!converted) return converted;
    }
    if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF) return Error{path + ": cannot decode the audio: " + AvError(rc)};
    return {};
  };
  while (av_read_frame(format.Value().get(), packet.get()) >= 0) {
    if (packet->stream_index == index) {
      const int sent = avcodec_send_packet(decoder, packet.get());
      av_packet_unref(packet.get());
      if (sent < 0 && sent != AVERROR(EAGAIN)) return Error{path + ": bad audio packet: " + AvError(sent)};
      // Emptying the decoder after each packet leaves it room to accept the next.
      if (Status ok = drain(); !ok) return Error{ok.ErrorMessage()};
    } else {
      av_packet_unref(packet.get());
    }
  }
  // The order matters at the end: the decoder gives up its last frames first, they pass through
  // the resampler, and only then is the resampler flushed with a null input.
  avcodec_send_packet(decoder, nullptr);
  if (Status ok = drain(); !ok) return Error{ok.ErrorMessage()};
  if (Status ok = convert(nullptr); !ok) return Error{ok.ErrorMessage()};  // what the resampler still holds
  return pcm;
}

}  // namespace
}  // namespace engine::video

// C linkage keeps the name unmangled and the visibility attribute exports it, so the loader can
// find it by kOpenEntry. The caller owns the returned object and must pass a non-null error.
extern "C" __attribute__((visibility("default"))) engine::video::VideoDecoderBackend* velm_open_video(
    const char* path, std::string* error) {
  auto opened = engine::video::FfmpegVideoDecoder::Open(path);
  if (!opened) {
    *error = opened.ErrorMessage();
    return nullptr;
  }
  return std::move(opened).Value().release();
}
