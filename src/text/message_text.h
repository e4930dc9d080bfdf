// Message text: a script's text line becomes a queue of glyphs and tag events laid out on the
// window's character grid, revealed a little every frame, and handed to the backlog when the
// page is cleared.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct Engine;

// Lays one text line out at once (the reveal follows frame by frame); colour is 0xRRGGBB.
void ShowTextLine(Engine& e, std::string_view text, uint32_t colour);

// A click wait under the text pause modes: the accumulated text earns one auto-mode wait.
void EndAccumulatedText(Engine& e);

// "＄０".."＄３" and "$0".."$3" become the four player names.
std::string SubstituteNames(const Engine& e, std::string_view text);

// One tag's content (between "[" and "]") at its place in the line being laid out.
void ParseTag(Engine& e, std::string_view content);

// Reveals and draws the page for this frame; textAlpha 0..255 is the window's text alpha.
void DrawMessageText(Engine& e, int textAlpha);

// Empties the page; a page of a story goes to the backlog first.
void ClearMessage(Engine& e);

// Lays the lines out again with no reveal delay (a screen returning to the page).
void RelayoutPage(Engine& e, const std::vector<std::string>& lines);

// Remembers the speaker for the backlog and has the window render the name plate.
void SetSpeaker(Engine& e, std::string_view name, uint32_t colour);

void FinishTextDisplay(Engine& e);    // every glyph up to an unclicked "=" shown at once
void FinishTextAnimation(Engine& e);  // glyphs already fading in are shown fully
bool TextBeingDrawn(Engine& e);

// Text speed and auto level from the settings slots (TextSpeed, FastText, AutoSpeed).
void ApplyMessageSpeed(Engine& e);

// The page's backlog text: lines joined by line feeds, voice tags collected, tags removed.
std::string BacklogText(const std::vector<std::string>& lines, std::string& voices);

// A script's text line: names substituted, in the read colour (S31) when it was read before,
// else the unread colour (S30).
void ShowScriptText(Engine& e, std::string_view text, bool readColour);
// A speaker line of a script, names substituted; SetPlayerSpeaker names one of the four players.
void SetScriptSpeaker(Engine& e, std::string_view name);
void SetPlayerSpeaker(Engine& e, int player);
// A page wait (and CLICK): ends the accumulated text under text pause modes 1 and 2.
void FinishPage(Engine& e);

}  // namespace vesk
