// Where the shell hands work to subsystems that plug into it. The frame loop and the input
// routing call the services and screens below; a subsystem fills in its entries when the engine
// starts. An empty entry means that subsystem is not part of this engine build: a route to it is
// not handled and a query answers "nothing running".
#pragma once

#include <cstdint>
#include <string>

namespace vesk {

struct Engine;

// One screen that can own input: an overlay screen or the content of a game mode.
struct ScreenRoutes {
  bool (*press)(Engine&, int buttons) = nullptr;    // newly pressed buttons; true = handled
  bool (*release)(Engine&, int buttons) = nullptr;  // newly released buttons
  void (*move)(Engine&) = nullptr;                  // the pointer moved (or the 8-frame refresh)
  bool (*wheel)(Engine&) = nullptr;                 // SystemState::wheelNotches holds the notches
  void (*update)(Engine&) = nullptr;                // per-frame work while the screen is current
  void (*close)(Engine&) = nullptr;                 // ResetPlayState closes the screen
  void (*draw)(Engine&) = nullptr;                  // ComposeFrame draws the screen
};

struct EngineHooks {
  ScreenRoutes overlay[8];     // by GameState::overlayScreen
  ScreenRoutes mode[10];       // by GameState::gameMode
  ScreenRoutes sideMenu;       // the side menu sees input before most screens
  ScreenRoutes confirmDialog;  // the yes/no box
  ScreenRoutes windowButtons;  // the message window's quick buttons

  // Interpreter.
  int (*step)(Engine&, int slot) = nullptr;  // 1 = stop stepping this frame
  void (*clearCallStack)(Engine&) = nullptr;
  bool (*loadScript)(Engine&, const char* name) = nullptr;
  void (*runScriptEvents)(Engine&) = nullptr;  // per frame: voice-timed SYNC events that are due

  // Sound.
  void (*updateSound)(Engine&) = nullptr;  // per-frame channel and stream update
  void (*stopVoice)(Engine&) = nullptr;
  bool (*voicePlaying)(Engine&) = nullptr;
  bool (*effectPlaying)(Engine&) = nullptr;
  void (*stopPlaySounds)(Engine&) = nullptr;  // voice, effects, loops, music; music level 255
  void (*freeAuxiliarySound)(Engine&) = nullptr;
  void (*resumeSound)(Engine&) = nullptr;

  // Message text and window.
  void (*clearMessage)(Engine&) = nullptr;
  void (*finishTextDisplay)(Engine&) = nullptr;    // show the whole message at once
  void (*finishTextAnimation)(Engine&) = nullptr;  // end pending reveal effects of the page
  bool (*textBeingDrawn)(Engine&) = nullptr;
  void (*fadeWindowIn)(Engine&, int ms) = nullptr;
  void (*setWindowStyle)(Engine&, int style) = nullptr;
  void (*windowButtonAction)(Engine&, int action) = nullptr;
  void (*refreshButtonHover)(Engine&) = nullptr;
  void (*clearFace)(Engine&) = nullptr;
  void (*loadWindowParts)(Engine&) = nullptr;
  // Between the message text and the window around it.
  void (*drawMessageText)(Engine&, int textAlpha) = nullptr;  // the page's glyphs, per frame
  // Renders the speaker into the name plate; an empty name hides the plate.
  void (*setSpeaker)(Engine&, const std::string& name, uint32_t colour) = nullptr;
  void (*namePlateAtPageClear)(Engine&) = nullptr;  // hide the plate or keep it one more page
  void (*hideKeptNamePlate)(Engine&) = nullptr;     // a new text line after a kept plate
  int (*faceWidth)(Engine&) = nullptr;              // how far a shown face indents the text
  void (*setFace)(Engine&, const std::string& name, int effect) = nullptr;

  // Graphics.
  void (*composeFrame)(Engine&) = nullptr;
  void (*dropPictureCache)(Engine&) = nullptr;
  void (*resetScene)(Engine&) = nullptr;  // zoomed background, overlay, characters, objects
  void (*refillCharacterLayout)(Engine&) = nullptr;
  bool (*scrollFinished)(Engine&) = nullptr;
  void (*endScriptPicture)(Engine&) = nullptr;  // a click ends a still picture or a movie
  void (*endTransitionByClick)(Engine&) = nullptr;
  bool (*interruptibleEffectWaiting)(Engine&) = nullptr;
  void (*markEffectInterrupted)(Engine&) = nullptr;
  void (*reloadFadeMask)(Engine&) = nullptr;
  void (*restoreImages)(Engine&) = nullptr;  // rebuild drawable images from kept pixels
  void (*markPictureSeen)(Engine&, const std::string& name) = nullptr;  // gallery bookkeeping

  // What ComposeFrame draws of other subsystems, in its fixed order (ScreenRoutes::draw serves
  // the game modes, overlay screens, the confirmation dialog and the side menu).
  bool (*drawFullScreenAnimation)(Engine&) = nullptr;  // ANIM movie or sequence; true = drawn
  void (*drawBackgroundAnimation)(Engine&) = nullptr;  // background modes 4 and 5
  void (*drawEmotions)(Engine&, int layer) = nullptr;  // 0 behind, 1 in front of characters
  void (*drawMessageWindow)(Engine&) = nullptr;        // frame, text, face, name plate, buttons
  void (*drawClickWaitIcon)(Engine&) = nullptr;
  bool (*drawSceneClickMap)(Engine&) =
      nullptr;                                // a click map without its own picture; true = drawn
  void (*drawChoiceMenu)(Engine&) = nullptr;  // a SELECT menu when one is shown
  void (*drawTransition)(Engine&) = nullptr;  // the running transition over the new scene
  void (*finishMovie)(Engine&) = nullptr;     // frees a movie that has just ended
  bool (*sideMenuAtTop)(Engine&) = nullptr;   // the top bar covers the upper letterbox bar

  // Other subsystems.
  void (*updateEmotions)(Engine&) = nullptr;
  void (*clearEmotions)(Engine&) = nullptr;
  void (*fastForwardEmotion)(Engine&) = nullptr;
  void (*updateDeveloperOverlay)(Engine&) = nullptr;
  void (*saveDeveloperLogs)(Engine&) = nullptr;
  void (*recreateDeveloperPixels)(Engine&) = nullptr;
  void (*writeGlobalSaveData)(Engine&) = nullptr;
  void (*setScreenMode)(Engine&, int mode) = nullptr;
  void (*openSaveScreen)(Engine&) = nullptr;
  void (*openLoadScreen)(Engine&) = nullptr;
  void (*openSettingsScreen)(Engine&) = nullptr;
  void (*openWindowBacklog)(Engine&) = nullptr;
  void (*openFullBacklog)(Engine&) = nullptr;
  void (*confirmEndGame)(Engine&) = nullptr;
  void (*confirmEndRecollection)(Engine&) = nullptr;
  void (*confirmReturnToTitle)(Engine&) = nullptr;
  void (*endRecollection)(Engine&) = nullptr;
  void (*closePopups)(Engine&) = nullptr;
  void (*showBackground)(Engine&, const char* name) = nullptr;
  void (*autoSave)(Engine&) = nullptr;  // a choice is shown: the rotating auto save

  // Start-up steps that belong to other subsystems, run in their place in the start-up order.
  bool (*initSound)(Engine&) = nullptr;  // false: the engine runs without sound
  void (*readGlobalSaveData)(Engine&) = nullptr;
  void (*prepareGlyphBuffers)(Engine&) = nullptr;  // glyph bitmap and work buffers
  void (*chooseFont)(Engine&) = nullptr;           // usable fonts, face, glyph cell
  void (*loadGlyphCache)(Engine&) = nullptr;       // "_FONTSET.VSK", rebuilt when stale
  void (*makeSharedGlyphImages)(Engine&) = nullptr;
  void (*prepareGallery)(Engine&) = nullptr;
  void (*restoreScene)(Engine&) = nullptr;
  void (*buildSmallGlyphCache)(Engine&) = nullptr;

  // Parts of the new-game reset (ResetGameVariables) that other subsystems own.
  void (*applyMessageSpeed)(Engine&) = nullptr;
  void (*clearBacklog)(Engine&) = nullptr;
};

// Runs a hook when a subsystem filled it; an empty query answers false ("nothing running").
inline void CallHook(Engine& e, void (*hook)(Engine&)) {
  if (hook) hook(e);
}
inline bool AskHook(Engine& e, bool (*hook)(Engine&)) {
  return hook && hook(e);
}

}  // namespace vesk
