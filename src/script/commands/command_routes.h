// The operations of other subsystems that script commands hand their work to, by the names those
// subsystems give them. A subsystem fills in its entries when the engine starts; an entry left
// empty means the subsystem is not in this build yet, and the command that needed it is noted in
// the engine's UnimplementedLog instead of being dropped.
#pragma once

#include <string_view>

namespace vesk {

struct Engine;

using Name = std::string_view;

struct CommandRoutes {
  // Layers (BG, SPR, CHAR, OBJ_*, OVR, BGZOOM, MEMCLR).
  void (*setBackground)(Engine&, Name picture, int effect) = nullptr;
  void (*clearShownCharacters)(Engine&) = nullptr;  // BG and GRA clear them without effect
  void (*setCharacterCount)(Engine&, int count) = nullptr;
  void (*setCharacterName)(Engine&, int index, Name name) = nullptr;  // "" clears, "-" keeps
  void (*setCharacters)(Engine&, int effect) = nullptr;  // shows the names set above
  void (*clearCharacters)(Engine&, int effect) = nullptr;
  void (*placeCharacter)(Engine&, int slot, Name picture, int x, int y) = nullptr;
  void (*removeCharacter)(Engine&, int slot) = nullptr;
  void (*moveCharacter)(Engine&, int slot, int x, int y, int z) = nullptr;
  void (*animateCharacter)(Engine&, int kind, int slot, int time, int x, int y) = nullptr;
  void (*setObject)(Engine&, int slot, Name picture, int x, int y, int level) = nullptr;
  void (*deleteObject)(Engine&, int slot) = nullptr;
  void (*animateObject)(Engine&, int kind, int slot, int time, int x, int y, int last) = nullptr;
  void (*setOverlay)(Engine&, Name picture, int effect) = nullptr;
  void (*setBackgroundZoom)(Engine&, int a, int time, int c, int d) = nullptr;

  // Transitions and effects.
  void (*startTransition)(Engine&, int effect) = nullptr;
  void (*loadRulePicture)(Engine&, Name file) = nullptr;
  void (*startRuleFade)(Engine&, int time, Name file) = nullptr;
  void (*buildRule)(Engine&, int type) = nullptr;
  void (*scrollPicture)(Engine&, Name picture, int mode, int speed) = nullptr;
  void (*startBackgroundSequence)(Engine&, Name name, int loop) = nullptr;
  void (*playAnimation)(Engine&, Name name) = nullptr;  // ANIM: frame sequence or movie

  // Message text and window (ClearMessage, SetWindowStyle and the voice and effect queries are
  // the shell's hooks in EngineHooks).
  // Expands the text's inline references and starts showing it; readColour: an already read
  // line to be drawn in the read-text colour.
  void (*showMessageText)(Engine&, Name text, bool readColour) = nullptr;
  void (*setSpeaker)(Engine&, Name name) = nullptr;
  void (*setSpeakerFromPlayer)(Engine&, int player) = nullptr;
  void (*endAccumulatedText)(Engine&) = nullptr;  // click wait under text pause modes 1 and 2
  void (*finishPage)(Engine&) = nullptr;          // page wait and CLICK
  void (*openWindow)(Engine&, int time) = nullptr;
  void (*closeWindow)(Engine&, int time) = nullptr;
  void (*changeWindow)(Engine&, Name picture) = nullptr;
  void (*setFace)(Engine&, Name picture, int effect) = nullptr;
  void (*clearNamePlate)(Engine&) = nullptr;  // name plate off and its text cleared
  void (*addRollLine)(Engine&, Name text) = nullptr;
  void (*setRollBackground)(Engine&, Name picture) = nullptr;

  // Sound.
  void (*playVoice)(Engine&, Name name) = nullptr;
  void (*playEffect)(Engine&, Name name) = nullptr;
  void (*playLoopEffect)(Engine&, Name name, int channel) = nullptr;
  void (*stopLoopEffect)(Engine&, int channel) = nullptr;
  void (*fadeOutEffect)(Engine&) = nullptr;
  void (*playMusic)(Engine&, int track) = nullptr;
  void (*fadeOutMusic)(Engine&, int step) = nullptr;
  void (*fadeInLoopEffect)(Engine&, Name name, int time, int channel) = nullptr;
  void (*fadeOutLoopEffect)(Engine&, int time, int channel) = nullptr;
  void (*crossFadeLoopEffect)(Engine&, Name name, int time) = nullptr;
  void (*playBackgroundVoices)(Engine&, Name text) = nullptr;
  void (*playMulti)(Engine&, Name name) = nullptr;
  bool (*backgroundZoomRunning)(Engine&) = nullptr;

  // Screens, saves and title-specific parts.
  void (*openWeb)(Engine&, Name target) = nullptr;
  void (*openSettings)(Engine&) = nullptr;
  void (*openNameEntry)(Engine&, Name defaultName, int player) = nullptr;
  void (*saveGame)(Engine&, int slot) = nullptr;
  void (*openEndDialog)(Engine&) = nullptr;
  void (*loadGame)(Engine&, int slot) = nullptr;
  void (*openLoadScreen)(Engine&) = nullptr;
  void (*startMap)(Engine&, Name name) = nullptr;
  void (*openViewer)(Engine&, int page) = nullptr;
  void (*registerGalleryPicture)(Engine&, Name name) = nullptr;
  void (*applyShowAllList)(Engine&) = nullptr;
  void (*seenFlags)(Engine&, int mode, Name first, Name last) = nullptr;
  void (*endReplay)(Engine&) = nullptr;
  void (*openDictionary)(Engine&, int entry) = nullptr;
  void (*openSpecial)(Engine&, int screen) = nullptr;
  void (*startEmotion)(Engine&, Name name, int slot) = nullptr;
  void (*openFlowChart)(Engine&, Name name) = nullptr;
  void (*startStaffRoll)(Engine&, int x, int speed, int lineHeight) = nullptr;
  void (*endStaffRoll)(Engine&) = nullptr;
  void (*openChoiceMenu)(Engine&) = nullptr;            // SELECT without a preset answer
  void (*openClickMap)(Engine&, Name map) = nullptr;    // CLICKMAP
  void (*resetGameVariables)(Engine&) = nullptr;        // the new-game reset with S defaults
  void (*countSaves)(Engine&) = nullptr;                // S24 := 1 when no save slot exists
  void (*releaseUnusedCaches)(Engine&) = nullptr;       // unreferenced pictures and sounds
  void (*addDeveloperLine)(Engine&, int channel, Name text) = nullptr;
};

// Developer log channels.
inline constexpr int kDeveloperErrorChannel = 0;
inline constexpr int kDeveloperSequenceChannel = 1;

}  // namespace vesk
