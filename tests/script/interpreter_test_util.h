// A small game for interpreter tests: scenario sources compiled in memory, packed into a script
// container in a temporary folder, and an engine on a clock the test controls.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "core/engine.h"

namespace vesk::test {

// The clock moves only by `NowMs` reads (`msPerRead`) and by what the test adds.
struct ScriptClock {
  int64_t nowMs = 1000;
  int64_t msPerRead = 0;
};

class ScriptGame {
 public:
  ScriptGame();
  ~ScriptGame();
  ScriptGame(const ScriptGame&) = delete;
  ScriptGame& operator=(const ScriptGame&) = delete;

  // Compiles lines (UTF-8 is converted to Shift-JIS) as script `name`.
  void Add(const std::string& name, std::vector<std::string> lines, int32_t readFlagBase = -1);
  // Adds a script given as its code bytes (no labels or strings unless given).
  void AddRaw(const std::string& name, std::vector<uint8_t> code,
              std::vector<std::string> strings = {});
  // Writes the container, opens it, fills the dispatch tables and loads `start` in script mode.
  void Start(const std::string& start = "MAIN");
  // One frame: the frame start is the current clock, then the tick, then 16 ms pass.
  void Frame();
  void Frames(int n);
  // Frames until slot 0 stops at a wait or the game stops, at most `limit`.
  void RunUntilIdle(int limit = 200);

  int V(int index) const { return e->vars.v[index]; }
  int S(int index) const { return e->vars.scene[index]; }
  bool Reported(std::string_view text) const;

  ScriptClock clock;
  std::unique_ptr<Engine> e;

 private:
  struct Source {
    std::string name;
    std::vector<uint8_t> bytes;
    int32_t readFlagBase;
  };
  std::vector<Source> sources_;
  std::filesystem::path dir_;
};

}  // namespace vesk::test
