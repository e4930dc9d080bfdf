#include "app/run_outputs.h"

#include <charconv>
#include <cstdio>

#include "app/engine.h"
#include "platform/files.h"

namespace vesk {
namespace {

struct VarName {
  char bank = 0;
  int index = 0;
};

bool ParseVarName(std::string_view text, VarName& out) {
  if (text.size() < 2 || text[0] < 'A' || text[0] > 'Z') return false;
  out.bank = text[0];
  auto [ptr, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), out.index);
  return ec == std::errc() && ptr == text.data() + text.size() && out.index >= 0;
}

bool ReadNamed(Engine& e, VarName v, int32_t& value) {
  if (v.bank == 'S' && v.index < static_cast<int>(e.vars.scene.size())) {
    value = e.vars.scene[v.index];
    return true;
  }
  if (v.bank == 'G' && v.index < static_cast<int>(e.vars.settings.size())) {
    value = e.vars.settings[v.index];
    return true;
  }
  return false;
}

bool DumpItem(Engine& e, std::string_view item, std::string& out, std::string& error) {
  size_t dash = item.find('-');
  VarName first, last;
  bool ok = ParseVarName(item.substr(0, dash), first);
  last = first;
  if (ok && dash != std::string_view::npos) ok = ParseVarName(item.substr(dash + 1), last);
  if (!ok || last.bank != first.bank || last.index < first.index) {
    error = "bad variable list item '" + std::string(item) + "'";
    return false;
  }
  for (int i = first.index; i <= last.index; ++i) {
    int32_t value = 0;
    if (!ReadNamed(e, {first.bank, i}, value)) {
      error = "no variable " + std::string(1, first.bank) + std::to_string(i);
      return false;
    }
    out += first.bank + std::to_string(i) + "=" + std::to_string(value) + "\n";
  }
  return true;
}

}  // namespace

bool FormatVariableDump(Engine& e, std::string_view list, std::string& out, std::string& error) {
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
  auto field = [&json](const char* name, int64_t value, bool last = false) {
    json += std::string("  \"") + name + "\": " + std::to_string(value) + (last ? "\n" : ",\n");
  };
  field("gameMode", g.gameMode);
  field("overlayScreen", g.overlayScreen);
  field("waitKind", g.waitKind);
  field("frameCount", e.platform.presentedFrames);
  field("frameCounter", e.sys.frameCounter, true);
  json += "}\n";
  return json;
}

bool WriteRunOutputs(Engine& e) {
  bool ok = true;
  if (!e.platform.screenshotError.empty()) {
    std::fprintf(stderr, "vesk: %s\n", e.platform.screenshotError.c_str());
    ok = false;
  }
  if (!e.options.dumpVars.empty()) {
    std::string out, error;
    if (FormatVariableDump(e, e.options.dumpVars, out, error)) {
      std::fputs(out.c_str(), stdout);
    } else {
      std::fprintf(stderr, "vesk: --dump-vars: %s\n", error.c_str());
      ok = false;
    }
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
