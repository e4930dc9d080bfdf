/*
 * Writes each finished message page as one JSON line holding the frame, speaker and text, to a
 * file or to standard output. OpenTextOut closes any earlier target first. ownsFile decides
 * whether CloseTextOut closes the stream or only flushes it. WritePageToTextOut converts the page
 * through BacklogText and SjisToUtf8, writes and flushes it at once, and sets pageWritten so a
 * page goes out at most once.
 */
#include "text/text_out.h"

#include <cerrno>
#include <cstring>

#include "core/engine.h"
#include "platform/sjis.h"
#include "text/message_text.h"

namespace vesk {
namespace {

void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  for (unsigned char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if (c < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", c);
          out += esc;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

}  // namespace

bool OpenTextOut(TextOut& out, const std::filesystem::path& target, std::string& error) {
  CloseTextOut(out);
  // "-" selects standard output, which is flushed but never closed.
  if (target == "-") {
    out.file = stdout;
    out.ownsFile = false;
    return true;
  }
  out.file = std::fopen(target.c_str(), "wb");
  if (!out.file) {
    error = target.string() + ": " + std::strerror(errno);
    return false;
  }
  out.ownsFile = true;
  return true;
}

void CloseTextOut(TextOut& out) {
  if (out.file && out.ownsFile) std::fclose(out.file);
  if (out.file && !out.ownsFile) std::fflush(out.file);
  out.file = nullptr;
  out.ownsFile = false;
}

std::string FormatTextRecord(int64_t frame, std::string_view sjisSpeaker,
                             std::string_view sjisText) {
  std::string out = "{\"frame\":" + std::to_string(frame) + ",\"speaker\":";
  AppendJsonString(out, SjisToUtf8(sjisSpeaker));
  out += ",\"text\":";
  AppendJsonString(out, SjisToUtf8(sjisText));
  out += "}\n";
  return out;
}

void WritePageToTextOut(Engine& e) {
  MessageState& m = e.message;
  if (!m.textOut.file || m.pageWritten) return;
  std::string voices;
  std::string text = BacklogText(m.pageLines, voices);
  // An empty page writes nothing and leaves pageWritten false, so a later call can still write it.
  if (text.empty()) return;
  std::string record = FormatTextRecord(e.sys.frameCounter, m.speaker, text);
  std::fwrite(record.data(), 1, record.size(), m.textOut.file);
  std::fflush(m.textOut.file);
  m.pageWritten = true;
}

}  // namespace vesk
