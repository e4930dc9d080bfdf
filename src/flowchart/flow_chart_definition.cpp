/*
 * Turns the lines of "seltree" into a FlowChartDefinition. "EXIT:", "PAGE:" and "DESC" lines set
 * the exit box, the page buttons and each level's caption layout. A line starting with one of four
 * Shift-JIS markers becomes a node, kept in file order; that order alone later groups chapters,
 * pages, scenes and points. CountFlowPoints then walks the nodes and tallies each point against
 * the last node before it that is not a point.
 */
#include "flowchart/flow_chart_definition.h"

#include <string_view>

#include "core/fields.h"

namespace vesk {
namespace {

struct Marker {
  std::string_view bytes;
  int kind;
};

// "●", "▲", "○", "・" in Shift-JIS.
constexpr Marker kMarkers[] = {{"\x81\x9C", kFlowChapter},
                               {"\x81\xA3", kFlowPageBreak},
                               {"\x81\x9B", kFlowScene},
                               {"\x81\x45", kFlowPoint}};

// Returns 0 for a line that starts with none of the markers, which ParseFlowChart skips.
int NodeKind(std::string_view line) {
  for (const Marker& m : kMarkers) {
    if (line.starts_with(m.bytes)) return m.kind;
  }
  return 0;
}

// `rest` is the line after its two-byte marker. Numeric fields go to flag, position and picture
// position; text fields go to caption, picture and extra.
FlowNode ReadNode(int kind, std::string_view rest) {
  FlowNode n;
  n.kind = kind;
  n.flag = FieldNumber(rest, 0);
  n.x = FieldNumber(rest, 1);
  n.y = FieldNumber(rest, 2);
  n.text = FieldText(rest, 3);
  n.picture = FieldText(rest, 4);
  n.extra = FieldText(rest, 5);
  n.px = FieldNumber(rest, 6);
  n.py = FieldNumber(rest, 7);
  return n;
}

// "DESC" d: the level is d - 1 for d of 1 to 3, level 0 for anything else.
void ReadCaptions(FlowChartDefinition& d, std::string_view line) {
  // Drops "DESC" from the first field and reads the number after it. For example, "DESC2" selects
  // level 1.
  const int n = ParseNumber(FieldText(line, 0).substr(4));
  auto& level = d.captions[n >= 1 && n <= 3 ? n - 1 : 0];
  // Each level has five caption lines, each read from three fields: dx, dy and size.
  for (int k = 0; k < 5; ++k) {
    level[k] = {FieldNumber(line, 1 + 3 * k), FieldNumber(line, 2 + 3 * k),
                FieldNumber(line, 3 + 3 * k)};
  }
}

void ReadPageButtons(FlowChartDefinition& d, std::string_view line) {
  d.pageLeftX = FieldNumber(line, 1);
  d.pageLeftY = FieldNumber(line, 2);
  d.pageRightX = FieldNumber(line, 3);
  d.pageRightY = FieldNumber(line, 4);
  // Twenty numbers make ten x, y pairs, one per page button.
  for (int i = 0; i < 20; ++i) d.pageButtons[i] = FieldNumber(line, 5 + i);
}

}  // namespace

FlowChartDefinition ParseFlowChart(const std::vector<std::string>& lines) {
  FlowChartDefinition d;
  for (const std::string& line : lines) {
    if (line.starts_with("EXIT:")) {
      d.exitX1 = FieldNumber(line, 1);
      d.exitY1 = FieldNumber(line, 2);
      d.exitX2 = FieldNumber(line, 3);
      d.exitY2 = FieldNumber(line, 4);
    } else if (line.starts_with("PAGE:")) {
      ReadPageButtons(d, line);
    } else if (line.starts_with("DESC")) {
      ReadCaptions(d, line);
    } else if (const int kind = NodeKind(line); kind != 0 && d.nodes.size() < kFlowNodeLimit) {
      d.nodes.push_back(ReadNode(kind, std::string_view(line).substr(2)));
    }
  }
  return d;
}

void CountFlowPoints(FlowChartDefinition& d, const std::function<bool(int flag)>& opened) {
  // Each node that is not a point restarts its own tallies and becomes the owner. Points before
  // any such node are not counted.
  FlowNode* owner = nullptr;
  for (FlowNode& n : d.nodes) {
    if (n.kind != kFlowPoint) {
      owner = &n;
      n.points = n.opened = 0;
      continue;
    }
    if (owner == nullptr) continue;
    ++owner->points;
    if (opened(n.flag)) ++owner->opened;
  }
}

}  // namespace vesk
