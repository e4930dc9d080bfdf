// The compiler's diagnostics that scripts authors know from the engine, as Shift-JIS bytes.
#pragma once

namespace vesk {

inline constexpr const char* kMsgDuplicateLabel = "\x8f\x64\x95\xa1\x92\xe8\x8b\x60";  // 重複定義
// ラベル数が256超
inline constexpr const char* kMsgTooManyLabels =
    "\x83\x89\x83\x78\x83\x8b\x90\x94\x82\xaa"
    "256\x92\xb4";
// ブロックネストが10段を超えた。
inline constexpr const char* kMsgNestTooDeep =
    "\x83\x75\x83\x8d\x83\x62\x83\x4e\x83\x6c\x83\x58\x83\x67\x82\xaa"
    "10\x92\x69\x82\xf0\x92\xb4\x82\xa6\x82\xbd\x81\x42";
// ブロック { } がおかしい。
inline constexpr const char* kMsgBadBlocks =
    "\x83\x75\x83\x8d\x83\x62\x83\x4e { } \x82\xaa\x82\xa8\x82\xa9\x82\xb5\x82\xa2\x81\x42";
// コマンドが長すぎる
inline constexpr const char* kMsgCommandTooLong =
    "\x83\x52\x83\x7d\x83\x93\x83\x68\x82\xaa\x92\xb7\x82\xb7\x82\xac\x82\xe9";
// パラメータ不正
inline constexpr const char* kMsgBadParameter =
    "\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e\x95\x73\x90\xb3";
inline constexpr const char* kMsgSyntax = "Syntax: ";

}  // namespace vesk
