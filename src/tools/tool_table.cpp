#include "tools/tool_table.h"

#include "tools/build.h"
#include "tools/compile.h"
#include "tools/config.h"
#include "tools/disasm.h"
#include "tools/extract.h"
#include "tools/image.h"
#include "tools/list.h"
#include "tools/new_game.h"
#include "tools/pack.h"
#include "tools/save.h"
#include "tools/wady.h"

namespace vesk {

// Keep alphabetical; `vesk --help` lists them in this order.
static const ToolEntry kTools[] = {
    {"build", "compile a game's scripts and pack vq_scr.vsk", RunBuildTool},
    {"compile", "compile one scenario script (.S) into its compiled form (.CMP)", RunCompileTool},
    {"config", "settings file _CONFIG.VSK to commented text and back", RunConfigTool},
    {"disasm", "show the records, labels and strings of a compiled script", RunDisasmTool},
    {"extract", "copy entries of a resource container out to files", RunExtractTool},
    {"image", "pack a PNG or JPEG picture, or unpack a packed picture", RunImageTool},
    {"list", "list the entries of a resource container", RunListTool},
    {"new", "write the source tree of a new game (settings, scripts, pictures)", RunNewGameTool},
    {"pack", "write a resource container from files", RunPackTool},
    {"save", "inspect a save slot or the global save data", RunSaveTool},
    {"wady", "encode WAV as WADY music, or decode WADY music to WAV", RunWadyTool},
};

std::span<const ToolEntry> ToolTable() {
  return kTools;
}

}  // namespace vesk
