// The gallery's picture list and the seen flags it numbers: built from "_VIEW" at start-up,
// marked by every background and scrolled picture the story shows, read by the extras viewer.
#pragma once

#include <string_view>

namespace vesk {

struct Engine;
struct ViewDefinition;
struct StartupState;

// The gallery holds at most as many pictures as there are seen-flag bits.
inline constexpr int kGalleryListMax = 16384;
// E998: at least one gallery picture has been seen.
inline constexpr int kGallerySeenFlag = 998;

// "_VIEW" read into `def`; false when the game has none (a game without extras is no error) or
// it cannot be read (reported).
bool ReadViewDefinition(Engine& e, ViewDefinition& def);

// Start-up: reads "_VIEW" (nothing when the game has none) and lists the picture fields of every
// gallery page's slot lines in file order.
void PrepareGallery(Engine& e);
void BuildGalleryList(StartupState& s, const ViewDefinition& def);

// The seen-flag number of a picture, -1 when the gallery does not list it.
int GalleryNumber(const Engine& e, std::string_view name);
bool IsPictureSeen(const Engine& e, std::string_view name);

// Sets E998 and the picture's seen flag when the gallery lists it.
void MarkPictureSeen(Engine& e, std::string_view name);

// FULLOPEN: every gallery picture seen and every recollection's E flag set.
void UnlockAllExtras(Engine& e);

}  // namespace vesk
