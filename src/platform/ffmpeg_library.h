// FFmpeg, loaded when the first movie is opened or written instead of at every start: its
// libraries and the codec libraries they pull in are more than half of what the dynamic loader
// would otherwise map and relocate before the first frame. Only the movie files of the platform
// layer include this header.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>

// Every FFmpeg function the movie code calls, with the library that exports it.
#define VESK_FFMPEG_FUNCTIONS(X)            \
  X(Util, av_channel_layout_copy)           \
  X(Util, av_channel_layout_default)        \
  X(Util, av_channel_layout_uninit)         \
  X(Util, av_dict_free)                     \
  X(Util, av_dict_set)                      \
  X(Util, av_frame_alloc)                   \
  X(Util, av_frame_free)                    \
  X(Util, av_frame_get_buffer)              \
  X(Util, av_frame_unref)                   \
  X(Util, av_log_set_level)                 \
  X(Util, av_rescale)                       \
  X(Util, av_rescale_q)                     \
  X(Util, av_strdup)                        \
  X(Util, av_strerror)                      \
  X(Resample, swr_alloc_set_opts2)          \
  X(Resample, swr_convert)                  \
  X(Resample, swr_free)                     \
  X(Resample, swr_get_out_samples)          \
  X(Resample, swr_init)                     \
  X(Scale, sws_freeContext)                 \
  X(Scale, sws_getCachedContext)            \
  X(Scale, sws_getContext)                  \
  X(Scale, sws_scale)                       \
  X(Codec, av_packet_alloc)                 \
  X(Codec, av_packet_free)                  \
  X(Codec, av_packet_rescale_ts)            \
  X(Codec, av_packet_unref)                 \
  X(Codec, avcodec_alloc_context3)          \
  X(Codec, avcodec_find_decoder)            \
  X(Codec, avcodec_find_encoder_by_name)    \
  X(Codec, avcodec_free_context)            \
  X(Codec, avcodec_get_name)                \
  X(Codec, avcodec_open2)                   \
  X(Codec, avcodec_parameters_from_context) \
  X(Codec, avcodec_parameters_to_context)   \
  X(Codec, avcodec_receive_frame)           \
  X(Codec, avcodec_receive_packet)          \
  X(Codec, avcodec_send_frame)              \
  X(Codec, avcodec_send_packet)             \
  X(Format, av_find_best_stream)            \
  X(Format, av_interleaved_write_frame)     \
  X(Format, av_read_frame)                  \
  X(Format, av_write_trailer)               \
  X(Format, avformat_alloc_output_context2) \
  X(Format, avformat_close_input)           \
  X(Format, avformat_find_stream_info)      \
  X(Format, avformat_free_context)          \
  X(Format, avformat_new_stream)            \
  X(Format, avformat_open_input)            \
  X(Format, avformat_write_header)          \
  X(Format, avio_closep)                    \
  X(Format, avio_open)

namespace vesk {

struct FfmpegLibrary {
#define VESK_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
  VESK_FFMPEG_FUNCTIONS(VESK_FFMPEG_POINTER)
#undef VESK_FFMPEG_POINTER
};

// Loads the libraries (once per process, by the names of the versions the engine was built
// against) and finds every function; false with `error` naming what is missing.
bool LoadFfmpeg(std::string& error);

// The loaded functions; only after LoadFfmpeg has succeeded.
const FfmpegLibrary& Ffmpeg();

}  // namespace vesk
