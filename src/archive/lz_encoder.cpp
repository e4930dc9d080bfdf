#include "archive/lz_encoder.h"

#include <algorithm>
#include <limits>

namespace vesk {

namespace {

constexpr size_t kWindow = 16384;
constexpr size_t kMaxMatch = 4096;
constexpr size_t kShortReach = 32;   // distances a one-byte match can code
constexpr size_t kNiceLength = 128;  // a match this long is taken without weighing others
constexpr int kHashBits = 16;

// Costs in eighths of a byte: the item's bytes plus its bit in a control byte.
constexpr uint32_t kLiteralCost = 9;
constexpr uint32_t kNoCost = std::numeric_limits<uint32_t>::max();

uint32_t RunCost(size_t n) {
  return uint32_t(8 * n + 9);
}

// Cheapest coding of a match, or kNoCost when no item can hold it.
uint32_t MatchCost(size_t len, size_t dist) {
  if (dist <= kShortReach && len >= 2 && len <= 4) return 9;
  if (dist <= 1024 && len >= 3 && len <= 18) return 17;
  if (len >= 3 && (len <= 255 || len == 256 || len == 1024 || len == 4096)) return 25;
  return kNoCost;
}

// The longest length up to `len` that a long match can code.
size_t Representable(size_t len) {
  if (len >= 4096) return 4096;
  if (len >= 1024) return 1024;
  if (len >= 256) return 256;
  return len;
}

struct Match {
  uint32_t len;
  uint32_t dist;
};

// Hash chains over three-byte prefixes; positions are inserted in order, each exactly once.
class MatchFinder {
 public:
  MatchFinder(std::span<const uint8_t> data, int depth)
      : data_(data), depth_(depth), head_(size_t(1) << kHashBits, -1), prev_(data.size(), -1) {}

  // Inserts `pos` and returns matches of increasing length, each at the nearest distance found.
  void Find(size_t pos, std::vector<Match>& out) {
    out.clear();
    const size_t maxLen = std::min(kMaxMatch, data_.size() - pos);
    size_t best = 1;
    if (maxLen >= 3) {
      int32_t cand = head_[Hash(pos)];
      Insert(pos);
      for (int tries = 0; cand >= 0 && tries < depth_ && best < kNiceLength; ++tries) {
        const size_t d = pos - size_t(cand);
        if (d > kWindow) break;
        Consider(pos, d, maxLen, best, out);
        cand = prev_[size_t(cand)];
      }
    }
    if (best >= 3 || maxLen < 2) return;
    // Two bytes are worth a match only at a distance a one-byte item can code.
    const uint8_t* a = data_.data() + pos;
    for (size_t d = 1; d <= std::min(kShortReach, pos); ++d) {
      if (a[0] == a[-long(d)] && a[1] == a[1 - long(d)]) {
        out.insert(out.begin(), Match{2, uint32_t(d)});
        return;
      }
    }
  }

  void Insert(size_t pos) {
    if (pos + 3 > data_.size()) return;
    const uint32_t h = Hash(pos);
    prev_[pos] = head_[h];
    head_[h] = int32_t(pos);
  }

 private:
  uint32_t Hash(size_t pos) const {
    const uint32_t v =
        uint32_t(data_[pos]) | uint32_t(data_[pos + 1]) << 8 | uint32_t(data_[pos + 2]) << 16;
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  void Consider(size_t pos, size_t d, size_t maxLen, size_t& best, std::vector<Match>& out) {
    if (best >= maxLen) return;  // nothing longer fits
    const uint8_t* a = data_.data() + pos;
    const uint8_t* b = a - d;
    if (a[best] != b[best] || a[0] != b[0]) return;
    size_t len = 0;
    while (len < maxLen && a[len] == b[len]) ++len;
    if (len <= best) return;
    best = len;
    out.push_back({uint32_t(len), uint32_t(d)});
  }

  std::span<const uint8_t> data_;
  int depth_;
  std::vector<int32_t> head_;
  std::vector<int32_t> prev_;
};

// Writes items, reserving a control byte before every group of eight.
class LzWriter {
 public:
  void Literal(uint8_t b) {
    Begin(false);
    out_.push_back(b);
  }
  void LiteralRun(const uint8_t* p, size_t n) {
    Begin(true);
    out_.push_back(uint8_t(((n - 9) << 2) | 3));
    out_.insert(out_.end(), p, p + n);
  }
  void Copy(size_t len, size_t dist) {
    Begin(true);
    const size_t d = dist - 1;
    if (dist <= kShortReach && len <= 4) {
      out_.push_back(uint8_t((d << 2) | (len - 2)));
    } else if (dist <= 1024 && len <= 18) {
      out_.push_back(uint8_t(0x80 | (d >> 4)));
      out_.push_back(uint8_t(((d & 15) << 4) | (len - 3)));
    } else {
      out_.push_back(uint8_t(0xC0 | (d >> 8)));
      out_.push_back(uint8_t(d & 0xFF));
      out_.push_back(len == 4096   ? 0xFF
                     : len == 1024 ? 0xFE
                     : len == 256  ? 0xFD
                                   : uint8_t(len - 3));
    }
  }
  // Literals in runs of up to 40 where that is shorter, single literals otherwise.
  void Literals(const uint8_t* p, size_t n) {
    while (n >= 9) {
      const size_t k = std::min<size_t>(n, 40);
      LiteralRun(p, k);
      p += k;
      n -= k;
    }
    for (size_t i = 0; i < n; ++i) Literal(p[i]);
  }
  // A decoder reads a new control byte after every eighth item, even the last one.
  std::vector<uint8_t> Finish() {
    if (items_ == 8) out_.push_back(0);
    return std::move(out_);
  }

 private:
  void Begin(bool coded) {
    if (items_ == 8) {
      control_ = out_.size();
      out_.push_back(0);
      items_ = 0;
    }
    if (coded) out_[control_] |= uint8_t(0x80 >> items_);
    ++items_;
  }

  std::vector<uint8_t> out_;
  size_t control_ = 0;
  int items_ = 8;
};

// The longest codable length of the best match, with its saving over plain literals.
bool BestGreedy(const std::vector<Match>& matches, Match& chosen) {
  int64_t bestGain = 0;
  for (const Match& m : matches) {
    for (size_t len :
         {Representable(m.len), std::min<size_t>(m.len, 18), std::min<size_t>(m.len, 4)}) {
      const uint32_t cost = MatchCost(len, m.dist);
      if (cost == kNoCost) continue;
      const int64_t gain = int64_t(len) * kLiteralCost - cost;
      if (gain > bestGain) {
        bestGain = gain;
        chosen = {uint32_t(len), m.dist};
      }
    }
  }
  return bestGain > 0;
}

std::vector<uint8_t> GreedyParse(std::span<const uint8_t> data, int depth) {
  MatchFinder finder(data, depth);
  LzWriter writer;
  std::vector<Match> matches;
  size_t pos = 0;
  size_t literalStart = 0;
  while (pos < data.size()) {
    finder.Find(pos, matches);
    Match m{};
    if (!BestGreedy(matches, m)) {
      ++pos;
      continue;
    }
    writer.Literals(data.data() + literalStart, pos - literalStart);
    writer.Copy(m.len, m.dist);
    for (size_t p = pos + 1; p < pos + m.len; ++p) finder.Insert(p);
    pos += m.len;
    literalStart = pos;
  }
  writer.Literals(data.data() + literalStart, pos - literalStart);
  return writer.Finish();
}

// How the cheapest known way reaches a position: `len` bytes from `len` back, as a match when
// `dist` is set, else as one literal (len 1) or a literal run.
struct Step {
  uint32_t price = kNoCost;
  uint16_t len = 0;
  uint16_t dist = 0;
};

void Relax(std::vector<Step>& steps, size_t to, uint32_t price, size_t len, size_t dist) {
  if (price < steps[to].price) steps[to] = {price, uint16_t(len), uint16_t(dist)};
}

void RelaxMatches(std::vector<Step>& steps, size_t pos, const std::vector<Match>& matches) {
  const uint32_t base = steps[pos].price;
  size_t from = 2;
  for (const Match& m : matches) {
    for (size_t len = from; len <= std::min<size_t>(m.len, 255); ++len) {
      const uint32_t cost = MatchCost(len, m.dist);
      if (cost != kNoCost) Relax(steps, pos + len, base + cost, len, m.dist);
    }
    for (size_t len : {256, 1024, 4096}) {
      if (len >= from && len <= m.len) Relax(steps, pos + len, base + 25, len, m.dist);
    }
    from = m.len + 1;
  }
}

std::vector<uint8_t> OptimalParse(std::span<const uint8_t> data, const LzOptions& options) {
  constexpr size_t kProgressBytes = 1 << 16;
  const int depth = options.chainDepth;
  const size_t n = data.size();
  MatchFinder finder(data, depth);
  std::vector<Step> steps(n + 1);
  steps[0].price = 0;
  std::vector<Match> matches;
  size_t skipUntil = 0;
  for (size_t pos = 0; pos < n; ++pos) {
    if (options.progress && pos % kProgressBytes == 0) options.progress(int(pos * 100 / n));
    if (pos < skipUntil) {
      finder.Insert(pos);
      continue;
    }
    const uint32_t base = steps[pos].price;
    if (base == kNoCost) continue;  // only inside a match taken whole
    Relax(steps, pos + 1, base + kLiteralCost, 1, 0);
    for (size_t k = 9; k <= 40 && pos + k <= n; ++k) Relax(steps, pos + k, base + RunCost(k), k, 0);
    finder.Find(pos, matches);
    RelaxMatches(steps, pos, matches);
    // A very long match is taken as it is: weighing every position inside it costs much time
    // and gains next to nothing.
    if (!matches.empty() && matches.back().len >= kNiceLength) {
      skipUntil = pos + Representable(matches.back().len);
    }
  }
  std::vector<size_t> path;
  for (size_t pos = n; pos > 0; pos -= steps[pos].len) path.push_back(pos);
  LzWriter writer;
  size_t pos = 0;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    const Step& s = steps[*it];
    if (s.dist) {
      writer.Copy(s.len, s.dist);
    } else if (s.len == 1) {
      writer.Literal(data[pos]);
    } else {
      writer.LiteralRun(data.data() + pos, s.len);
    }
    pos = *it;
  }
  return writer.Finish();
}

}  // namespace

std::vector<uint8_t> EncodeLzStage(std::span<const uint8_t> data, const LzOptions& options) {
  return options.optimal ? OptimalParse(data, options) : GreedyParse(data, options.chainDepth);
}

}  // namespace vesk
