// The record of past message pages: four parallel lists, oldest first, that the message text
// appends to at every page clear and the backlog screens and saves read.
#pragma once

#include <string>
#include <vector>

namespace vesk {

inline constexpr size_t kBacklogMaxPages = 300;
inline constexpr size_t kBacklogTrimPages = 50;

struct BacklogPages {
  std::vector<std::string> texts;       // the page's lines joined by line feeds, tags removed
  std::vector<std::string> scenes;      // background, or "name,zoom,x,y" for a zoomed one
  std::vector<std::string> characters;  // "name,name,...,line of the SPR"; empty: none shown
  std::vector<std::string> speakers;    // "speaker,voice,voice..."
};

// Appends one page; past kBacklogMaxPages pages the oldest kBacklogTrimPages leave all four lists.
void AddBacklogPage(BacklogPages& b, std::string text, std::string scene, std::string characters,
                    std::string speaker);
void ClearBacklogPages(BacklogPages& b);

}  // namespace vesk
