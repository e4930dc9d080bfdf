/*
 * Keeps a running game in step with its script sources under `vesk play --dev`. The first poll
 * records each source's stamp and lines. Later polls run every kLiveReloadPollMs, or at once after
 * an F5 request; each collects changed sources, compiles them, rebuilds and reopens the script
 * container, and moves call returns, choice positions and the running scenario from old lines to
 * new ones. Problems are kept per script, with "" for the folder as a whole, and printed only when
 * they change. EnableLiveReload must be called first, then PollLiveReload repeatedly.
 */
#include "devtools/live_reload.h"

#include <cstdio>
#include <set>

#include "archive/archives.h"
#include "core/engine.h"
#include "devtools/script_build.h"
#include "devtools/script_resume.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "script/interpreter.h"
#include "text/message_text.h"

namespace vesk {
namespace fs = std::filesystem;

namespace {

void SetProblems(LiveReload& lr, const std::string& key, std::vector<std::string> lines) {
  auto known = lr.problems.find(key);
  // Unchanged problems are neither printed nor marked dirty. A known key compares its lines, while
  // an unknown key needs non-empty lines to count as a change, so the same errors on every poll
  // print only once.
  if (known != lr.problems.end() ? known->second == lines : lines.empty()) return;
  for (const std::string& line : lines) std::fprintf(stderr, "%s\n", SjisToUtf8(line).c_str());
  lr.stripDirty = true;
  if (lines.empty()) {
    lr.problems.erase(key);
  } else {
    lr.problems[key] = std::move(lines);
  }
}

// The sources in build order: scripts.lst when the folder has one, else by name.
bool ListSources(const LiveReload& lr, ScriptNameList& list, std::string& error) {
  if (!ListScriptSources(lr.sourceDir, list, error)) return false;
  const fs::path order = lr.sourceDir / "scripts.lst";
  // Without scripts.lst, the name order from ListScriptSources stands.
  return !fs::exists(order) || OrderScriptsByListFile(list, order, error);
}

std::vector<std::string> ReadLines(const fs::path& source) {
  std::vector<std::string> lines;
  CompileReport ignored;
  ReadSourceLines(source, false, lines, ignored);
  return lines;
}

std::optional<fs::file_time_type> Stamp(const fs::path& file) {
  std::error_code ec;
  const auto t = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  return t;
}

void Start(Engine& e, LiveReload& lr) {
  lr.started = true;
  // The compiler takes the engine's text pause and name bracket modes, so rebuilt scripts follow
  // the settings the engine runs with.
  lr.compiler.settings.textPauseMode = e.settings.textPauseMode;
  lr.compiler.settings.nameBracketMode = e.settings.nameBracketMode;
  std::string error;
  if (!ListSources(lr, lr.compiler.scripts, error)) {
    SetProblems(lr, "", {"vesk: --dev: " + Utf8ToSjis(error)});
    return;
  }
  const ScriptNameList& list = lr.compiler.scripts;
  for (size_t i = 0; i < list.names.size(); ++i) {
    // A source written after its compiled file counts as changed: the first look rebuilds it.
    const auto source = Stamp(list.paths[i]);
    const auto compiled = Stamp(CompiledPathFor(list.paths[i]));
    // Only a source older than its compiled file gets a stamp. One without a stamp is unknown to
    // ChangedScripts and is rebuilt on the next look.
    if (source && compiled && *compiled > *source) lr.stamps[list.paths[i]] = *source;
    // These lines are the old side when a later reload maps positions.
    lr.lines[list.names[i]] = ReadLines(list.paths[i]);
  }
  std::fprintf(stderr, "vesk: --dev: watching %zu scripts in %s (F5 reloads the running one)\n",
               list.names.size(), lr.sourceDir.string().c_str());
}

// Scripts whose source file is new or was written since the last look.
std::set<std::string> ChangedScripts(LiveReload& lr) {
  std::set<std::string> changed;
  ScriptNameList now;
  std::string error;
  // Listing again each time lets a newly added source appear; a listing failure reports no
  // changes.
  if (!ListScriptSources(lr.sourceDir, now, error)) return changed;
  for (size_t i = 0; i < now.names.size(); ++i) {
    const auto t = Stamp(now.paths[i]);
    if (!t) continue;
    auto known = lr.stamps.find(now.paths[i]);
    if (known != lr.stamps.end() && known->second == *t) continue;
    // The stamp is stored before compiling, so a script that fails to compile is tried again only
    // after it is saved again.
    lr.stamps[now.paths[i]] = *t;
    changed.insert(now.names[i]);
  }
  return changed;
}

// Compiles one script and writes its compiled file; false (its problems shown, nothing
// written) when it has errors, so the engine goes on with the compiled script it has.
bool CompileClean(LiveReload& lr, const std::string& name) {
  CompiledScript out;
  CompileReport report;
  const int status = CompileSource(lr.compiler, name, out, report);
  std::vector<std::string> problems;
  const int at = FindScript(lr.compiler.scripts, name);
  const std::string file =
      at < 0 ? name : Utf8ToSjis(lr.compiler.scripts.paths[size_t(at)].string());
  for (const CompileMessage& m : report.messages) {
    // Message lines are counted from 0 and shown from 1; a message with a negative line names only
    // the file.
    problems.push_back(file + (m.line >= 0 ? ":" + std::to_string(m.line + 1) : "") + ": " +
                       m.text);
  }
  if (status != 0 && problems.empty()) problems.push_back(file + ": cannot be compiled");
  // Any message, not only a refusal, keeps the old compiled file.
  if (report.refused || !problems.empty()) {
    problems.push_back(name + ": not reloaded, the game goes on with the old script");
    SetProblems(lr, name, std::move(problems));
    return false;
  }
  std::string error;
  const std::vector<uint8_t> bytes = WriteCompiledScript(out);
  // Reload calls this only for names that FindScript finds, so `at` is not negative here.
  if (!WriteFileAtomically(CompiledPathFor(lr.compiler.scripts.paths[size_t(at)]), bytes.data(),
                           bytes.size(), error)) {
    SetProblems(lr, name, {Utf8ToSjis(error)});
    return false;
  }
  SetProblems(lr, name, {});
  return true;
}

// Reads whichever container is open now: before ReopenScriptContainer that holds the old code,
// after it the new code.
std::optional<CompiledScript> ReadFromContainers(Engine& e, const std::string& name) {
  CompiledScript script;
  std::string error;
  auto entry = LoadScriptEntry(e, name);
  if (!entry || !ReadCompiledScript(entry->bytes, script, error)) return std::nullopt;
  return script;
}

// The code of every reloaded script a CALL will return into, as it was before the rebuild.
std::map<std::string, std::vector<uint8_t>> CallerCode(Engine& e,
                                                       const std::set<std::string>& names) {
  std::map<std::string, std::vector<uint8_t>> out;
  // Each rebuilt caller is read once, however many frames name it.
  for (int d = 0; d < e.interp.callDepth; ++d) {
    const std::string& caller = e.interp.callStack[size_t(d)].caller;
    if (!names.count(caller) || out.count(caller)) continue;
    if (auto old = ReadFromContainers(e, caller)) out[caller] = std::move(old->code);
  }
  return out;
}

uint32_t MapPosition(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                     const std::vector<std::string>& oldLines,
                     const std::vector<std::string>& newLines, uint32_t pos) {
  // A position becomes a line plus the records into it, the line follows the edit, and the place
  // is turned back into a position in the new code.
  LinePlace place = FindLinePlace(before, pos, false);
  place.line = MapEditedLine(oldLines, newLines, place.line);
  return PositionOfPlace(after, place);
}

// Return positions of CALLs into a reloaded script follow its lines to the new code.
void RemapCallers(Engine& e, const std::map<std::string, std::vector<uint8_t>>& oldCode,
                  const std::map<std::string, std::vector<std::string>>& oldLines,
                  const std::map<std::string, std::vector<std::string>>& newLines) {
  for (const auto& [name, before] : oldCode) {
    auto after = ReadFromContainers(e, name);
    // A caller whose new code or either line list is missing keeps its old return position.
    if (!after || !oldLines.count(name) || !newLines.count(name)) continue;
    for (int d = 0; d < e.interp.callDepth; ++d) {
      CallFrame& frame = e.interp.callStack[size_t(d)];
      if (frame.caller != name) continue;
      frame.returnPos =
          MapPosition(before, after->code, oldLines.at(name), newLines.at(name), frame.returnPos);
    }
  }
}

// The choice constructs the scenario stands in keep their option and end positions.
void RemapChoices(Engine& e, const std::vector<uint8_t>& before,
                  const std::vector<std::string>& oldLines,
                  const std::vector<std::string>& newLines) {
  // `after` is the slot's code, so this must run after the slot holds the new script; `before` is
  // the copy taken earlier.
  const std::vector<uint8_t>& after = e.interp.slots[0].code;
  auto map = [&](uint32_t pos) { return MapPosition(before, after, oldLines, newLines, pos); };
  for (int level = 1; level <= e.interp.blockLevel && level <= kBlockLevelLimit; ++level) {
    ChoiceList& list = e.interp.choices[size_t(level - 1)];
    for (ChoiceList::Option& o : list.options) o.body = map(o.body);
    list.endPos = map(list.endPos);
    // A negative cancelPos means there is no cancel position, and it is kept as it is.
    if (list.cancelPos >= 0) list.cancelPos = int32_t(map(uint32_t(list.cancelPos)));
  }
}

// Loads the new compiled scenario into slot 0 and puts it where the old one stood: a message
// held by a click wait is shown again from its first line, anything else goes on with the
// record that was next. Variables, layers and sound are left alone.
void ResumeScenario(Engine& e, const std::vector<std::string>& oldLines,
                    const std::vector<std::string>& newLines) {
  ScriptSlot& slot = e.interp.slots[0];
  const bool waiting = e.game.waitKind == 1 || e.game.waitKind == 2;
  // The click-wait flag goes into FindLinePlace, and the place.message it yields later decides
  // whether the shown message is cleared.
  LinePlace place = FindLinePlace(slot.code, slot.pc, waiting);
  const int oldLine = place.line;
  place.line = MapEditedLine(oldLines, newLines, place.line);
  // The old code is copied because loading replaces slot.code, and RemapChoices needs both
  // versions.
  const std::vector<uint8_t> before = slot.code;
  if (!LoadScriptIntoSlot(e, slot.name, 0)) return;
  SeekToLine(e, place.line);
  // With no records before the place, the position from SeekToLine stands; otherwise the exact
  // record within the line is found in the new code.
  if (place.recordsBefore > 0) slot.pc = PositionOfPlace(slot.code, place);
  RemapChoices(e, before, oldLines, newLines);
  if (place.message) {
    e.game.waitKind = 0;
    ClearMessage(e);
  }
  std::fprintf(stderr, "vesk: reloaded %s at line %d (was line %d)\n",
               SjisToUtf8(slot.name).c_str(), place.line + 1, oldLine + 1);
}

void Reload(Engine& e, LiveReload& lr, const std::set<std::string>& names) {
  std::string error;
  if (!ListSources(lr, lr.compiler.scripts, error)) {
    SetProblems(lr, "", {"vesk: --dev: " + Utf8ToSjis(error)});
    // Every script counts as changed again, so fixing scripts.lst brings the changes in.
    lr.stamps.clear();
    return;
  }
  // A changed _DEF drops the cached global defines so the next compile reads them anew.
  if (names.count("_DEF")) {
    lr.compiler.globalDefinesLoaded = false;
    lr.compiler.globalDefines.clear();
  }
  std::set<std::string> rebuilt;
  std::map<std::string, std::vector<std::string>> newLines;
  for (const std::string& name : names) {
    const int at = FindScript(lr.compiler.scripts, name);
    // Names compile in set order. A name that is unlisted or fails to compile is left out of the
    // rebuild, but it does not stop the others.
    if (at < 0 || !CompileClean(lr, name)) continue;
    rebuilt.insert(name);
    newLines[name] = ReadLines(lr.compiler.scripts.paths[size_t(at)]);
  }
  if (rebuilt.empty()) return;
  // Old caller code is read before the container is rebuilt and reopened, since afterwards only
  // the new code is there.
  const auto callers = CallerCode(e, rebuilt);
  const fs::path container =
      ResolveGamePath(e.gameDir, "vq_scr.vsk").value_or(e.gameDir / "vq_scr.vsk");
  std::vector<std::string> problems, warnings;
  if (!BuildScriptContainer(lr.compiler.scripts, container, problems, warnings)) {
    for (std::string& p : problems) p = "vesk: " + Utf8ToSjis(p);
    SetProblems(lr, "", std::move(problems));
    return;
  }
  SetProblems(lr, "", {});
  ReopenScriptContainer(e);
  RemapCallers(e, callers, lr.lines, newLines);
  const std::string running = e.interp.slots[0].name;
  for (const std::string& name : rebuilt) {
    if (name == running) {
      ResumeScenario(e, lr.lines[name], newLines[name]);
    } else {
      std::fprintf(stderr, "vesk: rebuilt %s (it takes effect when the engine next loads it)\n",
                   SjisToUtf8(name).c_str());
    }
    // lr.lines moves to the new text only after it has served as the old side for this script.
    lr.lines[name] = std::move(newLines[name]);
  }
}

}  // namespace

// Only the state is made here; scanning waits for the first poll.
void EnableLiveReload(Engine& e, const fs::path& sourceDir) {
  e.liveReload = std::make_shared<LiveReload>();
  e.liveReload->sourceDir = sourceDir;
}

void PollLiveReload(Engine& e) {
  LiveReload* lr = e.liveReload.get();
  if (lr == nullptr) return;
  const int64_t now = GetTimeMs(e.platform);
  if (!lr->started) {
    Start(e, *lr);
    lr->lastPollMs = now;
    return;
  }
  if (!lr->reloadRequested && now - lr->lastPollMs < kLiveReloadPollMs) return;
  lr->lastPollMs = now;
  std::set<std::string> names = ChangedScripts(*lr);
  // F5 rebuilds the running scenario even when its source is unchanged.
  if (lr->reloadRequested && !e.interp.slots[0].name.empty()) names.insert(e.interp.slots[0].name);
  lr->reloadRequested = false;
  if (!names.empty()) Reload(e, *lr, names);
}

bool RequestScriptReload(Engine& e) {
  if (e.liveReload == nullptr) return false;
  e.liveReload->reloadRequested = true;
  return true;
}

}  // namespace vesk
