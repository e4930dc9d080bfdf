// The movie decoder on FFmpeg: one demuxer, a picture decoder with its converter to BGRA, and an
// optional sound decoder with its resampler. Times are counted from the first picture's.
#include "platform/movie_decoder.h"

#include <algorithm>

#include "platform/ffmpeg_library.h"
#include "platform/mixer.h"

namespace vesk {
namespace {

// Start gaps larger than this are treated as damaged stamps in TakePicture.
constexpr int kMaxSide = 4096;  // larger pictures are refused rather than allocated
// One picture's length when the stream gives no usable frame rate: 40000 us is 25 pictures a
// second.
constexpr int64_t kFallbackFrameUs = 40000;
constexpr int64_t kMaxGapUs = 10000000;  // ten seconds between two pictures

// Only these picture codecs pass OpenPicture; they match the decoder names allowed in OpenFile's
// codec whitelist.
bool IsPictureCodec(AVCodecID id) {
  return id == AV_CODEC_ID_MPEG1VIDEO || id == AV_CODEC_ID_MPEG2VIDEO || id == AV_CODEC_ID_THEORA;
}

// A sound stream with any other codec is left out by OpenSound, and the movie plays without sound
// rather than failing.
bool IsSoundCodec(AVCodecID id) {
  return id == AV_CODEC_ID_MP1 || id == AV_CODEC_ID_MP2 || id == AV_CODEC_ID_MP3 ||
         id == AV_CODEC_ID_VORBIS || id == AV_CODEC_ID_PCM_DVD;
}

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  Ffmpeg().av_strerror(code, text, sizeof text);
  return text;
}

// Returns an opened decoder that the caller owns and frees with avcodec_free_context, or nullptr
// with `error` set.
AVCodecContext* OpenCodec(const AVStream* stream, std::string& error) {
  const AVCodec* codec = Ffmpeg().avcodec_find_decoder(stream->codecpar->codec_id);
  AVCodecContext* ctx = codec ? Ffmpeg().avcodec_alloc_context3(codec) : nullptr;
  if (!ctx) {
    error = "no decoder for its codec";
    return nullptr;
  }
  // One decoding thread, so the decoder starts no threads of its own.
  ctx->thread_count = 1;
  int rc = Ffmpeg().avcodec_parameters_to_context(ctx, stream->codecpar);
  // The decoder is opened only if the stream's parameters were copied into the context.
  if (rc >= 0) rc = Ffmpeg().avcodec_open2(ctx, codec, nullptr);
  if (rc < 0) {
    error = "cannot open its decoder: " + AvError(rc);
    // avcodec_free_context also sets `ctx` to null, so a failed open returns nullptr.
    Ffmpeg().avcodec_free_context(&ctx);
  }
  return ctx;
}

}  // namespace

// Open fills these in order: the demuxer, then the picture decoder, then the optional sound
// decoder and resampler, then the packet and frame. The destructor also runs for an Impl that Open
// abandons part way, with later members still null.
struct MovieDecoder::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* picture = nullptr;
  AVCodecContext* sound = nullptr;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  // Streams are -1 when absent; OpenSound resets soundStream to -1 when it leaves the sound out,
  // so DecodeMore passes no packet to a missing decoder.
  int pictureStream = -1;
  int soundStream = -1;
  // The sound as the resampler was set up for it; a damaged stream can decode frames of another
  // shape, which the resampler would read as planes that are not there.
  int soundFormat = -1;
  int soundChannels = 0;
  int soundRate = 0;
  // Taken from the stream's parameters; every picture is scaled to this size, whatever size a
  // decoded frame has.
  int width = 0;
  int height = 0;
  int64_t originUs = AV_NOPTS_VALUE;  // the first picture's time: the movie starts with it
  // Set from the frame rate: 30000/1001 gives av_rescale(1000000, 1001, 30000) = 33367 us.
  int64_t frameUs = kFallbackFrameUs;
  // Start of the last picture taken, so later pictures never start earlier.
  int64_t lastStartUs = 0;
  int64_t nextStartUs = 0;  // for pictures without a time stamp
  // Set by Drain; afterwards DecodeMore returns false.
  bool drained = false;
  std::string firstProblem;
  int problems = 0;

  ~Impl() {
    Ffmpeg().sws_freeContext(scaler);
    Ffmpeg().swr_free(&resampler);
    Ffmpeg().av_frame_free(&frame);
    Ffmpeg().av_packet_free(&packet);
    Ffmpeg().avcodec_free_context(&picture);
    Ffmpeg().avcodec_free_context(&sound);
    Ffmpeg().avformat_close_input(&format);
  }

  // Every problem is counted, but only the first one's text is kept.
  void Problem(const std::string& what) {
    if (problems++ == 0) firstProblem = what;
  }

  bool OpenFile(const std::filesystem::path& file, std::string& error);
  bool OpenPicture(std::string& error);
  void OpenSound();
  void TakePicture(std::deque<MovieFrame>& frames);
  void TakeSound(std::vector<int16_t>& pcm, const AVFrame* in);
  void Receive(AVCodecContext* ctx, std::deque<MovieFrame>& frames, std::vector<int16_t>& pcm);
  void Drain(std::deque<MovieFrame>& frames, std::vector<int16_t>& pcm);
};

bool MovieDecoder::Impl::OpenFile(const std::filesystem::path& file, std::string& error) {
  AVDictionary* options = nullptr;
  // Only the MPEG and Ogg demuxers and local files are allowed, so no other parser or protocol
  // opens the file.
  Ffmpeg().av_dict_set(&options, "format_whitelist", "mpeg,mpegvideo,ogg", 0);
  Ffmpeg().av_dict_set(&options, "protocol_whitelist", "file", 0);
  // The "file:" prefix keeps a colon in the name from being read as another protocol.
  const std::string url = "file:" + file.string();
  const int rc = Ffmpeg().avformat_open_input(&format, url.c_str(), nullptr, &options);
  Ffmpeg().av_dict_free(&options);
  if (rc < 0) {
    error = "not a movie it can read: " + AvError(rc);
    return false;
  }
  // Set before avformat_find_stream_info, which may open decoders to probe the streams; the list
  // also names the float decoders of MP1, MP2 and MP3.
  format->codec_whitelist = Ffmpeg().av_strdup(
      "mpeg1video,mpeg2video,theora,mp1,mp1float,mp2,mp2float,"
      "mp3,mp3float,vorbis,pcm_dvd");
  if (Ffmpeg().avformat_find_stream_info(format, nullptr) < 0) {
    error = "its streams cannot be read";
    return false;
  }
  return true;
}

bool MovieDecoder::Impl::OpenPicture(std::string& error) {
  pictureStream = Ffmpeg().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (pictureStream < 0) {
    error = "it holds no picture stream";
    return false;
  }
  const AVStream* stream = format->streams[pictureStream];
  if (!IsPictureCodec(stream->codecpar->codec_id)) {
    error = std::string("its pictures are ") +
            Ffmpeg().avcodec_get_name(stream->codecpar->codec_id) + ", not MPEG-1/2 or Theora";
    return false;
  }
  width = stream->codecpar->width;
  height = stream->codecpar->height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    error = "its picture size " + std::to_string(width) + "x" + std::to_string(height) +
            " is not usable";
    return false;
  }
  // avg_frame_rate is preferred; r_frame_rate is used when it is missing; if both are unusable,
  // frameUs keeps its fallback.
  AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) frameUs = Ffmpeg().av_rescale(1000000, rate.den, rate.num);
  picture = OpenCodec(stream, error);
  return picture != nullptr;
}

// A movie whose sound cannot be decoded still plays its pictures, silently.
void MovieDecoder::Impl::OpenSound() {
  // Passing pictureStream as the related stream prefers the sound that belongs to the chosen
  // pictures.
  soundStream =
      Ffmpeg().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, pictureStream, nullptr, 0);
  if (soundStream < 0) return;
  const AVStream* stream = format->streams[soundStream];
  std::string error;
  // For a codec outside the list `error` stays empty, so the problem names the codec instead.
  if (IsSoundCodec(stream->codecpar->codec_id)) sound = OpenCodec(stream, error);
  if (!sound) {
    Problem("its sound is left out: " +
            (error.empty() ? std::string(Ffmpeg().avcodec_get_name(stream->codecpar->codec_id))
                           : error));
    soundStream = -1;
    return;
  }
  AVChannelLayout in{};
  // A layout with unspecified order gets the default layout for its channel count, so the
  // resampler has a layout to convert from.
  if (sound->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    Ffmpeg().av_channel_layout_default(&in, sound->ch_layout.nb_channels);
  } else {
    Ffmpeg().av_channel_layout_copy(&in, &sound->ch_layout);
  }
  AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
  // Converts whatever the decoder gives to interleaved 16-bit stereo at the mixer's rate.
  const int rc = Ffmpeg().swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_S16, kMixRate, &in,
                                              sound->sample_fmt, sound->sample_rate, 0, nullptr);
  Ffmpeg().av_channel_layout_uninit(&in);
  if (rc < 0 || Ffmpeg().swr_init(resampler) < 0) {
    Problem("its sound format cannot be converted");
    Ffmpeg().swr_free(&resampler);
    Ffmpeg().avcodec_free_context(&sound);
    soundStream = -1;
    return;
  }
  // The shape the resampler was built for; TakeSound skips frames that differ from it.
  soundFormat = sound->sample_fmt;
  soundChannels = sound->ch_layout.nb_channels;
  soundRate = sound->sample_rate;
}

void MovieDecoder::Impl::TakePicture(std::deque<MovieFrame>& frames) {
  const AVStream* stream = format->streams[pictureStream];
  // A picture without a time stamp starts where the previous one ends.
  int64_t startUs = nextStartUs;
  if (frame->best_effort_timestamp != AV_NOPTS_VALUE) {
    const int64_t us =
        Ffmpeg().av_rescale_q(frame->best_effort_timestamp, stream->time_base, AV_TIME_BASE_Q);
    // The first stamped picture sets the origin, so it starts at 0: with an origin of 1.2 s, a
    // stamp of 1.24 s starts at 40000 us.
    if (originUs == AV_NOPTS_VALUE) originUs = us;
    startUs = us - originUs;
  }
  startUs = std::max(startUs, lastStartUs);  // never backwards, never before the start
  // With the last start at 2 s and a stamp at 20 s, the gap of 18 s exceeds the limit, so the
  // picture starts at nextStartUs instead (2.04 s at 25 pictures a second).
  if (startUs - lastStartUs > kMaxGapUs) {
    // A damaged time stamp must not hold the last picture (and the script) for hours.
    Problem("a picture's time stamp jumps ahead");
    startUs = nextStartUs;
  }
  lastStartUs = startUs;
  nextStartUs = startUs + frameUs;
  // The cached converter is reused while the frame's size and format stay the same, and rebuilt
  // when they change.
  scaler = Ffmpeg().sws_getCachedContext(
      scaler, frame->width, frame->height, AVPixelFormat(frame->format), width, height,
      AV_PIX_FMT_BGRA, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
  if (!scaler) {
    Problem("a picture in an unusual pixel format was skipped");
    return;
  }
  MovieFrame out;
  // Times are truncated to whole milliseconds; endMs is the predicted start of the next picture.
  out.startMs = startUs / 1000;
  out.endMs = nextStartUs / 1000;
  out.bgra.resize(size_t(width) * size_t(height) * 4);
  uint8_t* planes[4] = {out.bgra.data(), nullptr, nullptr, nullptr};
  // Packed BGRA has one plane of four bytes per pixel.
  int strides[4] = {width * 4, 0, 0, 0};
  Ffmpeg().sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
  frames.push_back(std::move(out));
}

// With `in` null, the samples the resampler still holds are flushed out; Drain does this last.
void MovieDecoder::Impl::TakeSound(std::vector<int16_t>& pcm, const AVFrame* in) {
  if (in && (in->format != soundFormat || in->ch_layout.nb_channels != soundChannels ||
             in->sample_rate != soundRate)) {
    Problem("a sound frame of another format was skipped");
    return;
  }
  const int inSamples = in ? in->nb_samples : 0;
  // An upper bound on the output frames for these input samples plus those still held; each output
  // frame takes two int16 values.
  const int room = Ffmpeg().swr_get_out_samples(resampler, inSamples);
  if (room <= 0) return;
  const size_t at = pcm.size();
  pcm.resize(at + size_t(room) * 2);
  uint8_t* out[1] = {reinterpret_cast<uint8_t*>(pcm.data() + at)};
  const int got = Ffmpeg().swr_convert(
      resampler, out, room, in ? const_cast<const uint8_t**>(in->extended_data) : nullptr,
      inSamples);
  // Shrinks to what was actually converted; a negative result from swr_convert adds nothing.
  pcm.resize(at + size_t(std::max(got, 0)) * 2);
}

// Takes every frame the decoder has ready; EAGAIN means it needs another packet, and EOF comes
// after Drain's flush.
void MovieDecoder::Impl::Receive(AVCodecContext* ctx, std::deque<MovieFrame>& frames,
                                 std::vector<int16_t>& pcm) {
  for (;;) {
    const int rc = Ffmpeg().avcodec_receive_frame(ctx, frame);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
    if (rc < 0) {
      Problem("a damaged frame: " + AvError(rc));
      return;
    }
    if (ctx == picture) {
      TakePicture(frames);
    } else {
      TakeSound(pcm, frame);
    }
    // Releases the frame's buffers so the same AVFrame can be reused for the next one.
    Ffmpeg().av_frame_unref(frame);
  }
}

// A null packet puts each decoder into draining mode, so the frames it still holds come out.
void MovieDecoder::Impl::Drain(std::deque<MovieFrame>& frames, std::vector<int16_t>& pcm) {
  drained = true;
  for (AVCodecContext* ctx : {picture, sound}) {
    if (!ctx) continue;
    Ffmpeg().avcodec_send_packet(ctx, nullptr);
    Receive(ctx, frames, pcm);
  }
  if (resampler) TakeSound(pcm, nullptr);
}

MovieDecoder::MovieDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
MovieDecoder::~MovieDecoder() = default;

std::unique_ptr<MovieDecoder> MovieDecoder::Open(const std::filesystem::path& file,
                                                 std::string& error) {
  if (!LoadFfmpeg(error)) return nullptr;
  Ffmpeg().av_log_set_level(AV_LOG_QUIET);  // problems are reported through Problems()
  auto impl = std::make_unique<Impl>();
  // On any failure `impl` is dropped here, and its destructor frees whatever was opened.
  if (!impl->OpenFile(file, error) || !impl->OpenPicture(error)) return nullptr;
  // A sound that cannot be used becomes a problem, not an error.
  impl->OpenSound();
  impl->packet = Ffmpeg().av_packet_alloc();
  impl->frame = Ffmpeg().av_frame_alloc();
  if (!impl->packet || !impl->frame) {
    error = "out of memory";
    return nullptr;
  }
  return std::unique_ptr<MovieDecoder>(new MovieDecoder(std::move(impl)));
}

int MovieDecoder::Width() const {
  return impl_->width;
}

int MovieDecoder::Height() const {
  return impl_->height;
}

bool MovieDecoder::HasSound() const {
  return impl_->sound != nullptr;
}

bool MovieDecoder::DecodeMore(std::deque<MovieFrame>& frames, std::vector<int16_t>& sound) {
  Impl& d = *impl_;
  if (d.drained) return false;
  const int rc = Ffmpeg().av_read_frame(d.format, d.packet);
  // End of file or a read error drains the decoders and still returns true; the next call sees
  // `drained` and returns false.
  if (rc < 0) {
    if (rc != AVERROR_EOF) d.Problem("reading stopped: " + AvError(rc));
    d.Drain(frames, sound);
    return true;
  }
  // Packets of any other stream are not decoded.
  AVCodecContext* ctx = d.packet->stream_index == d.pictureStream ? d.picture
                        : d.packet->stream_index == d.soundStream ? d.sound
                                                                  : nullptr;
  if (ctx) {
    const int sent = Ffmpeg().avcodec_send_packet(ctx, d.packet);
    // EAGAIN is not counted as a problem; Receive then takes the frames the decoder has ready.
    if (sent < 0 && sent != AVERROR(EAGAIN)) d.Problem("a damaged packet: " + AvError(sent));
    d.Receive(ctx, frames, sound);
  }
  Ffmpeg().av_packet_unref(d.packet);
  return true;
}

std::string MovieDecoder::Problems() const {
  const Impl& d = *impl_;
  if (d.problems == 0) return {};
  std::string text = d.firstProblem;
  // Three problems give the first one's text followed by " (and 2 more problems)".
  if (d.problems > 1) text += " (and " + std::to_string(d.problems - 1) + " more problems)";
  return text;
}

}  // namespace vesk
