// Window events into the engine's input state: pointer in game-picture pixels, buttons, wheel,
// DirectInput key states, typed text, dropped files, focus; presses on the menu strip go to it.
#include <SDL.h>

#include "platform/sdl/key_map.h"
#include "platform/sdl/sdl_window.h"

namespace vesk {
namespace {

int ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

bool SdlBackend::Pump(Platform& p) {
  if (window_ == nullptr) return true;
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) running = HandleEvent(p, e) && running;
  // A game that must not run in the background sleeps here until it is active again.
  while (running && !p.input.windowActive && !p.window.runWhenInactive) {
    if (SDL_WaitEvent(&e) == 0) break;
    running = HandleEvent(p, e);
  }
  FollowStripVisibility(p);
  UpdatePointer(p);
  return running;
}

bool SdlBackend::HandleEvent(Platform& p, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEMOTION:
      mouseX_ = e.motion.x;
      mouseY_ = e.motion.y;
      menu_.Hover(mouseX_, mouseY_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleButton(p, e.button);
      break;
    case SDL_MOUSEWHEEL:
      // Positive notches turn the wheel away from the player, whatever the system's direction.
      p.input.wheelNotches += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(p, e.key);
      break;
    case SDL_TEXTINPUT:
      p.input.typedText += e.text.text;
      p.input.composition.clear();
      break;
    case SDL_TEXTEDITING:
      p.input.composition = e.edit.text;
      break;
    case SDL_DROPFILE:
      if (e.drop.file != nullptr) {
        p.input.droppedFiles.emplace_back(e.drop.file);
        SDL_free(e.drop.file);
      }
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(p, e.window);
      break;
    default:
      break;
  }
  return true;
}

void SdlBackend::HandleWindowEvent(Platform& p, const SDL_WindowEvent& e) {
  if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    p.input.windowActive = true;
  } else if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    // Releases that happen elsewhere never reach us; a held key or button must not stick.
    p.input.windowActive = false;
    p.input.keys.fill(0);
    p.input.buttons = 0;
    menu_.CloseDropdown();
  }
}

void SdlBackend::HandleButton(Platform& p, const SDL_MouseButtonEvent& e) {
  mouseX_ = e.x;
  mouseY_ = e.y;
  const int bit = ButtonBit(e.button);
  if (e.type == SDL_MOUSEBUTTONUP) {
    p.input.buttons &= ~bit;
    return;
  }
  FollowStripVisibility(p);
  if (stripShown_) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    menu_.Refresh(p.menu, width, font_);
    if (menu_.Press(p.menu, e.x, e.y)) return;
  }
  p.input.buttons |= bit;
}

void SdlBackend::HandleKey(Platform& p, const SDL_KeyboardEvent& e) {
  if (e.repeat != 0) return;
  const int code = DirectInputKeyFromScancode(e.keysym.scancode);
  if (code > 0) p.input.keys[code] = e.type == SDL_KEYDOWN ? 1 : 0;
}

void SdlBackend::UpdatePointer(Platform& p) {
  WindowToGame(Layout(p), mouseX_, mouseY_, p.input.pointerX, p.input.pointerY);
}

}  // namespace vesk
