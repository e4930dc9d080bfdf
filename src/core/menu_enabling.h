// The window menu bar's items and which of them are greyed. Every screen that opens or closes
// calls UpdateMenuEnabling, so it sits at the bottom of the engine; what choosing an item does is
// the shell's (app/window_menu.h).
#pragma once

namespace vesk {

struct Engine;

// Item names (Shift-JIS).
inline constexpr char kMenuQuitGame[] = "\x83\x51\x81\x5B\x83\x80\x8F\x49\x97\xB9";  // ゲーム終了
inline constexpr char kMenuTitle[] =
    "\x83\x5E\x83\x43\x83\x67\x83\x8B\x82\xD6\x96\xDF\x82\xE9";      // タイトルへ戻る
inline constexpr char kMenuSave[] = "\x83\x5A\x81\x5B\x83\x75";      // セーブ
inline constexpr char kMenuLoad[] = "\x83\x8D\x81\x5B\x83\x68";      // ロード
inline constexpr char kMenuSettings[] = "\x90\xDD\x92\xE8";          // 設定
inline constexpr char kMenuMaximise[] = "\x8D\xC5\x91\xE5\x89\xBB";  // 最大化
inline constexpr char kMenuStandardSize[] =
    "\x95\x57\x8F\x80\x83\x54\x83\x43\x83\x59";  // 標準サイズ
inline constexpr char kMenuEndRecollection[] = "\x89\xF1\x91\x7A\x8F\x49\x97\xB9";  // 回想終了
inline constexpr char kMenuEnd[] = "\x8F\x49\x97\xB9";                              // 終了

// The menu bar exists only in windowed mode without a side menu.
bool MenuBarEnabled(const Engine& e);

void BuildWindowMenu(Engine& e, bool create);

// Greys or enables every item for a context: 0 after closing a screen, 1 flow chart,
// 2 recollection, 3 a system screen or hidden window, 4 staff roll.
void UpdateMenuEnabling(Engine& e, int context);

}  // namespace vesk
