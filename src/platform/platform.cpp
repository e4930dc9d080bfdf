// Life cycle, window settings, the menu bar model and input: the platform operations that forward
// to the Backend or keep their state in Platform. Pictures and drawing live in their own files.
#include "platform/platform.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vesk {

// A second call while open does nothing; without a backend the headless one is used.
bool PlatformInit(Platform& p) {
  if (p.open) return true;
  if (!p.backend) p.backend = MakeHeadlessBackend();
  // The back buffer is sized to the requested window before Open, so the backend sees a picture of
  // the right size.
  if (p.backBuffer.width != p.window.width || p.backBuffer.height != p.window.height) {
    ResizeBackBuffer(p, p.window.width, p.window.height);
  }
  p.open = p.backend->Open(p);
  // Frame 0 of the input script is applied only after a successful open.
  if (p.open) ApplyInputScript(p.inputScript, 0, p.input);
  return p.open;
}

void PlatformEnd(Platform& p) {
  if (!p.open) return;
  // The movie is released while the backend is still open.
  MovieRelease(p);
  p.backend->Close(p);
  p.open = false;
}

bool PumpMessages(Platform& p) {
  // Text input is updated only after the backend has filled p.input for this frame.
  if (!p.open || !p.backend->Pump(p)) return false;
  UpdateTextInput(p);
  return true;
}

int64_t GetTimeMs(Platform& p) {
  // Needs a backend, which PlatformInit supplies when none was set.
  return p.backend->NowMs(p);
}

void SleepMs(Platform& p, int ms) {
  if (ms > 0) p.backend->SleepMs(p, ms);
}

// The refresh rate is ignored. Before the platform is open, the settings are only stored and the
// back buffer resized.
int SetVideoMode(Platform& p, int width, int height, int bits, int /*refreshHz*/) {
  if (width <= 0 || height <= 0) return -1;
  const WindowConfig before = p.window;
  p.window.width = width;
  p.window.height = height;
  p.window.bits = bits;
  if (p.open && !p.backend->ApplyDisplayConfig(p)) {
    // On refusal, the previous settings are restored and applied again so the backend matches
    // p.window, and the back buffer keeps its size.
    p.window = before;
    p.backend->ApplyDisplayConfig(p);
    return -1;
  }
  ResizeBackBuffer(p, width, height);
  return 0;
}

void FlipScreen(Platform& p) {
  if (!p.open) return;
  for (const auto& [frame, file] : p.screenshots) {
    // A screenshot entry for frame N is written just before the presentation that makes
    // presentedFrames N + 1, so frame 0 captures the first picture shown.
    if (frame != p.presentedFrames) continue;
    std::string error;
    // Only the last write failure is kept.
    if (!WritePng(p.backBuffer, file, error)) p.screenshotError = error;
  }
  p.backend->Present(p, p.backBuffer);
  ++p.presentedFrames;
  // The script is advanced to the new frame count; when it reports false, the window is asked to
  // close.
  if (!ApplyInputScript(p.inputScript, p.presentedFrames, p.input)) p.closeRequested = true;
}

namespace {

void ApplyWindow(Platform& p) {
  // Before opening, a setting is only stored in p.window.
  if (p.open) p.backend->ApplyWindowConfig(p);
}

}  // namespace

int SetWindowedMode(Platform& p, bool windowed) {
  const bool before = p.window.windowed;
  p.window.windowed = windowed;
  // When not open, or when the backend accepts the setting, the result is 0; otherwise the
  // previous windowed flag is restored and applied.
  if (!p.open || p.backend->ApplyDisplayConfig(p)) return 0;
  p.window.windowed = before;
  p.backend->ApplyDisplayConfig(p);
  return -1;
}

std::vector<DisplayMode> ListDisplayModes(Platform& p) {
  // An empty list when no backend has been set.
  return p.backend ? p.backend->DisplayModes(p) : std::vector<DisplayMode>{};
}

void SetIntegerScaling(Platform& p, bool on) {
  p.window.integerScaling = on;
  ApplyWindow(p);
}

void SetWindowResizable(Platform& p, bool resizable) {
  p.window.resizable = resizable;
  ApplyWindow(p);
}

void SetWindowScale(Platform& p, double horizontal, double /*vertical*/) {
  // The picture always keeps its aspect ratio, so the vertical factor follows the horizontal one.
  if (horizontal <= 0) return;
  // Non-positive factors are ignored.
  p.window.scale = horizontal;
  ApplyWindow(p);
}

double GetWindowScale(Platform& p) {
  // While open, the backend reports the scale it actually shows; otherwise the requested one is
  // returned.
  return p.open ? p.backend->ObservedWindowScale(p) : p.window.scale;
}

void SetWindowFrameStyle(Platform& p, int style) {
  p.window.frameStyle = style;
  ApplyWindow(p);
}

void SetWindowPosition(Platform& p, int x, int y) {
  p.window.posX = x;
  p.window.posY = y;
  ApplyWindow(p);
}

void SetWindowTitle(Platform& p, std::string_view sjisTitle) {
  p.window.title = std::string(sjisTitle);
  ApplyWindow(p);
}

void SetWindowIconId(Platform& p, int id) {
  // Only stored; the window is not updated here.
  p.window.iconId = id;
}

void SetRunWhenInactive(Platform& p, bool run) {
  p.window.runWhenInactive = run;
}

bool IsWindowActive(Platform& p) {
  return p.input.windowActive;
}

void SetGraphicsRestoreCallback(Platform& p, std::function<void()> callback) {
  p.graphicsRestore = std::move(callback);
}

// Our platform keeps no log file of its own and reads containers itself, so these two settings
// of the original platform have nothing to switch; they are kept so start-up reads as designed.
void SetLibraryLogEnabled(Platform&, bool) {}
void SetArchiveExtension(Platform&, std::string_view) {}

void ShowMouseCursor(Platform& p, bool shown) {
  p.window.cursorShown = shown;
  ApplyWindow(p);
}

int GetDisplayRefreshRate(Platform& p) {
  // 0 while the platform is closed.
  return p.open ? p.backend->RefreshRateHz(p) : 0;
}

void GetDesktopSize(Platform& p, int& width, int& height, int& workAreaHeight) {
  // Needs a backend even before the platform is open.
  p.backend->DesktopSize(p, width, height, workAreaHeight);
}

void ShowPlatformMessage(Platform& p, std::string_view sjisText) {
  p.backend->ShowMessage(p, sjisText);
}

// Menu bar.

namespace {

std::vector<MenuItem>::iterator FindMenuItem(Platform& p, std::string_view name) {
  return std::find_if(p.menu.items.begin(), p.menu.items.end(),
                      [&](const MenuItem& m) { return m.name == name; });
}

}  // namespace

void AddMenuItem(Platform& p, std::string_view parent, std::string_view name) {
  // Names are unique across the whole menu, so adding an existing name does nothing.
  if (FindMenuItem(p, name) != p.menu.items.end()) return;
  if (!parent.empty() && FindMenuItem(p, parent) == p.menu.items.end()) {
    // A missing parent is added first as an enabled top-level item. Example: on an empty menu,
    // ("File", "Open") gives [File, Open under File].
    p.menu.items.push_back({std::string(parent), {}, true});
  }
  p.menu.items.push_back({std::string(name), std::string(parent), true});
}

void DeleteMenuItem(Platform& p, std::string_view name) {
  auto it = FindMenuItem(p, name);
  // Only the named item is removed; its children keep their parent name.
  if (it != p.menu.items.end()) p.menu.items.erase(it);
}

void EnableMenuItem(Platform& p, std::string_view name, bool enabled) {
  auto it = FindMenuItem(p, name);
  if (it != p.menu.items.end()) it->enabled = enabled;
}

std::string TakeMenuItemSelected(Platform& p) {
  // Returns the choice and leaves the selection empty.
  return std::exchange(p.menu.selected, {});
}

void ResetMenu(Platform& p) {
  p.menu = {};
}

bool HasMenuItem(const Platform& p, std::string_view name) {
  return std::any_of(p.menu.items.begin(), p.menu.items.end(),
                     [&](const MenuItem& m) { return m.name == name; });
}

// Input.

void GetPointerPosition(Platform& p, int& x, int& y) {
  x = p.input.pointerX;
  y = p.input.pointerY;
}

int GetMouseButtons(Platform& p) {
  return p.input.buttons;
}

int GetWheelNotches(Platform& p) {
  // Reading resets the count, so each notch is reported once.
  return std::exchange(p.input.wheelNotches, 0);
}

void GetAllKeyStates(Platform& p, std::array<uint8_t, 256>& states) {
  states = p.input.keys;
}

bool IsKeyDown(Platform& p, int diKeyCode) {
  return diKeyCode >= 0 && diKeyCode < 256 && p.input.keys[diKeyCode] != 0;
}

void SetMousePos(Platform& p, int x, int y) {
  p.input.pointerX = x;
  p.input.pointerY = y;
  // The position is stored even while closed; the real pointer moves only when open.
  if (p.open) p.backend->WarpPointer(p, x, y);
}

int GetDroppedFileCount(Platform& p) {
  return static_cast<int>(p.input.droppedFiles.size());
}

std::string TakeDroppedFile(Platform& p) {
  if (p.input.droppedFiles.empty()) return {};
  // Taken from the back, so files come out in reverse order of dropping.
  std::string name = std::move(p.input.droppedFiles.back());
  p.input.droppedFiles.pop_back();
  return name;
}

void ClearDroppedFiles(Platform& p) {
  p.input.droppedFiles.clear();
}

}  // namespace vesk
