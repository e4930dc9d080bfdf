// The body, part and background-part caches: drawable images of recently drawn pictures. Every
// lookup ages all entries; drawing keeps a picture's age up, so what is no longer drawn drops out.
#include "core/engine.h"
#include "graphics/picture_cache.h"
#include "graphics/pixel_buffers.h"
#include "script/report_script_error.h"

namespace vesk {
namespace {

// How many further lookups of the same cache an entry survives without being asked for again; each
// hit or load resets its age to this value. For example, a part stays loaded across 39 part
// lookups that do not name it.
constexpr int kBodyAge = 10;
constexpr int kPartAge = 39;
constexpr int kBgPartAge = 10;

// Releases the image and the pixels, then resets every field to its default.
void FreeEntry(Engine& e, ImageCacheEntry& entry) {
  ReleaseImage(e.platform, entry.image);
  ReleasePixels(e.platform, entry.pixels);
  entry = ImageCacheEntry{};
}

template <size_t N>
void EmptyImageCache(Engine& e, ImageCache<N>& cache) {
  // Frees every entry whatever its age. An empty lookup name and the Empty*Cache functions come
  // here.
  for (ImageCacheEntry& entry : cache) FreeEntry(e, entry);
}

// Ages every entry by one lookup; returns the first entry that is free afterwards, or -1.
template <size_t N>
int AgeEntries(Engine& e, ImageCache<N>& cache) {
  // An entry that reaches zero on this lookup is freed at once. An entry already at zero is
  // skipped by the decrement. The free check runs after it, so an entry freed here can be the one
  // returned: with ages {1, 5, 0}, entry 0 drops to 0 and is freed, and 0 is returned.
  int firstFree = -1;
  for (size_t i = 0; i < N; ++i) {
    ImageCacheEntry& entry = cache[i];
    if (entry.age > 0 && --entry.age == 0) FreeEntry(e, entry);
    if (entry.age == 0 && firstFree < 0) firstFree = static_cast<int>(i);
  }
  return firstFree;
}

template <size_t N>
int FindName(const ImageCache<N>& cache, std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    const ImageCacheEntry& entry = cache[i];
    // Only live entries (age > 0) can match, so a freed entry never answers a lookup.
    if (entry.age > 0 && entry.name == name) return static_cast<int>(i);
  }
  return -1;
}

template <size_t N>
int YoungestVictim(const ImageCache<N>& cache) {
  // Takes the lowest age, so a free entry (age 0) wins over any live one. Ties go to the lowest
  // index: with ages {3, 0, 0}, entry 1 is chosen.
  size_t victim = 0;
  for (size_t i = 1; i < N; ++i) {
    if (cache[i].age < cache[victim].age) victim = i;
  }
  return static_cast<int>(victim);
}

bool LoadInto(Engine& e, ImageCacheEntry& entry, std::string_view name, int age) {
  const PictureRef ref = LookupPicture(e, name);
  // If the picture is missing, the entry keeps whatever it held and the caller returns -1.
  if (ref.pixels == kNoHandle) return false;
  AdoptPicture(e, entry, ref);
  entry.name = std::string(name);
  entry.age = age;
  return true;
}

template <size_t N>
int LookupAgedByVictim(Engine& e, ImageCache<N>& cache, std::string_view name, int age) {
  // An empty name empties the whole cache and looks nothing up.
  if (name.empty()) {
    EmptyImageCache(e, cache);
    return -1;
  }
  // Aging runs before the search, so every other entry loses one, while a hit gets its full age
  // back afterwards.
  AgeEntries(e, cache);
  const int hit = FindName(cache, name);
  if (hit >= 0) {
    cache[static_cast<size_t>(hit)].age = age;
    return hit;
  }
  // On a miss the lowest-aged entry is overwritten, which is a live entry when none is free.
  const int victim = YoungestVictim(cache);
  return LoadInto(e, cache[static_cast<size_t>(victim)], name, age) ? victim : -1;
}

template <size_t N>
void FreeUnused(Engine& e, ImageCache<N>& cache, const std::array<bool, N>& used) {
  for (size_t i = 0; i < N; ++i) {
    // Frees each entry whose flag is false, whatever its age.
    if (!used[i]) FreeEntry(e, cache[i]);
  }
}

}  // namespace

// Releases what the entry held, then gives it its own copy of the picture's pixels and an image
// made from that copy, so it no longer depends on ref.pixels staying in the picture cache. The
// caller sets the name and age.
void AdoptPicture(Engine& e, ImageCacheEntry& entry, const PictureRef& ref) {
  ReleaseImage(e.platform, entry.image);
  ReleasePixels(e.platform, entry.pixels);
  entry.pixels = ClonePixels(e, ref.pixels, true);
  entry.image = ImageFromPixels(e.platform, entry.pixels);
  entry.width = ref.width;
  entry.height = ref.height;
}

void EmptyBodyCache(Engine& e) {
  EmptyImageCache(e, e.graphics.bodies);
}
void EmptyPartCache(Engine& e) {
  EmptyImageCache(e, e.graphics.parts);
}
void EmptyBgPartCache(Engine& e) {
  EmptyImageCache(e, e.graphics.bgParts);
}

void ReleaseUnusedPictures(Engine& e) {
  GraphicsState& g = e.graphics;
  // Empties the picture cache, marks each body, part and background-part entry that a sprite slot
  // or background part still refers to, and frees every unmarked entry.
  EmptyPictureCache(e);
  std::array<bool, kBodyCacheSize> bodyUsed{};
  std::array<bool, kPartCacheSize> partUsed{};
  std::array<bool, kBgPartCacheSize> bgPartUsed{};
  for (const SpriteSlot& slot : g.sprites) {
    // Index 0 of a slot's cache is a body-cache index, and 1..partCount-1 are part-cache indices.
    // The size bound keeps k in range, and negative indices are parts that did not load.
    for (int k = 0; k < slot.partCount && k < static_cast<int>(slot.cache.size()); ++k) {
      const int index = slot.cache[static_cast<size_t>(k)];
      if (index < 0) continue;
      (k == 0 ? bodyUsed[static_cast<size_t>(index)] : partUsed[static_cast<size_t>(index)]) = true;
    }
  }
  for (const BackgroundPart& part : g.background.parts) {
    if (part.cacheIndex >= 0) bgPartUsed[static_cast<size_t>(part.cacheIndex)] = true;
  }
  FreeUnused(e, g.bodies, bodyUsed);
  FreeUnused(e, g.parts, partUsed);
  FreeUnused(e, g.bgParts, bgPartUsed);
}

int LookupBody(Engine& e, std::string_view name) {
  // Bodies and background parts evict the lowest-aged entry on a miss. Parts use LookupPart below.
  return LookupAgedByVictim(e, e.graphics.bodies, name, kBodyAge);
}

int LookupBgPart(Engine& e, std::string_view name) {
  return LookupAgedByVictim(e, e.graphics.bgParts, name, kBgPartAge);
}

// Parts never push out a live entry: a part is only loaded into an entry that has aged out. A
// picture already held is found first, so a full cache still serves what it holds.
int LookupPart(Engine& e, std::string_view name) {
  auto& cache = e.graphics.parts;
  if (name.empty()) {
    EmptyImageCache(e, cache);
    return -1;
  }
  // The free entry is found while aging, so an entry that aged out on this very lookup can be
  // reused.
  const int freeEntry = AgeEntries(e, cache);
  const int hit = FindName(cache, name);
  if (hit >= 0) {
    cache[static_cast<size_t>(hit)].age = kPartAge;
    return hit;
  }
  // With no free entry, nothing is evicted: a run-time script error is reported and -1 returned.
  if (freeEntry < 0) {
    // "エンジンの設計ミス" (engine design fault)
    ReportScriptError(e, ScriptErrorKind::kRun,
                      "\x83\x47\x83\x93\x83\x57\x83\x93\x82\xcc\x90\xdd\x8c\x76\x83\x7e\x83\x58");
    return -1;
  }
  return LoadInto(e, cache[static_cast<size_t>(freeEntry)], name, kPartAge) ? freeEntry : -1;
}

}  // namespace vesk
