// The movie writer: pictures converted from BGRA to YUV 4:2:0 and encoded at a fixed high
// quality (flat colours come back within a few levels), a sine tone encoded beside them, and the
// packets interleaved by time into the container.
#include "platform/movie_writer.h"

#include <cmath>

#include "platform/ffmpeg_library.h"

namespace vesk {
namespace {

// Also the sound's time base, so sound time stamps count samples.
constexpr int kSoundRate = 44100;

// Owns every FFmpeg object of one write; the file is closed through avio_closep only if it was
// opened.
struct Writer {
  AVFormatContext* format = nullptr;
  AVCodecContext* picture = nullptr;
  AVCodecContext* sound = nullptr;
  AVStream* pictureStream = nullptr;
  AVStream* soundStream = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  int64_t soundSamples = 0;

  ~Writer() {
    Ffmpeg().sws_freeContext(scaler);
    Ffmpeg().av_frame_free(&frame);
    Ffmpeg().av_packet_free(&packet);
    Ffmpeg().avcodec_free_context(&picture);
    Ffmpeg().avcodec_free_context(&sound);
    if (format && format->pb) Ffmpeg().avio_closep(&format->pb);
    Ffmpeg().avformat_free_context(format);
  }
};

// Finds the encoder by name, adds a stream to the container, and allocates a context; `error` is
// set when any step fails. The stream belongs to `format`.
AVCodecContext* AddStream(Writer& w, const char* codecName, AVStream*& stream, std::string& error) {
  const AVCodec* codec = Ffmpeg().avcodec_find_encoder_by_name(codecName);
  stream = codec ? Ffmpeg().avformat_new_stream(w.format, nullptr) : nullptr;
  AVCodecContext* ctx = stream ? Ffmpeg().avcodec_alloc_context3(codec) : nullptr;
  if (!ctx) error = std::string("no ") + codecName + " encoder in this FFmpeg";
  return ctx;
}

bool OpenStream(Writer& w, AVCodecContext* ctx, AVStream* stream, std::string& error) {
  // A container that wants global headers needs the codec to put them in the context, not in the
  // stream.
  if (w.format->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (Ffmpeg().avcodec_open2(ctx, ctx->codec, nullptr) < 0 ||
      Ffmpeg().avcodec_parameters_from_context(stream->codecpar, ctx) < 0) {
    error = std::string("cannot start the ") + ctx->codec->name + " encoder";
    return false;
  }
  // The muxer may change this time base in avformat_write_header; Encode rescales each packet to
  // the stream's time base when it writes it.
  stream->time_base = ctx->time_base;
  return true;
}

bool AddPicture(Writer& w, const MovieRecipe& r, bool theora, std::string& error) {
  AVCodecContext* c = w.picture =
      AddStream(w, theora ? "libtheora" : "mpeg1video", w.pictureStream, error);
  if (!c) return false;
  c->width = r.width;
  c->height = r.height;
  // Time base 1/fps, so a picture's pts is its index.
  c->time_base = AVRational{1, r.framesPerSecond};
  c->framerate = AVRational{r.framesPerSecond, 1};
  c->pix_fmt = AV_PIX_FMT_YUV420P;
  // At most 12 pictures between key pictures.
  c->gop_size = 12;
  // A fixed quantiser rather than a bit rate: the value times FF_QP2LAMBDA, 2 for MPEG-1 and 10
  // for Theora.
  c->flags |= AV_CODEC_FLAG_QSCALE;
  c->global_quality = FF_QP2LAMBDA * (theora ? 10 : 2);
  return OpenStream(w, c, w.pictureStream, error);
}

bool AddSound(Writer& w, bool theora, std::string& error) {
  AVCodecContext* c = w.sound = AddStream(w, theora ? "libvorbis" : "mp2", w.soundStream, error);
  if (!c) return false;
  // libvorbis takes planar float samples, and mp2 takes interleaved 16-bit samples.
  c->sample_fmt = theora ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_S16;
  c->sample_rate = kSoundRate;
  c->bit_rate = 192000;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  Ffmpeg().av_channel_layout_copy(&c->ch_layout, &stereo);
  c->time_base = AVRational{1, kSoundRate};
  return OpenStream(w, c, w.soundStream, error);
}

// Sends one frame (nullptr: the end) and writes every packet the encoder gives back.
bool Encode(Writer& w, AVCodecContext* ctx, AVStream* stream, const AVFrame* in) {
  if (Ffmpeg().avcodec_send_frame(ctx, in) < 0) return false;
  for (;;) {
    const int rc = Ffmpeg().avcodec_receive_packet(ctx, w.packet);
    // EAGAIN means the encoder wants another frame; EOF comes after a flush with `in` null.
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) return false;
    Ffmpeg().av_packet_rescale_ts(w.packet, ctx->time_base, stream->time_base);
    w.packet->stream_index = stream->index;
    if (Ffmpeg().av_interleaved_write_frame(w.format, w.packet) < 0) return false;
  }
}

bool NewFrameBuffer(Writer& w) {
  return Ffmpeg().av_frame_get_buffer(w.frame, 0) >= 0;
}

bool WritePicture(Writer& w, const MovieRecipe& r, int index) {
  std::vector<uint8_t> bgra(size_t(r.width) * size_t(r.height) * 4, 0);
  if (r.drawFrame) r.drawFrame(index, bgra);
  // Unref before reuse: the encoder may still hold the old buffers, so NewFrameBuffer allocates
  // fresh ones.
  Ffmpeg().av_frame_unref(w.frame);
  w.frame->format = AV_PIX_FMT_YUV420P;
  w.frame->width = r.width;
  w.frame->height = r.height;
  if (!NewFrameBuffer(w)) return false;
  const uint8_t* src[1] = {bgra.data()};
  const int stride[1] = {r.width * 4};
  Ffmpeg().sws_scale(w.scaler, src, stride, 0, r.height, w.frame->data, w.frame->linesize);
  w.frame->pts = index;
  return Encode(w, w.picture, w.pictureStream, w.frame);
}

bool WriteSoundBlock(Writer& w, const MovieRecipe& r, int64_t totalSamples) {
  // Real samples in this block: with mp2's 1152-sample frames and 44100 samples in all, the 39th
  // block has 44100 - 38 x 1152 = 324 real samples, and the rest are silence.
  const int n = int(std::min<int64_t>(w.sound->frame_size, totalSamples - w.soundSamples));
  Ffmpeg().av_frame_unref(w.frame);
  w.frame->format = w.sound->sample_fmt;
  // Every block is a full frame_size long; only the last block is padded.
  w.frame->nb_samples = w.sound->frame_size;
  w.frame->sample_rate = kSoundRate;
  Ffmpeg().av_channel_layout_copy(&w.frame->ch_layout, &w.sound->ch_layout);
  if (!NewFrameBuffer(w)) return false;
  for (int i = 0; i < w.sound->frame_size; ++i) {
    // The phase comes from the absolute sample index, so the tone continues smoothly across
    // blocks.
    const double t = double(w.soundSamples + i) / kSoundRate;
    const double v = i < n ? r.toneAmplitude * std::sin(2.0 * M_PI * r.toneHz * t) : 0.0;
    if (w.sound->sample_fmt == AV_SAMPLE_FMT_S16) {
      auto* s = reinterpret_cast<int16_t*>(w.frame->data[0]);
      // Interleaved: the same value goes to left and right; the amplitude is in 16-bit units, and
      // the float path divides it by 32768.
      s[2 * i] = s[2 * i + 1] = int16_t(std::lround(v));
    } else {
      reinterpret_cast<float*>(w.frame->data[0])[i] = float(v / 32768.0);
      reinterpret_cast<float*>(w.frame->data[1])[i] = float(v / 32768.0);
    }
  }
  w.frame->pts = w.soundSamples;
  // Advances by the real samples only, so the total ends exactly at totalSamples.
  w.soundSamples += n;
  return Encode(w, w.sound, w.soundStream, w.frame);
}

// Pictures and sound in time order, so the muxer never has to hold much back.
bool WriteContent(Writer& w, const MovieRecipe& r) {
  // For example, 50 pictures at 25 a second give 88200 samples.
  const int64_t totalSamples = int64_t(r.frameCount) * kSoundRate / r.framesPerSecond;
  int index = 0;
  while (index < r.frameCount || (w.sound && w.soundSamples < totalSamples)) {
    // Compares sound time with picture time by cross-multiplying: at 25 pictures a second, sound
    // is written before picture 1 while soundSamples x 25 < 44100, that is below 1764 samples.
    const bool soundFirst =
        w.sound && w.soundSamples < totalSamples &&
        (index >= r.frameCount || w.soundSamples * r.framesPerSecond < int64_t(index) * kSoundRate);
    if (!(soundFirst ? WriteSoundBlock(w, r, totalSamples) : WritePicture(w, r, index++))) {
      return false;
    }
  }
  // Flushes both encoders so they write the packets they still hold.
  return Encode(w, w.picture, w.pictureStream, nullptr) &&
         (!w.sound || Encode(w, w.sound, w.soundStream, nullptr));
}

}  // namespace

bool WriteMovie(const std::filesystem::path& file, const MovieRecipe& recipe, std::string& error) {
  const bool theora = file.extension() == ".ogv";
  if (!LoadFfmpeg(error)) return false;
  Ffmpeg().av_log_set_level(AV_LOG_QUIET);  // failures are returned in `error`
  Writer w;
  // Even sizes because 4:2:0 stores colour at half the width and half the height.
  if (recipe.width <= 0 || recipe.height <= 0 || recipe.width % 2 || recipe.height % 2 ||
      recipe.framesPerSecond <= 0 || recipe.frameCount <= 0) {
    error = "a movie needs an even, positive picture size and at least one frame";
    return false;
  }
  if (Ffmpeg().avformat_alloc_output_context2(&w.format, nullptr, theora ? "ogg" : "mpeg",
                                              nullptr) < 0 ||
      !AddPicture(w, recipe, theora, error) || (recipe.toneHz > 0 && !AddSound(w, theora, error))) {
    // AddStream or OpenStream may already have set a more precise message.
    if (error.empty()) error = "cannot set up the movie";
    return false;
  }
  // One converter made here is reused for every picture.
  w.scaler = Ffmpeg().sws_getContext(recipe.width, recipe.height, AV_PIX_FMT_BGRA, recipe.width,
                                     recipe.height, AV_PIX_FMT_YUV420P,
                                     SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
  w.frame = Ffmpeg().av_frame_alloc();
  w.packet = Ffmpeg().av_packet_alloc();
  const std::string url = "file:" + file.string();
  // The file must be open before avformat_write_header writes the container's header.
  if (!w.scaler || !w.frame || !w.packet ||
      Ffmpeg().avio_open(&w.format->pb, url.c_str(), AVIO_FLAG_WRITE) < 0 ||
      Ffmpeg().avformat_write_header(w.format, nullptr) < 0) {
    error = file.string() + ": cannot be written";
    return false;
  }
  if (!WriteContent(w, recipe) || Ffmpeg().av_write_trailer(w.format) < 0) {
    error = file.string() + ": encoding failed";
    return false;
  }
  return true;
}

}  // namespace vesk
