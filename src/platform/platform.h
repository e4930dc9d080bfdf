// The platform layer: every window, input, picture, drawing, sound and movie operation the engine
// calls. Engine code uses only these functions; a Backend (SDL window or headless) supplies the
// window, clock, events and presenting, while pictures and drawing are ours and shared by both.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_script.h"

namespace vesk {

// Handles are small integers; -1 means none.
using PixelsHandle = int;
using ImageHandle = int;
using SoundHandle = int;
using TextInputHandle = int;
constexpr int kNoHandle = -1;

// Draw target code for the back buffer (the game picture).
constexpr ImageHandle kBackBuffer = -2;

// A CPU pixel buffer: 32-bit blue, green, red, alpha, rows top to bottom, width * 4 bytes a row.
// A palette buffer keeps one index byte per pixel plus its 256-entry palette.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  bool hasAlpha = true;
  bool paletted = false;
  std::vector<uint8_t> data;
  std::array<uint32_t, 256> palette{};  // 0xAARRGGBB
};

// A drawable image: always 32-bit blue, green, red, alpha. A rule image keeps its grey levels in
// the colour bytes (alpha 255) and serves as the mask of DrawImageThroughRule.
struct Image {
  int width = 0;
  int height = 0;
  bool isRule = false;
  bool hasAlpha = true;  // false: alpha bytes are kept at 255 and the PNG is written as RGB
  std::vector<uint8_t> bgra;
};

// Blend modes for SetBlendMode.
enum class BlendMode { kNone, kAlpha, kAdd, kSub };

// One window-menu item; a parent groups children under it.
struct MenuItem {
  std::string name;    // Shift-JIS
  std::string parent;  // empty for a top-level item
  bool enabled = true;
};

struct MenuBar {
  std::vector<MenuItem> items;
  std::string selected;  // the item chosen since the last TakeMenuItemSelected
};

// The input as the engine sees it at the current frame.
struct InputState {
  int pointerX = 0;  // window client coordinates
  int pointerY = 0;
  int buttons = 0;  // bit 0 left, bit 1 right
  int wheelNotches = 0;
  std::array<uint8_t, 256> keys{};  // DirectInput key codes, 1 = down
  std::vector<std::string> droppedFiles;
  std::string typedText;    // UTF-8 text typed since the last frame
  std::string composition;  // UTF-8 text the input method is still converting
  bool windowActive = true;
};

// A display mode the screen offers.
struct DisplayMode {
  int width = 0;
  int height = 0;
  int bits = 32;
  bool operator==(const DisplayMode&) const = default;
};

// Window settings the engine asks for; a backend applies them. In full screen, width x height at
// `bits` is the display mode asked for.
struct WindowConfig {
  int width = 640;
  int height = 480;
  int bits = 32;
  bool windowed = true;
  bool resizable = true;
  double scale = 1.0;
  int frameStyle = 0;
  int posX = -1;
  int posY = -1;
  std::string title;  // Shift-JIS
  int iconId = 0;
  bool runWhenInactive = true;
  bool cursorShown = true;
  // Scales the picture by whole numbers only (crisp pixels, wider bars) where the window holds
  // the picture at least once.
  bool integerScaling = false;
};

struct TextInputBox {
  int maxChars = 0;
  bool cancelAllowed = false;
  int state = 0;     // 0 typing, 1 confirmed, 2 cancelled
  std::string text;  // Shift-JIS
};

struct Platform;
struct Mixer;
struct MoviePlayer;

// What differs between the real window and the headless run.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Open(Platform& p) = 0;
  virtual void Close(Platform& p) = 0;
  // Reads window events into p.input; returns false when the application must end.
  virtual bool Pump(Platform& p) = 0;
  virtual int64_t NowMs(Platform& p) = 0;
  virtual void SleepMs(Platform& p, int ms) = 0;
  // Shows the finished back buffer; the headless backend advances its clock here.
  virtual void Present(Platform& p, const Image& backBuffer) = 0;
  virtual void ApplyWindowConfig(Platform& p) = 0;
  // Applies the window settings and says whether the screen took them: false when full screen,
  // or its display mode, was refused. Backends that cannot refuse keep this default.
  virtual bool ApplyDisplayConfig(Platform& p) {
    ApplyWindowConfig(p);
    return true;
  }
  // The display modes the screen offers, in the order it lists them.
  virtual std::vector<DisplayMode> DisplayModes(Platform&) { return {}; }
  virtual int RefreshRateHz(Platform& p) = 0;
  virtual double ObservedWindowScale(Platform& p) = 0;
  virtual void DesktopSize(Platform& p, int& width, int& height, int& workAreaHeight) = 0;
  virtual void WarpPointer(Platform& p, int x, int y) = 0;
  // A blocking message: shown until dismissed (headless: printed to stderr).
  virtual void ShowMessage(Platform& p, std::string_view sjisText) = 0;
  virtual bool IsHeadless() const = 0;
  // Where the input method shows its conversion window, in game-screen pixels plus the picture
  // offset; a backend without an input method ignores it.
  virtual void SetTextInputRect(Platform&, int /*x*/, int /*y*/) {}
  // Hands a checked web address (UTF-8) to the desktop's opener; the default starts
  // "xdg-open" with the address as its one argument, never through a shell.
  virtual bool OpenExternal(Platform& p, const std::string& address, std::string& error);
};

struct Platform {
  std::unique_ptr<Backend> backend;
  WindowConfig window;
  InputState input;
  InputScript inputScript;
  MenuBar menu;

  std::vector<std::optional<PixelBuffer>> pixels;
  std::vector<std::optional<Image>> images;
  std::vector<std::optional<TextInputBox>> textInputs;
  int activeTextInput = kNoHandle;
  std::array<uint8_t, 256> textInputKeysBefore{};

  Image backBuffer;
  ImageHandle drawTarget = kBackBuffer;
  BlendMode blendMode = BlendMode::kNone;
  int blendAlpha = 255;
  int brightR = 255, brightG = 255, brightB = 255;

  std::function<void()> graphicsRestore;
  // Shift-JIS -> UTF-8 for text printed to the terminal; identity when unset.
  std::function<std::string(std::string_view)> toTerminalText;
  bool open = false;
  bool closeRequested = false;  // the input script asked to close the window
  int64_t presentedFrames = 0;  // number of FlipScreen calls so far
  // Frame number -> PNG file to write the composed game picture to after that frame.
  std::vector<std::pair<int64_t, std::filesystem::path>> screenshots;
  std::string screenshotError;
  std::vector<std::string> openedAddresses;  // web addresses handed to the desktop (UTF-8)
  std::vector<int> openerProcesses;          // openers started and not yet reaped

  // Sound: the mixer both backends play (made on first use), how a sound path is read (the
  // engine points it at its folders and platform containers; unset: plain files), and the
  // length factor for the next load.
  std::shared_ptr<Mixer> mixer;
  std::function<bool(std::string_view path, std::vector<uint8_t>& out)> readSoundFile;
  double nextSoundLengthFactor = 1.0;

  // The open movie (src/platform/movie_player.cpp) and the level movies play at.
  std::shared_ptr<MoviePlayer> movie;
  int movieVolume = 10000;
};

// Life cycle and window.
bool PlatformInit(Platform& p);
void PlatformEnd(Platform& p);
bool PumpMessages(Platform& p);  // false: the application must end
int64_t GetTimeMs(Platform& p);
void SleepMs(Platform& p, int ms);
// Sizes the game picture (the back buffer); in full screen also sets that display mode. Nonzero
// when the screen refused it (nothing changes then).
int SetVideoMode(Platform& p, int width, int height, int bits, int refreshHz);
void FlipScreen(Platform& p);
// 0 done; -1 when the screen refused full screen (the window stays as it was).
int SetWindowedMode(Platform& p, bool windowed);
std::vector<DisplayMode> ListDisplayModes(Platform& p);
void SetIntegerScaling(Platform& p, bool on);
void SetWindowResizable(Platform& p, bool resizable);
void SetWindowScale(Platform& p, double horizontal, double vertical);
double GetWindowScale(Platform& p);
void SetWindowFrameStyle(Platform& p, int style);
void SetWindowPosition(Platform& p, int x, int y);
void SetWindowTitle(Platform& p, std::string_view sjisTitle);
void SetWindowIconId(Platform& p, int id);
void SetRunWhenInactive(Platform& p, bool run);
bool IsWindowActive(Platform& p);
void SetGraphicsRestoreCallback(Platform& p, std::function<void()> callback);
void SetLibraryLogEnabled(Platform& p, bool enabled);
void SetArchiveExtension(Platform& p, std::string_view extension);
void ShowMouseCursor(Platform& p, bool shown);
int GetDisplayRefreshRate(Platform& p);
void GetDesktopSize(Platform& p, int& width, int& height, int& workAreaHeight);
void ShowPlatformMessage(Platform& p, std::string_view sjisText);

// Window menu bar.
void AddMenuItem(Platform& p, std::string_view parent, std::string_view name);
void DeleteMenuItem(Platform& p, std::string_view name);
void EnableMenuItem(Platform& p, std::string_view name, bool enabled);
std::string TakeMenuItemSelected(Platform& p);  // empty when nothing was chosen
void ResetMenu(Platform& p);
bool HasMenuItem(const Platform& p, std::string_view name);

// Input.
void GetPointerPosition(Platform& p, int& x, int& y);
int GetMouseButtons(Platform& p);
int GetWheelNotches(Platform& p);  // notches since the last call
void GetAllKeyStates(Platform& p, std::array<uint8_t, 256>& states);
bool IsKeyDown(Platform& p, int diKeyCode);
void SetMousePos(Platform& p, int x, int y);
int GetDroppedFileCount(Platform& p);
std::string TakeDroppedFile(Platform& p);  // the most recently dropped name; empty on failure
void ClearDroppedFiles(Platform& p);

// Opens a web address (http, https or mailto; Shift-JIS) in the desktop's default program. Any
// other target is refused: a game's script must not start local files or programs.
bool OpenWebAddress(Platform& p, std::string_view sjisTarget, std::string& error);

// Text input boxes (player name entry).
TextInputHandle TextInputCreate(Platform& p, int maxChars, bool cancelAllowed);
void TextInputActivate(Platform& p, TextInputHandle h);
int TextInputState(Platform& p, TextInputHandle h);  // -1 invalid, 0 typing, 1 ok, 2 cancelled
std::string TextInputGet(Platform& p, TextInputHandle h);
void TextInputDelete(Platform& p, TextInputHandle h);
void TextInputResetAll(Platform& p);
// The input method's conversion text (Shift-JIS) while a text input is active, else empty.
std::string TextInputComposition(Platform& p);
// Places the input method's conversion window at (x, y) of the picture.
void SetTextInputArea(Platform& p, int x, int y);
// Feeds this frame's typed text and editing keys to the active box (called by PumpMessages).
void UpdateTextInput(Platform& p);

// CPU pixel buffers.
PixelsHandle CreatePixels(Platform& p, int width, int height);
PixelsHandle CreatePixelsNoAlpha(Platform& p, int width, int height);
PixelsHandle CreatePalettePixels(Platform& p, int width, int height);
void SetPaletteEntry(Platform& p, PixelsHandle h, int index, int r, int g, int b, int a);
PixelsHandle LoadPixelsFile(Platform& p, const std::filesystem::path& pngFile);
// An uncompressed 8-, 24- or 32-bit Windows bitmap file, without alpha; kNoHandle when it is
// missing or not such a bitmap.
PixelsHandle LoadBmpPixelsFile(Platform& p, const std::filesystem::path& file);
PixelsHandle LoadPixelsMemory(Platform& p, const uint8_t* data, size_t size);
void FillPixels(Platform& p, PixelsHandle h, int r, int g, int b, int a);
// Copies w x h pixels, clipped to both buffers. A palette source expands through its palette into
// a 32-bit target; between two palette buffers the indexes are copied. False for a missing handle
// or a 32-bit source into a palette target.
bool CopyPixels(Platform& p, PixelsHandle src, int sx, int sy, int w, int h, PixelsHandle dst,
                int dx, int dy);
// Copies the rectangle (x1, y1)-(x2, y2) (x2, y2 exclusive) of the current draw target into the
// top-left corner of the 32-bit buffer dst; false for a missing or palette buffer.
bool CaptureScreenPixels(Platform& p, int x1, int y1, int x2, int y2, PixelsHandle dst);
bool GetPixelsSize(Platform& p, PixelsHandle h, int& width, int& height);
PixelBuffer* GetPixelsAddress(Platform& p, PixelsHandle h);
void ReleasePixels(Platform& p, PixelsHandle h);
int LivePixelsCount(const Platform& p);

// Drawable images and drawing. Drawing goes to the current draw target and uses the current
// blend mode, blend alpha and brightness; everything is clipped to the target. A draw returns
// false only when an image handle is invalid or an image's data does not match its size (a draw
// that lands fully outside the target succeeds). The exact blending and sampling rules are in
// docs/platform.md, "Drawing".
ImageHandle ImageFromPixels(Platform& p, PixelsHandle h);
// A rule image: the grey level of each pixel (a palette buffer's entries' blue, else the blue
// byte) in the blue, green and red bytes, alpha 255.
ImageHandle RuleImageFromPixels(Platform& p, PixelsHandle h);
ImageHandle LoadImageFile(Platform& p, const std::filesystem::path& pngFile);
ImageHandle CreateRenderTarget(Platform& p, int width, int height, bool withAlpha);
// A new image holding the rectangle (x1, y1)-(x2, y2) (exclusive) of the current draw target;
// parts outside the target are black.
ImageHandle CaptureScreen(Platform& p, int x1, int y1, int x2, int y2);
void ReleaseImage(Platform& p, ImageHandle h);
bool GetImageSize(Platform& p, ImageHandle h, int& width, int& height);
Image* GetImage(Platform& p, ImageHandle h);  // kBackBuffer gives the back buffer
int LiveImageCount(const Platform& p);
// Sizes the back buffer to width x height, opaque black; SetVideoMode calls it.
void ResizeBackBuffer(Platform& p, int width, int height);
// kBackBuffer or an image handle; false (target unchanged) for an invalid handle.
bool SetDrawTarget(Platform& p, ImageHandle target);
// Clears the draw target to black (transparent black in a render target with alpha).
void ClearScreen(Platform& p);
bool DrawImage(Platform& p, int x, int y, ImageHandle h, bool useAlpha);
// Stretches the image over (x1, y1)-(x2, y2), x2 and y2 exclusive; an empty rectangle draws
// nothing.
bool DrawImageStretched(Platform& p, int x1, int y1, int x2, int y2, ImageHandle h, bool useAlpha);
bool DrawImagePart(Platform& p, int x, int y, int srcX, int srcY, int w, int h, ImageHandle img,
                   bool useAlpha);
// Draws the image scaled by `scale` and turned by `angle` radians (clockwise on screen) with its
// centre at (cx, cy).
bool DrawImageRotated(Platform& p, int cx, int cy, double scale, double angle, ImageHandle h,
                      bool useAlpha);
// Maps the image's top-left, top-right, bottom-right and bottom-left corners onto the four
// points with a perspective mapping.
bool DrawImageQuad(Platform& p, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                   ImageHandle h, bool useAlpha);
// Draws image h at (x, y) through a rule mask: a pixel shows where the rule's level lies above
// border; its coverage rises from 0 to full over the `range` (1-255) levels above border. The
// rule is stretched over the image when their sizes differ. False when either handle is invalid.
bool DrawImageThroughRule(Platform& p, int x, int y, ImageHandle h, ImageHandle rule, int border,
                          int range, bool useAlpha);
// Fills (x1, y1)-(x2, y2), x2 and y2 exclusive, with the blend mode and blend alpha.
void FillRect(Platform& p, int x1, int y1, int x2, int y2, int r, int g, int b);
void SetBlendMode(Platform& p, BlendMode mode, int alpha);
void SetDrawBrightness(Platform& p, int r, int g, int b);

// Sound, through our mixer (src/platform/mixer.h; docs/sound.md has the level curve). A path is
// a file of the game folder or "vq_cv\\NAME.ogg" inside a platform container; Ogg Vorbis, MP3
// and 16-bit WAV are decoded. `buffers` and `shared` are accepted for the callers' sake: every
// handle has its own data and may play at once.
Mixer& PlatformMixer(Platform& p);
SoundHandle LoadSound(Platform& p, std::string_view path, int buffers, int shared);
void ReleaseSound(Platform& p, SoundHandle h);
enum class PlayMode { kBackground, kLoop };
void PlaySoundHandle(Platform& p, SoundHandle h, PlayMode mode, bool fromStart);
void StopSoundHandle(Platform& p, SoundHandle h);
bool IsSoundPlaying(Platform& p, SoundHandle h);
void SetSoundVolume(Platform& p, int level, SoundHandle h);
void SetSoundLoopStartMs(Platform& p, int ms, SoundHandle h);
void SetNextSoundLengthFactor(Platform& p, double factor);
// Fades the sound from `level` to silence over `ms` milliseconds of output, then frees it: the
// handle is gone for the caller at once, the sound finishes its fade in the mixer.
void FadeOutAndReleaseSound(Platform& p, SoundHandle h, int level, int ms);
int LiveSoundCount(Platform& p);
// Ring sounds: a looping buffer of `frames` frames the engine refills behind the play cursor
// (the music stream). Silence until written.
SoundHandle CreateRingSound(Platform& p, int channels, int sampleRate, int frames);
void WriteRingSound(Platform& p, SoundHandle h, int64_t frame, const int16_t* samples,
                    int64_t frames);
int64_t GetSoundPosition(Platform& p, SoundHandle h);  // play cursor in frames, -1 for none
void SetSoundPosition(Platform& p, SoundHandle h, int64_t frame);
// Volume as an attenuation in hundredths of a decibel (0 full, 9999 silent).
void SetSoundAttenuation(Platform& p, SoundHandle h, int hundredthsDb);
// Keeps everything the mixer produces from now on, for `--audio-out`.
void StartAudioCapture(Platform& p);
bool WriteCapturedAudio(Platform& p, const std::filesystem::path& wavFile, std::string& error);

// Movies: MPEG-1/2 (".mpg") and Ogg Theora (".ogv") files, one at a time. Pictures follow the
// platform clock (so a headless run shows exactly the same frames every time); the sound plays
// through the mixer, so `--audio-out` records it too.
// Opens `file` and starts it; false with `error` set (and nothing open) when it cannot be read or
// holds no picture that decodes. A movie already open is released first.
bool MoviePlay(Platform& p, const std::filesystem::path& file, std::string& error);
// Holds the clock and the sound; the picture shown stays.
void MoviePause(Platform& p);
// True while the open movie has pictures or sound left at the current time.
bool MovieIsPlaying(Platform& p);
// The picture due at the current time, as a drawable image of the movie's own size; kNoHandle
// when no movie is open. The image belongs to the movie.
ImageHandle MovieImage(Platform& p);
// Closes the movie and frees its image and sound channel.
void MovieRelease(Platform& p);
// Damage met while decoding the open movie; empty when none.
std::string MovieProblems(Platform& p);
// On the media kit's scale 0-10000: 10000 is full level, each step below it 1/100 dB quieter,
// 0 silent. Applies to the open movie and the ones that follow.
void SetMovieVolume(Platform& p, int volume);

// Writes the back buffer (or any image) as PNG; false with a message on failure.
bool WritePng(const Image& img, const std::filesystem::path& file, std::string& error);
// The same into a new file: false when `file` exists already (see WriteNewFile).
bool WriteNewPng(const Image& img, const std::filesystem::path& file, std::string& error);

// What the headless backend reports as the screen: the desktop, its work area, the display modes
// it lists and accepts in full screen (the desktop's own size is always accepted), and whether
// it refuses full screen altogether.
struct HeadlessDisplay {
  int width = 1920;
  int height = 1080;
  int workAreaHeight = 1040;
  std::vector<DisplayMode> modes = {{1920, 1080, 32}, {1680, 1050, 32}, {1600, 900, 32},
                                    {1366, 768, 32},  {1280, 1024, 32}, {1280, 720, 32},
                                    {1024, 768, 32},  {800, 600, 32},   {640, 480, 32}};
  bool refusesFullScreen = false;
};

std::unique_ptr<Backend> MakeHeadlessBackend(HeadlessDisplay display = {});

}  // namespace vesk
