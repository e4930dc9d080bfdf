// Sprite and background set definitions: blocks of bodies, faces and parts in "_sprset" and
// "_bgset", expanded into alias lists. An alias line "#NAME" is followed by the picture lines to
// stack, up to the next line that begins with '#'.
#pragma once

#include <string>
#include <vector>

namespace vesk {

struct Engine;

enum SetKind : int { kSpriteSets = 0, kBackgroundSets = 1 };

// A PREFIX line: the alias prefix and the body names defined under it, in order.
struct SetPrefix {
  std::string name;
  std::vector<std::string> bodies;
};

struct SetDefinitions {
  std::vector<std::string> spriteAliases;
  std::vector<std::string> spriteAliasNames;  // the "#" lines of spriteAliases up to "#END"
  std::vector<std::string> backgroundAliases;
  std::vector<std::string> backgroundAliasNames;
  std::vector<SetPrefix> prefixes;  // emptied for sprites, extended by backgrounds
};

// Capacity of one block; entries beyond it are left out with a report.
inline constexpr size_t kMaxSetBodies = 300;
inline constexpr size_t kMaxSetFaces = 500;
inline constexpr size_t kMaxSetParts = 500;
inline constexpr size_t kMaxSetParts2 = 500;

// Expands the definition lines (the definition script's string table, in order) into the alias
// list of `kind`, replacing it, and extends the prefix list (emptied first for sprites).
void BuildSetDefinitions(Engine& e, const std::vector<std::string>& lines, int kind);

// The alias names of an alias list: every line that begins with '#' except the two section
// headers given, stopping at "#END".
std::vector<std::string> ExtractAliasNames(const std::vector<std::string>& aliases,
                                           const char* header, const char* header2);

// Start-up steps 24 and 25: reads "_sprset" / "_bgset" when present and builds their lists.
void LoadSetDefinitions(Engine& e, int kind);

}  // namespace vesk
