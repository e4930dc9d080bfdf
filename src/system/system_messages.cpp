/*
 * Holds the built-in texts of the yes/no dialog and replaces them from the "_sys_mes" script.
 * kDefaults pairs each script key with its default text in DialogTextId order.
 * DefaultSystemMessages copies those texts. ApplySystemMessageLines overwrites any text whose key
 * matches field 0 and reads the picture placement. ReadSystemMessages resets to the defaults
 * before applying the script.
 */
#include "system/system_messages.h"

#include <string_view>

#include "core/engine.h"
#include "core/fields.h"
#include "startup/definition_script.h"

namespace vesk {
namespace {

// A script key and the text used until the script replaces it.
struct DefaultText {
  const char* key;
  const char* text;
};

// Indexed by DialogTextId.
constexpr DefaultText kDefaults[kDialogTextCount] = {
    // "ゲームを終了しますか？"
    {"CONFIRM_EXIT",
     "\x83\x51\x81\x5B\x83\x80\x82\xF0\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "回想を終了しますか？"
    {"CONFIRM_KAISO",
     "\x89\xF1\x91\x7A\x82\xF0\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "タイトルへ戻りますか？"
    {"CONFIRM_TITLE",
     "\x83\x5E\x83\x43\x83\x67\x83\x8B\x82\xD6\x96\xDF\x82\xE8\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "ロードしますか？"
    {"CONFIRM_LOAD", "\x83\x8D\x81\x5B\x83\x68\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "セーブしました"
    {"CONFIRM_SAVED", "\x83\x5A\x81\x5B\x83\x75\x82\xB5\x82\xDC\x82\xB5\x82\xBD"},
    // "Ｑロードしますか？"
    {"CONFIRM_QL", "\x82\x70\x83\x8D\x81\x5B\x83\x68\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "Ｑセーブしました"
    {"CONFIRM_QS", "\x82\x70\x83\x5A\x81\x5B\x83\x75\x82\xB5\x82\xDC\x82\xB5\x82\xBD"},
    // "削除しますか？"
    {"CONFIRM_DELETE", "\x8D\xED\x8F\x9C\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "上書きコピーしますか？"
    {"CONFIRM_OVERCOPY",
     "\x8F\xE3\x8F\x91\x82\xAB\x83\x52\x83\x73\x81\x5B\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "上書きしますか？"
    {"CONFIRM_OVERSAVE", "\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "名前を変更しますか？"
    {"CONFIRM_CHANGE_NAME",
     "\x96\xBC\x91\x4F\x82\xF0\x95\xCF\x8D\x58\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    // "通常セーブ不可ページです"
    {"CONFIRM_CANTSAVE",
     "\x92\xCA\x8F\xED\x83\x5A\x81\x5B\x83\x75\x95\x73\x89\xC2\x83\x79\x81\x5B\x83\x57\x82\xC5"
     "\x82\xB7"},
};

}  // namespace

SystemMessages DefaultSystemMessages() {
  SystemMessages m;
  // Index i is a DialogTextId because kDefaults is listed in enum order.
  for (int i = 0; i < kDialogTextCount; ++i) m.texts[static_cast<size_t>(i)] = kDefaults[i].text;
  return m;
}

void ApplySystemMessageLines(SystemMessages& messages, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    const std::string key = FieldText(line, 0);
    // The picture placement line takes fields 1-3: x, y and the centring flag.
    if (key == "CONFIRM_GRA") {
      messages.pictureX = FieldNumber(line, 1);
      messages.pictureY = FieldNumber(line, 2);
      messages.pictureCentred = FieldNumber(line, 3);
      continue;
    }
    // Every entry is compared, and keys are unique, so at most one text changes. A later line with
    // the same key wins.
    for (int i = 0; i < kDialogTextCount; ++i) {
      if (key == kDefaults[i].key) messages.texts[static_cast<size_t>(i)] = FieldText(line, 1);
    }
  }
}

void ReadSystemMessages(Engine& e) {
  // Resetting first means a repeated read never keeps old replacements. Without the script, the
  // defaults stay.
  e.systemMessages = DefaultSystemMessages();
  std::vector<std::string> lines;
  if (ReadDefinitionScript(e, "_sys_mes", lines)) ApplySystemMessageLines(e.systemMessages, lines);
}

}  // namespace vesk
