#include "app/soak_watch.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "core/engine.h"

namespace vesk {
namespace {

constexpr int64_t kSampleFrames = 250;
constexpr int64_t kMinWarmUpFrames = 2000;
// Memory the second half may still add: allocator pools and caches settling, not a leak. Over a
// short run the caches are still filling (a 20000-frame demo run adds some 30 MiB in its second
// half), so only a run of at least kResidentCheckFrames is held to it.
constexpr int64_t kResidentSlack = 64 << 20;
constexpr int64_t kResidentCheckFrames = 100000;

HandleCounts CountHandles(Engine& e) {
  return {LivePixelsCount(e.platform), LiveImageCount(e.platform), LiveSoundCount(e.platform)};
}

HandleCounts Max(const HandleCounts& a, const HandleCounts& b) {
  return {std::max(a.pixels, b.pixels), std::max(a.images, b.images), std::max(a.sounds, b.sounds)};
}

// A screen that holds more pictures than any seen during warm-up is fine; twice as many and more
// is a leak.
int Bound(int warmUpPeak) {
  return warmUpPeak + std::max(64, warmUpPeak);
}

void CheckHandle(SoakWatch& w, const char* what, int now, int warmUpPeak, int64_t frame) {
  if (!w.failure.empty() || now <= Bound(warmUpPeak)) return;
  w.failure = std::string("live ") + what + " grew to " + std::to_string(now) + " at frame " +
              std::to_string(frame) + " (at most " + std::to_string(warmUpPeak) +
              " during warm-up)";
}

void CheckResident(SoakWatch& w, int64_t frame) {
  if (w.frames < kResidentCheckFrames || w.residentAtHalf == 0 || !w.failure.empty()) return;
  if (w.residentPeak <= w.residentAtHalf + kResidentSlack) return;
  w.failure = "resident memory kept growing: " + std::to_string(w.residentAtHalf >> 20) +
              " MiB at the half, " + std::to_string(w.residentPeak >> 20) + " MiB at frame " +
              std::to_string(frame);
}

}  // namespace

int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * sysconf(_SC_PAGESIZE);
}

SoakWatch StartSoakWatch(int64_t frames) {
  SoakWatch w;
  w.frames = frames;
  w.warmUpFrames = std::max(kMinWarmUpFrames, frames / 10);
  return w;
}

void SampleSoak(SoakWatch& w, Engine& e) {
  const int64_t frame = e.platform.presentedFrames;
  if (frame % kSampleFrames != 0) return;
  const HandleCounts now = CountHandles(e);
  if (frame <= w.warmUpFrames) {
    w.warmUpPeak = Max(w.warmUpPeak, now);
    w.residentAtWarmUp = ResidentBytes();
    return;
  }
  w.peak = Max(w.peak, now);
  CheckHandle(w, "pixel buffers", now.pixels, w.warmUpPeak.pixels, frame);
  CheckHandle(w, "images", now.images, w.warmUpPeak.images, frame);
  CheckHandle(w, "sounds", now.sounds, w.warmUpPeak.sounds, frame);
  if (frame < w.frames / 2) return;
  const int64_t resident = ResidentBytes();
  if (w.residentAtHalf == 0) w.residentAtHalf = resident;
  w.residentPeak = std::max(w.residentPeak, resident);
  CheckResident(w, frame);
}

std::string SoakSummary(const SoakWatch& w) {
  char line[256];
  std::snprintf(line, sizeof line,
                "soak: %lld frames; live pixels/images/sounds at most %d/%d/%d in warm-up, "
                "%d/%d/%d after; resident %lld MiB after warm-up, %lld MiB at the half, "
                "%lld MiB at most after",
                static_cast<long long>(w.frames), w.warmUpPeak.pixels, w.warmUpPeak.images,
                w.warmUpPeak.sounds, w.peak.pixels, w.peak.images, w.peak.sounds,
                static_cast<long long>(w.residentAtWarmUp >> 20),
                static_cast<long long>(w.residentAtHalf >> 20),
                static_cast<long long>(w.residentPeak >> 20));
  return line;
}

}  // namespace vesk
