// Building the chart's screen for its level: which nodes are shown, the page count, and the
// background with the captions of the opened nodes drawn into it.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/engine.h"
#include "flowchart/flow_chart_internal.h"
#include "text/font_setup.h"
#include "text/small_text.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

// At most 50 nodes go into the shown list; any further matches are dropped.
constexpr size_t kShownLimit = 50;
constexpr uint32_t kCaptionColour = 0xFFFFFFFF;
constexpr char kChapterBackground[] = "CP01";
// The opened and total points of a scene, beside its caption on the chapter's page.
constexpr int kCountDx = 304, kCountDy = 14, kCountSize = 20;

// The Shift-JIS lead-byte ranges: a byte in them starts a two-byte character.
bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The caption's lines, split at "\N" but never inside a double-byte character whose second byte
// happens to be a backslash.
std::vector<std::string> CaptionLines(const std::string& text) {
  // Starts with one empty line, so text without "\N" yields one line and empty text yields one
  // empty line. For example, "A\NB" gives "A" and "B".
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A lead byte in the last position has no second byte, so it is copied alone by the last
    // branch.
    if (IsLeadByte(c) && i + 1 < text.size()) {
      lines.back() += text.substr(i++, 2);
    } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'N') {
      lines.emplace_back();
      ++i;
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

void DrawCaptionText(Engine& e, PixelsHandle pixels, std::string_view text, int x, int y,
                     int size) {
  PixelBuffer* buf = GetPixelsAddress(e.platform, pixels);
  if (buf == nullptr) return;
  // A size of 0 or less uses the small-text font, clipped to the picture's width right of x.
  if (size <= 0) return DrawSmallText(e, text, x, y, pixels, kCaptionColour, buf->width - x);
  for (uint32_t code : SjisCodes(text)) {
    StampGlyphSized(e, *buf, code, kCaptionColour, size, x, y);
    // Double-byte codes advance by the full size and single-byte codes by half. For example, size
    // 20 advances 20 and 10.
    x += (code > 0xFF ? 2 : 1) * size / 2;
  }
}

bool Opened(const Engine& e, const FlowNode& n) {
  return TestBit(e.vars.e, n.flag);
}

// The n-th node of `kind` from the start, -1 when there are fewer.
int NthNode(const std::vector<FlowNode>& nodes, size_t from, int kind, int n, int stopKind) {
  // `n` counts down on each node of `kind`, so n = 2 returns the third. Every stored node has a
  // non-zero kind, so a stopKind of 0 never stops the scan.
  for (size_t i = from; i < nodes.size(); ++i) {
    if (nodes[i].kind == stopKind) return -1;
    if (nodes[i].kind == kind && n-- == 0) return static_cast<int>(i);
  }
  return -1;
}

int CountPageBreaks(const std::vector<FlowNode>& nodes, size_t chapter) {
  int count = 0;
  // Only breaks between this chapter's node and the next chapter count.
  for (size_t i = chapter + 1; i < nodes.size() && nodes[i].kind != kFlowChapter; ++i) {
    if (nodes[i].kind == kFlowPageBreak) ++count;
  }
  return count;
}

// Fills the shown list from `from` with nodes of `kind` until a node of kind up to `stopBelow`.
void ShowFrom(FlowChartState& f, int from, int kind, int stopBelow) {
  const std::vector<FlowNode>& nodes = f.definition.nodes;
  for (size_t i = static_cast<size_t>(from); i < nodes.size(); ++i) {
    // `shown` holds indices into the node list, not nodes. A stopBelow of 0 scans to the end,
    // because no stored node has kind 0.
    if (nodes[i].kind <= stopBelow) break;
    if (nodes[i].kind == kind && f.shown.size() < kShownLimit) f.shown.push_back(int(i));
  }
}

// The chosen chapter's page: the index after its node or after the page's "▲"; -1 when the
// chapter or page is not there.
int PageStart(FlowChartState& f) {
  const std::vector<FlowNode>& nodes = f.definition.nodes;
  const int chapter = NthNode(nodes, 0, kFlowChapter, f.chapter, 0);
  if (chapter < 0) return -1;
  const int breaks = CountPageBreaks(nodes, size_t(chapter));
  // A chapter with no breaks has pageCount 0, which hides the page buttons; k breaks give k + 1
  // pages.
  f.pageCount = breaks == 0 ? 0 : breaks + 1;
  if (f.page == 0) return chapter + 1;
  // Page p starts after the p-th break of the chapter, which is break p - 1 counting from zero.
  const int pageBreak = NthNode(nodes, size_t(chapter) + 1, kFlowPageBreak, f.page - 1, 1);
  return pageBreak < 0 ? -1 : pageBreak + 1;
}

// The shown nodes and the name of the level's background.
std::string ChooseNodes(FlowChartState& f) {
  const std::vector<FlowNode>& nodes = f.definition.nodes;
  f.shown.clear();
  f.pageCount = 0;
  if (f.level == 0) {
    f.page = 0;
    ShowFrom(f, 0, kFlowChapter, 0);
    return kChapterBackground;
  }
  const int start = PageStart(f);
  if (start < 0) return "";
  // PageStart has already found this chapter, so chapter is not -1 here.
  const int chapter = NthNode(nodes, 0, kFlowChapter, f.chapter, 0);
  ShowFrom(f, start, kFlowScene, kFlowPageBreak);
  if (f.level == 1) return nodes[size_t(chapter)].picture;
  // f.scene is a position in the page's scene list, not a node index, so it is checked against
  // that list before the list is replaced by the points.
  if (f.scene < 0 || size_t(f.scene) >= f.shown.size()) {
    f.shown.clear();
    return "";
  }
  const int scene = f.shown[size_t(f.scene)];
  f.shown.clear();
  ShowFrom(f, scene + 1, kFlowPoint, kFlowScene);
  return nodes[size_t(scene)].picture;
}

// Draws one caption line per layout entry that has text. Level 1 adds the point count, for example
// "[03/12]" from the opened and points tallies of CountFlowPoints. Level 2 copies the node's extra
// picture at px, py.
void DrawNodeCaption(Engine& e, PixelsHandle pixels, const FlowNode& n) {
  const FlowChartState& f = e.flowChart;
  const auto& layout = f.definition.captions[size_t(f.level)];
  const std::vector<std::string> lines = CaptionLines(n.text);
  for (size_t k = 0; k < lines.size() && k < layout.size(); ++k) {
    DrawCaptionText(e, pixels, lines[k], n.x + layout[k].dx, n.y + layout[k].dy, layout[k].size);
  }
  if (f.level == 1) {
    char count[32];
    std::snprintf(count, sizeof count, "[%02d/%02d]", n.opened, n.points);
    DrawCaptionText(e, pixels, count, n.x + kCountDx, n.y + kCountDy, kCountSize);
  }
  if (f.level == 2 && !n.extra.empty()) {
    const PixelsHandle thumbnail = LoadImage(e, n.extra);
    int w = 0, h = 0;
    if (GetPixelsSize(e.platform, thumbnail, w, h)) {
      CopyPixels(e.platform, thumbnail, 0, 0, w, h, pixels, n.px, n.py);
    }
    if (thumbnail != kNoHandle) ReleasePixels(e.platform, thumbnail);
  }
}

void LoadBackground(Engine& e, const std::string& name) {
  FlowChartPictures& p = e.flowChart.pictures;
  const PixelsHandle pixels = name.empty() ? kNoHandle : LoadImage(e, name);
  // Captions are drawn into the pixels before AdoptWindowPixels takes them, and only for nodes
  // whose flag is set.
  if (pixels != kNoHandle) {
    for (int index : e.flowChart.shown) {
      const FlowNode& n = e.flowChart.definition.nodes[size_t(index)];
      if (Opened(e, n)) DrawNodeCaption(e, pixels, n);
    }
  }
  AdoptWindowPixels(e, p.background, pixels);
  const std::pair<WindowPicture*, const char*> variants[] = {
      {&p.hover, "_ONM"}, {&p.click, "_CLICK"}, {&p.mask, "_MASK"}};
  for (const auto& [pic, suffix] : variants) {
    // Variants that are absent, or that belong to an empty name, are released, so none from the
    // previous level remain. For example, "CP01" looks for "CP01_ONM", "CP01_CLICK" and
    // "CP01_MASK".
    if (name.empty() || !LoadWindowPicture(e, *pic, name + suffix)) ReleaseWindowPicture(e, *pic);
  }
}

}  // namespace

void BuildFlowChart(Engine& e) {
  // ChooseNodes runs first, so the shown list is filled before LoadBackground draws captions for
  // it.
  LoadBackground(e, ChooseNodes(e.flowChart));
}

void LoadFlowChartButtons(Engine& e) {
  FlowChartPictures& p = e.flowChart.pictures;
  LoadWindowPicture(e, p.exit, "ST_EXIT");
  LoadWindowPicture(e, p.exitHover, "ST_EXIT_ONM");
  LoadWindowPicture(e, p.exitClick, "ST_EXIT_CLICK");
  LoadWindowPicture(e, p.pageLeft, "PG_L");
  LoadWindowPicture(e, p.pageLeftHover, "PG_L_ONM");
  LoadWindowPicture(e, p.pageRight, "PG_R");
  LoadWindowPicture(e, p.pageRightHover, "PG_R_ONM");
  // Page button i + 1 loads "PG_P<i+1>" and its "_ONM" form; the count comes from the size of
  // pageButtons.
  for (size_t i = 0; i < p.pageButtons.size(); ++i) {
    const std::string name = "PG_P" + std::to_string(i + 1);
    LoadWindowPicture(e, p.pageButtons[i], name);
    LoadWindowPicture(e, p.pageButtonsHover[i], name + "_ONM");
  }
}

void ReleaseFlowChartPictures(Engine& e) {
  FlowChartPictures& p = e.flowChart.pictures;
  for (WindowPicture* pic :
       {&p.background, &p.hover, &p.click, &p.mask, &p.exit, &p.exitHover, &p.exitClick,
        &p.pageLeft, &p.pageLeftHover, &p.pageRight, &p.pageRightHover}) {
    ReleaseWindowPicture(e, *pic);
  }
  for (WindowPicture& pic : p.pageButtons) ReleaseWindowPicture(e, pic);
  for (WindowPicture& pic : p.pageButtonsHover) ReleaseWindowPicture(e, pic);
}

}  // namespace vesk
