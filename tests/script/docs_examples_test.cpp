// The examples of docs/script-language.md: each ```vesk block, compiled, must disassemble to the
// ```disasm block that follows it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "compiler_test_util.h"
#include "script/disassembler.h"
#include "support/test_paths.h"

namespace vesk::test {
namespace {

// The fenced blocks of a Markdown text, as (info word, lines).
std::vector<std::pair<std::string, std::vector<std::string>>> FencedBlocks(std::istream& in) {
  // A line starting with ``` toggles inside and outside. An opening fence starts a block named by
  // the rest of its line, fence lines are not stored, and an unclosed last block keeps every line
  // to the end.
  std::vector<std::pair<std::string, std::vector<std::string>>> blocks;
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.starts_with("```")) {
      if (!inside) blocks.push_back({line.substr(3), {}});
      inside = !inside;
    } else if (inside) {
      blocks.back().second.push_back(line);
    }
  }
  return blocks;
}

TEST(DocsExamples, ScriptLanguageExamplesCompileAsShown) {
  std::ifstream file(std::string(vesk::test::SourceDir()) + "/docs/script-language.md");
  ASSERT_TRUE(file) << "docs/script-language.md";
  const auto blocks = FencedBlocks(file);
  int checked = 0;
  // Only a vesk block directly followed by a disasm block is compiled; any other block is skipped.
  for (size_t i = 0; i + 1 < blocks.size(); ++i) {
    if (blocks[i].first != "vesk" || blocks[i + 1].first != "disasm") continue;
    std::vector<std::string> source;
    // The document is UTF-8 but the compiler reads Shift-JIS, so each line is converted first.
    for (const auto& l : blocks[i].second) source.push_back(Sjis(l));
    const Compiled c = CompileText(source);
    EXPECT_TRUE(c.report.messages.empty());
    std::istringstream text(DisassembleScript(c.script));
    std::vector<std::string> records;
    for (std::string l; std::getline(text, l);) {
      // Disassembly lines beginning with ';' are left out of the comparison.
      if (!l.starts_with(";")) records.push_back(l);
    }
    EXPECT_EQ(records, blocks[i + 1].second) << "example " << checked + 1;
    ++checked;
  }
  // Requiring at least two checked pairs keeps the test from passing when no pair is found.
  EXPECT_GE(checked, 2);
}

}  // namespace
}  // namespace vesk::test
