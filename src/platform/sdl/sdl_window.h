// The SDL backend's one class. Its work is split by concern: window, configuration and display
// queries (sdl_backend.cpp), events and input (sdl_events.cpp), drawing and presenting
// (sdl_present.cpp), the modal message box (sdl_message_box.cpp).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/font_renderer.h"
#include "platform/sdl/menu_strip.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/window_layout.h"

namespace vesk {

class SdlBackend final : public Backend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool Open(Platform& p) override;
  void Close(Platform& p) override;
  bool Pump(Platform& p) override;
  int64_t NowMs(Platform& p) override;
  void SleepMs(Platform& p, int ms) override;
  void Present(Platform& p, const Image& backBuffer) override;
  void ApplyWindowConfig(Platform& p) override;
  bool ApplyDisplayConfig(Platform& p) override;
  std::vector<DisplayMode> DisplayModes(Platform& p) override;
  int RefreshRateHz(Platform& p) override;
  double ObservedWindowScale(Platform& p) override;
  void DesktopSize(Platform& p, int& width, int& height, int& workAreaHeight) override;
  void WarpPointer(Platform& p, int x, int y) override;
  void SetTextInputRect(Platform& p, int x, int y) override;
  void ShowMessage(Platform& p, std::string_view sjisText) override;
  bool IsHeadless() const override { return false; }

  std::optional<ScreenRect> FindMenuItem(const Platform& p, std::string_view sjisName);

 private:
  // sdl_backend.cpp
  bool InitVideo();
  void Destroy();
  int DisplayIndex() const;
  bool EnterFullScreen(const Platform& p);
  void LeaveFullScreenWindow();
  void FitWindowToConfig(const Platform& p);
  void FollowStripVisibility(const Platform& p);
  WindowLayout Layout(const Platform& p) const;

  // sdl_events.cpp
  bool HandleEvent(Platform& p, const SDL_Event& e);  // false when the application must end
  void HandleWindowEvent(Platform& p, const SDL_WindowEvent& e);
  void HandleButton(Platform& p, const SDL_MouseButtonEvent& e);
  void HandleKey(Platform& p, const SDL_KeyboardEvent& e);
  void UpdatePointer(Platform& p);

  // sdl_present.cpp
  void UploadPicture(const Image& picture, bool crisp);
  void RefreshMenuTextures(const Platform& p);
  void DrawFrame(const Platform& p);
  void KeepRefreshPace();

  // sdl_message_box.cpp
  void WaitForDismissal(Platform& p);

  bool videoInited_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* picture_ = nullptr;
  SDL_Texture* strip_ = nullptr;
  SDL_Texture* dropdown_ = nullptr;
  FontRenderer font_;
  MenuStrip menu_;
  bool placed_ = false;      // the window stands where the engine last placed it
  bool stripShown_ = false;  // the window is sized and drawn with the menu strip
  int mouseX_ = 0;           // last pointer position in window coordinates
  int mouseY_ = 0;
  uint64_t lastPresent_ = 0;         // performance-counter time of the last paced present
  std::unique_ptr<SdlAudio> audio_;  // sdl_audio.cpp
};

}  // namespace vesk
