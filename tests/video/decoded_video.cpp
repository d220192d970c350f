/*
 * Decodes an exported video again with FFmpeg so the tests can check it. The first video stream
 * and the first audio stream each get a decoder, every packet is sent to its stream's decoder, and
 * the decoded frames are drained into a DecodedVideo. Only the requested pictures are converted to
 * RGB32, and only the first channel of sound is kept, as floats. Decoders owns all the FFmpeg
 * objects and frees them on every return. Psnr then compares kept pictures with expected ones.
 */
#include "tests/video/decoded_video.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/samplefmt.h>
#include <libswscale/swscale.h>
}

namespace tarvolix::testing {

namespace {

// Owns every FFmpeg object of one decode and frees them on every way out of DecodeVideo, the early
// failures included.
struct Decoders {
  ~Decoders() {
    avcodec_free_context(&video);
    avcodec_free_context(&sound);
    avformat_close_input(&format);
    av_frame_free(&frame);
    av_packet_free(&packet);
    sws_freeContext(to_rgb);
  }
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  // -1 matches no packet's stream index.
  int video_index = -1;
  int sound_index = -1;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  SwsContext* to_rgb = nullptr;
};

// Returns an opened decoder for the stream, or null when no decoder exists or it fails to open.
AVCodecContext* OpenDecoder(AVStream& stream) {
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  if (codec == nullptr) return nullptr;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(context, stream.codecpar);
  // Lets the decoder read the packets' timestamps in the stream's own units.
  context->pkt_timebase = stream.time_base;
  if (avcodec_open2(context, codec, nullptr) < 0) avcodec_free_context(&context);
  return context;
}

// Counts every picture in the order the decoder returns them, and converts only those whose index
// is in keep.
void TakePicture(Decoders& d, DecodedVideo& out, const std::set<std::int64_t>& keep) {
  const std::int64_t index = out.pictures++;
  if (!keep.contains(index)) return;
  AVFrame& f = *d.frame;
  // The cached context is reused while the size and format stay the same. Point sampling at the
  // same size changes only the pixel format.
  d.to_rgb = sws_getCachedContext(d.to_rgb, f.width, f.height, static_cast<AVPixelFormat>(f.format), f.width, f.height,
                                  AV_PIX_FMT_RGB32, SWS_POINT, nullptr, nullptr, nullptr);
  // The conversion may write a little past a line's end: a spare line beneath.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(f.width) * (f.height + 1));
  std::uint8_t* rows[1] = {reinterpret_cast<std::uint8_t*>(pixels.data())};
  // One packed plane of four bytes a pixel; RGB32 is native-endian 0xAARRGGBB, so each uint32_t
  // reads as that value.
  const int stride[1] = {f.width * 4};
  sws_scale(d.to_rgb, f.data, f.linesize, 0, f.height, rows, stride);
  // Drops the spare line, leaving exactly width times height pixels.
  pixels.resize(static_cast<std::size_t>(f.width) * f.height);
  out.kept[index] = std::move(pixels);
}

// Keeps only the first channel: in planar formats plane 0 is that channel, and in packed ones it
// is every nb_channels-th value. Int16 is scaled into -1 to 1; for example, -32768 becomes -1.
void TakeSamples(const AVFrame& f, DecodedVideo& out) {
  const auto format = static_cast<AVSampleFormat>(f.format);
  for (int i = 0; i < f.nb_samples; ++i) {
    float sample = 0;
    switch (format) {
      case AV_SAMPLE_FMT_FLTP:
      case AV_SAMPLE_FMT_FLT:
        sample =
            reinterpret_cast<const float*>(f.data[0])[i * (format == AV_SAMPLE_FMT_FLT ? f.ch_layout.nb_channels : 1)];
        break;
      case AV_SAMPLE_FMT_S16P:
      case AV_SAMPLE_FMT_S16:
        sample = reinterpret_cast<const std::int16_t*>(
                     f.data[0])[i * (format == AV_SAMPLE_FMT_S16 ? f.ch_layout.nb_channels : 1)] /
                 32768.0F;
        break;
      // Any other format fails the test and keeps none of this frame's samples.
      default: ADD_FAILURE() << "sample format " << av_get_sample_fmt_name(format) << " not read by the test"; return;
    }
    out.samples.push_back(sample);
  }
}

// Receives every frame the decoder has ready, until it needs more input or has ended. Each frame
// is unreffed so d.frame can be reused.
void Drain(Decoders& d, AVCodecContext& context, DecodedVideo& out, const std::set<std::int64_t>& keep) {
  while (avcodec_receive_frame(&context, d.frame) >= 0) {
    // Frames are told apart by the decoder they came from.
    if (&context == d.video) {
      TakePicture(d, out, keep);
    } else {
      TakeSamples(*d.frame, out);
    }
    av_frame_unref(d.frame);
  }
}

}  // namespace

DecodedVideo DecodeVideo(const std::filesystem::path& file, const std::set<std::int64_t>& keep) {
  DecodedVideo out;
  Decoders d;
  if (avformat_open_input(&d.format, file.c_str(), nullptr, nullptr) < 0 ||
      avformat_find_stream_info(d.format, nullptr) < 0) {
    ADD_FAILURE() << file << " cannot be opened as a video";
    return out;
  }
  for (unsigned i = 0; i < d.format->nb_streams; ++i) {
    AVStream& stream = *d.format->streams[i];
    // Only the first video stream and the first audio stream are taken; later ones are ignored.
    if (stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO && d.video == nullptr) {
      d.video = OpenDecoder(stream);
      d.video_index = static_cast<int>(i);
      out.video_codec = avcodec_get_name(stream.codecpar->codec_id);
      out.width = stream.codecpar->width;
      out.height = stream.codecpar->height;
    } else if (stream.codecpar->codec_type == AVMEDIA_TYPE_AUDIO && d.sound == nullptr) {
      d.sound = OpenDecoder(stream);
      d.sound_index = static_cast<int>(i);
      out.sound_codec = avcodec_get_name(stream.codecpar->codec_id);
      out.sample_rate = stream.codecpar->sample_rate;
    }
  }
  // A missing stream and a decoder that failed to open both end the decode here.
  if (d.video == nullptr || d.sound == nullptr) {
    ADD_FAILURE() << file << " lacks a decodable video or sound stream";
    return out;
  }
  while (av_read_frame(d.format, d.packet) >= 0) {
    // Packets of any other stream get no decoder and are only freed.
    AVCodecContext* context = d.packet->stream_index == d.video_index   ? d.video
                              : d.packet->stream_index == d.sound_index ? d.sound
                                                                        : nullptr;
    // A rejected packet is skipped. Frames are drained after each send so the decoder's output
    // does not back up.
    if (context != nullptr && avcodec_send_packet(context, d.packet) >= 0) Drain(d, *context, out, keep);
    av_packet_unref(d.packet);
  }
  // A null packet puts each decoder into draining mode, so frames it still holds, such as delayed
  // or reordered ones, come out too.
  for (AVCodecContext* context : {d.video, d.sound}) {
    avcodec_send_packet(context, nullptr);
    Drain(d, *context, out, keep);
  }
  return out;
}

double Psnr(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  // Pictures of different sizes, or empty ones, give 0 rather than a ratio.
  if (a.size() != b.size() || a.empty()) return 0;
  double squares = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Shifts of 0, 8 and 16 pick blue, green and red from 0xAARRGGBB; alpha is left out.
    for (int shift : {0, 8, 16}) {
      const int difference = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
      squares += difference * difference;
    }
  }
  // Identical pictures would divide by zero below.
  if (squares == 0) return std::numeric_limits<double>::infinity();
  const double mean = squares / (3.0 * static_cast<double>(a.size()));
  // For example, a mean squared error of 6.5 gives 10·log10(65025/6.5), about 40 dB.
  return 10 * std::log10(255.0 * 255.0 / mean);
}

}  // namespace tarvolix::testing
