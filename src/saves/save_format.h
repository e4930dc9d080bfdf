// The two save file formats as bytes: the global data file "save00.sav" (read marks, flags,
// settings, the global part of bank B, under a checksum) and a slot file (a block of texts, the
// thumbnail and the seven banks). Pure functions over buffers, shared by the engine, `vesk save`
// and the fuzz target; docs/save-files.md describes both formats.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct VariableStore;

// Global data file.
inline constexpr size_t kGlobalFileSize = 78629;
inline constexpr size_t kGlobalReadMarks = 4;
inline constexpr size_t kGlobalSeenFlags = 65540;
inline constexpr size_t kGlobalExtraBits = 67588;
inline constexpr size_t kGlobalExtraBitsSize = 512;
inline constexpr size_t kGlobalFlagsE = 68100;
inline constexpr size_t kGlobalSettings = 68225;
inline constexpr size_t kGlobalChecksum = 68625;
inline constexpr size_t kGlobalBankB = 68629;
inline constexpr size_t kGlobalBankBSize = 10000;
// A damaged file clears only this much of the global part of bank B.
inline constexpr size_t kGlobalBankBClearedOnDamage = 4096;

// Slot file.
inline constexpr size_t kHeaderBlockSize = 32768;
inline constexpr size_t kSlotFixedSize = 100018;  // everything but the thumbnail
inline constexpr int kSlotCount = 200;

// Reflected CRC-32 table, started from 0 and never complemented.
uint32_t SaveChecksum(std::span<const uint8_t> bytes);

// The 512-byte global bit set has no reader yet; it travels in memory beside the variables.
using GlobalExtraBits = std::array<uint8_t, kGlobalExtraBitsSize>;

// Checksum of bytes 0 ... 68,624 against the stored one; false for a file of the wrong size.
bool GlobalChecksumHolds(std::span<const uint8_t> file);

// Writing: read marks, seen flags, the extra bits and bank E are ORed into `file` (merge) or
// replace it; the settings and bank B's global part always replace it; the checksum is
// recomputed. `file` is resized to the file size (a new file starts from zeros).
void StoreGlobalData(const VariableStore& vars, const GlobalExtraBits& extra, bool merge,
                     std::vector<uint8_t>& file);

// Reading a file whose checksum holds: bits are ORed into memory, the settings and bank B's
// global part are taken from the file.
void MergeGlobalData(std::span<const uint8_t> file, VariableStore& vars, GlobalExtraBits& extra);

// A damaged global file: marks, flags and settings from zero, the first 4,096 bytes of bank B's
// global part cleared.
void ClearGlobalDataAfterDamage(VariableStore& vars, GlobalExtraBits& extra);

// One backlog page as a slot file stores it.
struct SavedBacklogEntry {
  std::string characters, scene, speaker, text;
};

// The texts of a slot file's header block, in the order they are stored.
struct SaveHeader {
  std::string label;
  std::string script;
  std::array<std::string, 10> callStack;
  std::string background, overlay, mask;
  std::array<std::string, 40> characters;
  std::string speaker, voice, thumbnail;
  std::string message;                   // lines joined by line feeds
  std::array<std::string, 6> nameTexts;  // texts 4-9; text 9 is the scene title
  std::string loopEffect;
  std::array<std::string, 32> objects;
  std::string face, windowPicture, pageSpeaker, pageVoices, backgroundAnimation, backgroundVoice;
  std::array<std::string, 5> emotionNames, emotionParameters;
  std::vector<SavedBacklogEntry> backlog;  // newest first
};

// The slot label: "%d/%02d/%02d %02d:%02d:%02d\n%s"; a title of "0" is written empty.
std::string FormatSlotLabel(int year, int month, int day, int hour, int minute, int second,
                            std::string_view title);

// Builds the 32,768-byte block. Backlog entries are added while they end inside the block; the
// first that does not is cut off by the end of the block and not counted. False when the fixed
// texts alone do not fit (nothing sensible could be stored).
bool BuildHeaderBlock(SaveHeader header, std::vector<uint8_t>& block);

// Reads a block back. Refuses (false, `error` set) a text that runs past the block, a backlog
// count the block cannot hold, and a name that could reach outside the game folder.
bool ParseHeaderBlock(std::span<const uint8_t> block, SaveHeader& header, std::string& error);

// The label of a slot file from the start of its header block; empty when there is none.
std::string SlotLabelFromBlock(std::span<const uint8_t> start);

inline size_t SlotFileSize(int thumbWidth, int thumbHeight) {
  return kSlotFixedSize + 4 * static_cast<size_t>(thumbWidth) * static_cast<size_t>(thumbHeight);
}

// The seven banks after the thumbnail, in file order.
void StoreSlotBanks(const VariableStore& vars, std::vector<uint8_t>& out);
// Reads them from `bytes` (exactly the banks' size); B20000+ and S6 are left as they were.
void LoadSlotBanks(std::span<const uint8_t> bytes, VariableStore& vars);
inline constexpr size_t kSlotBanksSize = 20000 + 30000 + 1250 + 4000 * 4;

// "save%02d.sav"
std::string SlotFileName(int slot);

}  // namespace vesk
