#include "platform/ffmpeg_library.h"

#include <dlfcn.h>

#include <mutex>

namespace vesk {
namespace {

struct Loaded {
  FfmpegLibrary functions;
  std::string error;  // empty once every function was found
};

// The name the dynamic loader knows a library by, for the major version built against.
std::string LibraryName(const char* stem, int major) {
  return std::string("lib") + stem + ".so." + std::to_string(major);
}

Loaded LoadAll() {
  Loaded out;
  struct Library {
    const char* stem;
    int major;
    void* handle = nullptr;
  } util{"avutil", LIBAVUTIL_VERSION_MAJOR}, resample{"swresample", LIBSWRESAMPLE_VERSION_MAJOR},
      scale{"swscale", LIBSWSCALE_VERSION_MAJOR}, codec{"avcodec", LIBAVCODEC_VERSION_MAJOR},
      format{"avformat", LIBAVFORMAT_VERSION_MAJOR};
  for (Library* l : {&util, &resample, &scale, &codec, &format}) {
    std::string name = LibraryName(l->stem, l->major);
    l->handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!l->handle) {
      out.error = "cannot load " + name;
      return out;
    }
  }
  void* Util = util.handle;
  void* Resample = resample.handle;
  void* Scale = scale.handle;
  void* Codec = codec.handle;
  void* Format = format.handle;
#define VESK_FFMPEG_FIND(library, name)                                                       \
  out.functions.name = reinterpret_cast<decltype(out.functions.name)>(dlsym(library, #name)); \
  if (!out.functions.name) {                                                                  \
    out.error = "FFmpeg has no " #name;                                                       \
    return out;                                                                               \
  }
  VESK_FFMPEG_FUNCTIONS(VESK_FFMPEG_FIND)
#undef VESK_FFMPEG_FIND
  return out;
}

// The libraries stay loaded until the process ends: decoders made from them may live as long.
const Loaded& LoadOnce() {
  static const Loaded loaded = LoadAll();
  return loaded;
}

}  // namespace

bool LoadFfmpeg(std::string& error) {
  const Loaded& l = LoadOnce();
  if (!l.error.empty()) error = l.error;
  return l.error.empty();
}

const FfmpegLibrary& Ffmpeg() {
  return LoadOnce().functions;
}

}  // namespace vesk
