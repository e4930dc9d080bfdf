// A whole file mapped read-only into memory. Pages are read from disk when first touched, so a
// large file of which little is used costs little time to open and little resident memory.
//
// The mapping stays valid while the file is replaced by rename (the old contents stay mapped),
// which is how the engine and the tools write every file; a file cut short in place by another
// program while it is mapped is not guarded against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace vesk {

class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  ~MappedFile();

  // Maps a regular, non-empty file, dropping any earlier mapping; false when it cannot.
  bool Open(const std::filesystem::path& file);
  void Close();

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace vesk
