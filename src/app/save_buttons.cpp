// Quick save and quick load from a quick button, a key or the window menu: the save part does
// the work, the shell shows the notice.
#include "app/input_routing.h"
#include "core/engine.h"
#include "saves/saves.h"

namespace vesk {
namespace {

constexpr int kQuickSaveNotice = 6;
constexpr int kCantSaveNotice = 10;
// "クイックセーブできませんでした。"
constexpr char kQuickSaveFailed[] =
    "\x83\x4E\x83\x43\x83\x62\x83\x4E\x83\x5A\x81\x5B\x83\x75\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82"
    "\xF1"
    "\x82\xC5\x82\xB5\x82\xBD\x81\x42";

void QuickSaveWithNotice(Engine& e) {
  const auto& s = e.vars.scene;
  if (s[kCellMenuPermission] != 0 || s[kCellPlayKind] != 1) return;
  if (QuickSave(e)) {
    ShowSaveNotice(e, kQuickSaveNotice, e.systemMessages.texts[kTextConfirmQuickSave]);
  } else {
    ShowSaveNotice(e, kCantSaveNotice, kQuickSaveFailed);
  }
}

}  // namespace

void RunSaveButton(Engine& e, int button) {
  if (button == kActionQuickSave) QuickSaveWithNotice(e);
  if (button == kActionQuickLoad && e.vars.scene[kCellMenuPermission] <= 1) QuickLoad(e);
}

}  // namespace vesk
