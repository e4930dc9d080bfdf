// Shared between the viewer's files: page building, drawing, the gallery's full-screen view,
// the music room and the recollection.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "extras/extras_state.h"

namespace vesk {

struct Engine;

// Page pictures, thumbnails, plates and counters for the current set.
void BuildPage(Engine& e);
void ReleasePagePictures(Engine& e);
void WriteCaption(Engine& e, std::string_view text);

// The slot line of slot k in the current set, null when the slot has none.
const ViewEntry* CurrentSlotLine(const Engine& e, int k);
const ViewPage* CurrentViewPage(const Engine& e);
const ViewerSlot& SlotOf(const Engine& e, int k);
int CurrentSet(const Engine& e);
// The thumbnail field of a slot line, empty when the page's slots have none.
std::string ThumbnailOf(const Engine& e, const ViewEntry& line);

// Finds the element under the pointer and updates the caption; plays the hover sound.
void HoverViewer(Engine& e);

void DrawViewer(Engine& e);
// The eight-frame slide of the new set's thumbnails after NEXT or PREV.
void StartSetChange(Engine& e);
void DrawSetChange(Engine& e);
// Loads `name` into the pixels of `pic` (no image yet); BlendPicture composes one onto others.
void LoadPixelsOnly(Engine& e, WindowPicture& pic, const std::string& name);
void MakeImage(Engine& e, WindowPicture& pic);
void BlendPicture(Engine& e, const std::string& name, int x, int y,
                  std::initializer_list<WindowPicture*> onto);
void BlendCompletion(Engine& e, WindowPicture& onto);

// Gallery full-screen view.
void OpenGalleryView(Engine& e, int slot);
void ShowNextPicture(Engine& e);
void CloseGalleryView(Engine& e);
void UpdateGalleryView(Engine& e);
void DrawGalleryView(Engine& e);
void GalleryViewPointerMoved(Engine& e);
void GalleryViewWheel(Engine& e, int notches);

// Music room.
bool TrackLocked(const Engine& e, int track);
void ClickMusicRoom(Engine& e, int element);
void ClickMusicButton(Engine& e, int element);
// Opening a music room notes the music the game asked for; leaving it plays that again.
void RememberGameMusic(Engine& e);
void RestoreGameMusic(Engine& e);

// Recollection of slot k.
void StartRecollection(Engine& e, int slot);

// Opens page `page` over the viewer that is already set up by OpenViewer's first steps.
void ShowViewerPage(Engine& e, int page);
void FreeViewer(Engine& e);

}  // namespace vesk
