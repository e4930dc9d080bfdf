/*
 * Keeps the four backlog lists the same length: every page adds one entry to each list, and once
 * the page count passes the limit the same oldest entries leave all four together.
 */
#include "text/backlog_lists.h"

namespace vesk {
namespace {

void DropOldest(std::vector<std::string>& list, size_t n) {
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(n, list.size())));
}

}  // namespace

void AddBacklogPage(BacklogPages& b, std::string text, std::string scene, std::string characters,
                    std::string speaker) {
  b.texts.push_back(std::move(text));
  b.scenes.push_back(std::move(scene));
  b.characters.push_back(std::move(characters));
  b.speakers.push_back(std::move(speaker));
  // With 300 and 50, adding the 301st page trims every list to 251 entries.
  if (b.texts.size() <= kBacklogMaxPages) return;
  for (auto* list : {&b.texts, &b.scenes, &b.characters, &b.speakers}) {
    DropOldest(*list, kBacklogTrimPages);
  }
}

void ClearBacklogPages(BacklogPages& b) {
  b = BacklogPages{};
}

}  // namespace vesk
