/*
 * Turns a finished engine into run outputs: --dump-vars lines on stdout, a report of unimplemented
 * features, and a JSON state file. FormatVariableDump splits the list on commas and passes each
 * item to DumpItem, which resolves both ends through ParseDumpName. FormatStateJson builds the
 * dump from the game, interpreter, flow-chart, roll and layer state. WriteRunOutputs runs every
 * requested output even after an earlier one fails, and returns the combined result.
 */
#include "app/run_outputs.h"

#include <cstdio>
#include <optional>

#include "core/engine.h"
#include "core/json_string.h"
#include "core/unimplemented_log.h"
#include "extras/character_viewer.h"
#include "graphics/layer_dump.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "script/variable_names.h"
#include "script/variables.h"

namespace vesk {
namespace {

// One end of a --dump-vars item: a bank letter and an index the bank accepts ("V12", "E999").
std::optional<VariableName> ParseDumpName(std::string_view text, std::string& error) {
  // The name must parse and must start with a letter that FindBankLetter knows. Its index is then
  // checked against that bank, so "V12" passes only when bank V has an index 12.
  auto name = ParseVariableName(text);
  if (!name || text.empty() || !FindBankLetter(text[0])) {
    error = "bad variable name '" + std::string(text) + "'";
    return std::nullopt;
  }
  if (auto problem = CheckVariableIndex(*FindBankLetter(name->bank), name->index)) {
    error = "no variable " + std::string(text);
    return std::nullopt;
  }
  return name;
}

bool DumpItem(Engine& e, std::string_view item, std::string& out, std::string& error) {
  // Without a dash, substr(0, npos) takes the whole item and last stays equal to first, so "S800"
  // dumps one variable.
  const size_t dash = item.find('-');
  auto first = ParseDumpName(item.substr(0, dash), error);
  if (!first) return false;
  auto last = first;
  if (dash != std::string_view::npos) last = ParseDumpName(item.substr(dash + 1), error);
  if (!last) return false;
  // Both ends must share a bank and must not descend: "V3-V1" and "V1-S3" are refused.
  if (last->bank != first->bank || last->index < first->index) {
    error = "bad variable list item '" + std::string(item) + "'";
    return false;
  }
  // Values are read at consecutive variable numbers starting from the first end. "V1-V3" reads
  // first->number, +1 and +2, and labels them V1, V2 and V3.
  for (int i = first->index; i <= last->index; ++i) {
    const int32_t value = ReadVariableConst(e, first->number + (i - first->index));
    out += first->bank + std::to_string(i) + "=" + std::to_string(value) + "\n";
  }
  return true;
}

std::string FlowChartJson(const FlowChartState& f) {
  return "{\"level\": " + std::to_string(f.level) + ", \"chapter\": " + std::to_string(f.chapter) +
         ", \"scene\": " + std::to_string(f.scene) + ", \"page\": " + std::to_string(f.page) +
         ", \"pageCount\": " + std::to_string(f.pageCount) +
         ", \"shown\": " + std::to_string(f.shown.size()) +
         ", \"hovered\": " + std::to_string(f.hovered) + "}";
}

// The roll lines on screen from the oldest: x, y and alpha.
std::string RollLinesJson(const RollState& r) {
  // Walks the ring from one past nextSlot and wraps round to nextSlot itself. With four lines and
  // nextSlot 1, the order is slots 2, 3, 0, 1. Slots with no loaded picture are skipped, and an
  // empty ring gives "[]" without a modulo by zero.
  std::string json = "[";
  const size_t n = r.lines.size();
  for (size_t i = 1; i <= n; ++i) {
    const RollLine& line = r.lines[(size_t(r.nextSlot) + i) % n];
    if (!line.picture.loaded()) continue;
    // If json holds more than the opening bracket, an entry is already written, so a separator
    // comes first.
    json += (json.size() > 1 ? ", [" : "[") + std::to_string(line.x) + ", " +
            std::to_string(line.y) + ", " + std::to_string(line.alpha) + "]";
  }
  return json + "]";
}

}  // namespace

bool FormatVariableDump(Engine& e, std::string_view list, std::string& out, std::string& error) {
  // Empty items, from ",," or a trailing comma, are skipped. The first bad item stops the walk,
  // and out keeps only the lines of the items before it.
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (!item.empty() && !DumpItem(e, item, out, error)) return false;
  }
  return true;
}

std::string FormatStateJson(const Engine& e) {
  const GameState& g = e.game;
  std::string json = "{\n";
  // Every field line ends with a comma. The closing layers line is written by hand without one, so
  // the object stays valid JSON.
  auto field = [&json](const char* name, int64_t value, bool last = false) {
    json += std::string("  \"") + name + "\": " + std::to_string(value) + (last ? "\n" : ",\n");
  };
  field("gameMode", g.gameMode);
  field("overlayScreen", g.overlayScreen);
  field("waitKind", g.waitKind);
  field("screenMode", g.screenMode);
  field("skipMode", g.skipMode);
  field("autoMode", g.autoMode);
  field("confirmOpen", g.confirmOpen);
  field("systemMenu", e.systemMenu.kind);
  json += "  \"playerNames\": [";
  for (size_t i = 0; i < e.settings.playerNames.size(); ++i) {
    json += (i ? ", " : "") + JsonString(e.settings.playerNames[i]);
  }
  json += "],\n";
  // Only script slot 0 is reported, both for the script name and for pc.
  json += "  \"script\": " + JsonString(e.interp.slots[0].name) + ",\n";
  field("pc", e.interp.slots[0].pc);
  field("callDepth", e.interp.callDepth);
  field("frameCount", e.platform.presentedFrames);
  field("frameCounter", e.sys.frameCounter);
  json += "  \"flowChart\": " + FlowChartJson(e.flowChart) + ",\n";
  json += "  \"rollLines\": " + RollLinesJson(e.roll) + ",\n";
  json += "  \"characterViewer\": " + CharacterViewerJson(e) + ",\n";
  field("rollEnding", e.roll.ending);
  json += "  \"layers\": " + FormatLayerStackJson(e, 4) + "\n";
  json += "}\n";
  return json;
}

// Each failure goes to stderr with a "vesk:" prefix and clears ok, but the later outputs still
// run.
bool WriteRunOutputs(Engine& e) {
  bool ok = true;
  if (!e.platform.screenshotError.empty()) {
    std::fprintf(stderr, "vesk: %s\n", e.platform.screenshotError.c_str());
    ok = false;
  }
  if (!e.options.dumpVars.empty()) {
    std::string out, error;
    // When the list is bad, none of the partial dump reaches stdout.
    if (FormatVariableDump(e, e.options.dumpVars, out, error)) {
      std::fputs(out.c_str(), stdout);
    } else {
      std::fprintf(stderr, "vesk: --dump-vars: %s\n", error.c_str());
      ok = false;
    }
  }
  if (e.options.reportUnimplemented) {
    std::string text = FormatUnimplemented(e.unimplemented);
    // An empty report still prints a line, so the output always shows that the check ran.
    std::fputs(text.empty() ? "unimplemented: none\n" : ("unimplemented:\n" + text).c_str(),
               stdout);
  }
  if (!e.options.dumpState.empty()) {
    std::string json = FormatStateJson(e), error;
    if (!WriteFileAtomically(e.options.dumpState, json.data(), json.size(), error)) {
      std::fprintf(stderr, "vesk: %s\n", error.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace vesk
