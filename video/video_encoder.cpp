#include "video/video_encoder.h"

#include <cerrno>
#include <string>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include "video/pixel_blocks.h"
#include "video/video_error.h"

namespace tarvolix {

namespace {

// Key frames every five seconds: a player can seek, and the file stays small.
constexpr int kKeyFrameFrames = 5 * VideoEncoder::kFramesPerSecond;
// One channel of game effects: AAC at 96 kbit/s and Opus at 64 kbit/s are both
// clean for it.
constexpr std::int64_t kAacBitRate = 96000;
constexpr std::int64_t kOpusBitRate = 64000;
// The most samples one call of AddSound converts at once.
constexpr int kLargestSoundChunk = 8192;

std::string ErrorText(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof text);
  return text;
}

[[noreturn]] void FailEncoding(const std::string& what, int error) {
  throw VideoError(VideoFailure::kEncoding, what + ": " + ErrorText(error));
}

// A failure of writing the file: no room left, or any other.
[[noreturn]] void FailWriting(int error) {
  if (error == AVERROR(ENOSPC) || error == AVERROR(EDQUOT)) {
    throw VideoError(VideoFailure::kDiskFull, "there is no room left on its disk");
  }
  throw VideoError(VideoFailure::kCannotWrite, "it cannot be written: " + ErrorText(error));
}

const AVCodec* Encoder(std::string_view name) {
  const AVCodec* codec = avcodec_find_encoder_by_name(std::string(name).c_str());
  if (codec == nullptr) {
    throw VideoError(VideoFailure::kEncoding, "this FFmpeg has no " + std::string(name) + " encoder");
  }
  return codec;
}

// The settings chosen for speed at the default scale: the field's flat blocks
// of colour compress well even without the costlier tools. Measured by
// scripts/bench on one core of a busy 2-core machine (a replay of 114 s of
// video, speed in CPU time): x264 ultrafast 7.9 times real time at 3.4 MB a
// minute, superfast 4.0 times at 2.8 MB, veryfast 2.9 times at 2.2 MB. Only
// ultrafast keeps clear of four times real time, and its file is well within
// 5 MB a minute. VP9's realtime deadline at cpu-used 8 makes 4.2 times real
// time at 6.9 MB a minute; cpu-used 9 took seven times as long (0.6 times
// real time), though at 1.5 MB a minute.
void ChooseVideoSettings(AVCodecContext& video, std::string_view codec) {
  if (codec == "libx264") {
    av_opt_set(video.priv_data, "preset", "ultrafast", 0);
    av_opt_set(video.priv_data, "crf", "20", 0);
  } else if (codec == "libvpx-vp9") {
    av_opt_set(video.priv_data, "deadline", "realtime", 0);
    av_opt_set(video.priv_data, "cpu-used", "8", 0);
    av_opt_set(video.priv_data, "row-mt", "1", 0);
    av_opt_set(video.priv_data, "crf", "30", 0);
    video.bit_rate = 0;
  }
}

}  // namespace

struct VideoEncoder::Streams {
  explicit Streams(YuvBlocks scaler) : blocks(std::move(scaler)) {}
  Streams(const Streams&) = delete;
  Streams& operator=(const Streams&) = delete;
  ~Streams() {
    av_packet_free(&packet);
    av_frame_free(&picture);
    av_frame_free(&sound_frame);
    if (fifo != nullptr) av_audio_fifo_free(fifo);
    av_freep(&converted);
    swr_free(&to_codec_samples);
    avcodec_free_context(&video);
    avcodec_free_context(&sound);
    if (format != nullptr && format->pb != nullptr) avio_closep(&format->pb);
    avformat_free_context(format);
  }

  void OpenVideo(const VideoFormat& chosen, int width, int height);
  void OpenSound(const VideoFormat& chosen);
  AVStream& AddStream(AVCodecContext& context);
  void Send(AVCodecContext& context, AVStream& stream, const AVFrame* frame);
  void EncodeSound(int count);

  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  AVStream* video_stream = nullptr;
  AVStream* sound_stream = nullptr;
  // The field into the picture's planes, as blocks.
  YuvBlocks blocks;
  SwrContext* to_codec_samples = nullptr;
  AVAudioFifo* fifo = nullptr;
  std::uint8_t* converted = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* sound_frame = nullptr;
  AVPacket* packet = nullptr;
  int sound_frame_size = 0;
  std::int64_t pictures = 0;
  std::int64_t samples = 0;
};

void VideoEncoder::Streams::OpenVideo(const VideoFormat& chosen, int width, int height) {
  const AVCodec* codec = Encoder(chosen.video_codec);
  video = avcodec_alloc_context3(codec);
  video->width = width;
  video->height = height;
  video->time_base = {1, kFramesPerSecond};
  video->framerate = {kFramesPerSecond, 1};
  video->pix_fmt = AV_PIX_FMT_YUV420P;
  video->gop_size = kKeyFrameFrames;
  // What the conversion below does: BT.601 colours in the limited range.
  video->colorspace = AVCOL_SPC_SMPTE170M;
  video->color_range = AVCOL_RANGE_MPEG;
  if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  ChooseVideoSettings(*video, chosen.video_codec);
  if (const int error = avcodec_open2(video, codec, nullptr); error < 0)
    FailEncoding("the video encoder refused", error);
  video_stream = &AddStream(*video);

  picture = av_frame_alloc();
  picture->format = AV_PIX_FMT_YUV420P;
  picture->width = width;
  picture->height = height;
  if (av_frame_get_buffer(picture, 0) < 0) {
    throw VideoError(VideoFailure::kEncoding, "the picture conversion could not be set up");
  }
}

void VideoEncoder::Streams::OpenSound(const VideoFormat& chosen) {
  const AVCodec* codec = Encoder(chosen.sound_codec);
  sound = avcodec_alloc_context3(codec);
  sound->sample_rate = kSampleRate;
  av_channel_layout_default(&sound->ch_layout, 1);
  sound->sample_fmt = codec->sample_fmts != nullptr ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
  sound->bit_rate = chosen.sound_codec == "aac" ? kAacBitRate : kOpusBitRate;
  sound->time_base = {1, kSampleRate};
  if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (const int error = avcodec_open2(sound, codec, nullptr); error < 0)
    FailEncoding("the sound encoder refused", error);
  sound_stream = &AddStream(*sound);

  sound_frame_size = sound->frame_size > 0 ? sound->frame_size : kSampleRate / kFramesPerSecond;
  AVChannelLayout& layout = sound->ch_layout;
  if (swr_alloc_set_opts2(&to_codec_samples, &layout, sound->sample_fmt, kSampleRate, &layout, AV_SAMPLE_FMT_S16,
                          kSampleRate, 0, nullptr) < 0 ||
      swr_init(to_codec_samples) < 0 ||
      av_samples_alloc(&converted, nullptr, 1, kLargestSoundChunk, sound->sample_fmt, 0) < 0 ||
      (fifo = av_audio_fifo_alloc(sound->sample_fmt, 1, kLargestSoundChunk + sound_frame_size)) == nullptr) {
    throw VideoError(VideoFailure::kEncoding, "the sound conversion could not be set up");
  }
  sound_frame = av_frame_alloc();
  sound_frame->format = sound->sample_fmt;
  sound_frame->sample_rate = kSampleRate;
  sound_frame->nb_samples = sound_frame_size;
  av_channel_layout_copy(&sound_frame->ch_layout, &layout);
  if (av_frame_get_buffer(sound_frame, 0) < 0) {
    throw VideoError(VideoFailure::kEncoding, "the sound conversion could not be set up");
  }
}

AVStream& VideoEncoder::Streams::AddStream(AVCodecContext& context) {
  AVStream* stream = avformat_new_stream(format, nullptr);
  if (stream == nullptr) throw VideoError(VideoFailure::kEncoding, "the file's streams could not be set up");
  avcodec_parameters_from_context(stream->codecpar, &context);
  stream->time_base = context.time_base;
  return *stream;
}

void VideoEncoder::Streams::Send(AVCodecContext& context, AVStream& stream, const AVFrame* frame) {
  if (const int error = avcodec_send_frame(&context, frame); error < 0) FailEncoding("encoding failed", error);
  for (;;) {
    const int received = avcodec_receive_packet(&context, packet);
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
    if (received < 0) FailEncoding("encoding failed", received);
    // Every picture lasts one frame; a last picture without a duration would
    // fall outside the file's edit list, and players would not show it.
    if (context.codec_type == AVMEDIA_TYPE_VIDEO && packet->duration == 0) packet->duration = 1;
    av_packet_rescale_ts(packet, context.time_base, stream.time_base);
    packet->stream_index = stream.index;
    if (const int error = av_interleaved_write_frame(format, packet); error < 0) FailWriting(error);
  }
}

void VideoEncoder::Streams::EncodeSound(int count) {
  if (av_frame_make_writable(sound_frame) < 0) throw VideoError(VideoFailure::kEncoding, "out of memory");
  sound_frame->nb_samples = count;
  av_audio_fifo_read(fifo, reinterpret_cast<void**>(sound_frame->data), count);
  sound_frame->pts = samples;
  samples += count;
  Send(*sound, *sound_stream, sound_frame);
}

VideoEncoder::VideoEncoder(const std::filesystem::path& file, const VideoFormat& format, int field_width,
                           int field_height, int scale, PhaseClock* clock)
    : streams_(std::make_unique<Streams>(YuvBlocks(field_width, field_height, scale))), clock_(clock) {
  // What goes wrong is told by the VideoError thrown; the encoders' own
  // notes would only crowd the standard error.
  av_log_set_level(AV_LOG_ERROR);
  Streams& s = *streams_;
  if (const int error =
          avformat_alloc_output_context2(&s.format, nullptr, std::string(format.container).c_str(), file.c_str());
      error < 0) {
    FailEncoding("the container could not be set up", error);
  }
  s.packet = av_packet_alloc();
  s.OpenVideo(format, s.blocks.Width(), s.blocks.Height());
  s.OpenSound(format);
  if (const int error = avio_open(&s.format->pb, file.c_str(), AVIO_FLAG_WRITE); error < 0) FailWriting(error);
  AVDictionary* options = nullptr;
  // The index at the start: a player can start before the whole file has come.
  if (format.container == "mp4") av_dict_set(&options, "movflags", "+faststart", 0);
  const int error = avformat_write_header(s.format, &options);
  av_dict_free(&options);
  if (error < 0) FailWriting(error);
  Mark(ExportPhase::kEncoding);
}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::AddPicture(std::span<const std::uint32_t> field) {
  Streams& s = *streams_;
  if (av_frame_make_writable(s.picture) < 0) throw VideoError(VideoFailure::kEncoding, "out of memory");
  const AVFrame& p = *s.picture;
  s.blocks.Convert(field, {p.data[0], p.data[1], p.data[2], p.linesize[0], p.linesize[1], p.linesize[2]});
  Mark(ExportPhase::kBlocks);
  s.picture->pts = s.pictures++;
  s.Send(*s.video, *s.video_stream, s.picture);
  Mark(ExportPhase::kEncoding);
}

void VideoEncoder::AddSound(std::span<const std::int16_t> samples) {
  Streams& s = *streams_;
  while (!samples.empty()) {
    const auto count = static_cast<int>(std::min<std::size_t>(samples.size(), kLargestSoundChunk));
    const std::uint8_t* in[1] = {reinterpret_cast<const std::uint8_t*>(samples.data())};
    const int made = swr_convert(s.to_codec_samples, &s.converted, kLargestSoundChunk, in, count);
    if (made < 0) FailEncoding("the sound could not be converted", made);
    av_audio_fifo_write(s.fifo, reinterpret_cast<void**>(&s.converted), made);
    while (av_audio_fifo_size(s.fifo) >= s.sound_frame_size) s.EncodeSound(s.sound_frame_size);
    samples = samples.subspan(static_cast<std::size_t>(count));
  }
  Mark(ExportPhase::kEncoding);
}

void VideoEncoder::Finish() {
  Streams& s = *streams_;
  // The last samples, fewer than a whole frame where the encoder takes that,
  // else padded with silence.
  if (const int left = av_audio_fifo_size(s.fifo); left > 0) {
    const bool takes_fewer =
        (s.sound->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE)) != 0;
    if (takes_fewer) {
      s.EncodeSound(left);
    } else {
      if (av_frame_make_writable(s.sound_frame) < 0) throw VideoError(VideoFailure::kEncoding, "out of memory");
      av_samples_set_silence(s.sound_frame->data, left, s.sound_frame_size - left, 1, s.sound->sample_fmt);
      av_audio_fifo_read(s.fifo, reinterpret_cast<void**>(s.sound_frame->data), left);
      s.sound_frame->nb_samples = s.sound_frame_size;
      s.sound_frame->pts = s.samples;
      s.samples += s.sound_frame_size;
      s.Send(*s.sound, *s.sound_stream, s.sound_frame);
    }
  }
  s.Send(*s.video, *s.video_stream, nullptr);
  s.Send(*s.sound, *s.sound_stream, nullptr);
  if (const int error = av_write_trailer(s.format); error < 0) FailWriting(error);
  if (const int error = avio_closep(&s.format->pb); error < 0) FailWriting(error);
  Mark(ExportPhase::kEncoding);
}

}  // namespace tarvolix
