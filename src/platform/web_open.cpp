// Opening web addresses for the WEB command with the desktop's own opener.
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sjis.h"

extern char** environ;

namespace vesk {
namespace {

// Only the text is lowered, and only its ASCII letters, so each prefix must be given in lower
// case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsWebAddress(std::string_view address) {
  for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
    // The scheme alone is refused: something must follow it.
    if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) return true;
  }
  return false;
}

// Openers that have ended are collected without waiting for the ones still running: a browser
// started by the opener must never hold the game's frame.
void ReapOpeners(Platform& p) {
  std::vector<int>& pids = p.openerProcesses;
  for (size_t i = 0; i < pids.size();) {
    int status = 0;
    // With WNOHANG, 0 means the opener still runs; its pid (ended and collected) or -1 (error)
    // both drop the entry.
    if (waitpid(pids[i], &status, WNOHANG) != 0) {
      pids.erase(pids.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

bool HasControlCharacters(std::string_view text) {
  for (char c : text) {
    // The unsigned cast keeps UTF-8 bytes of 0x80 and above from reading as negative and counting
    // as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

bool Backend::OpenExternal(Platform& p, const std::string& address, std::string& error) {
  ReapOpeners(p);
  std::string program = "xdg-open";
  // The address goes to xdg-open as one argument, with no shell to parse it.
  char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    error = "xdg-open could not be started: " + std::string(std::strerror(rc));
    return false;
  }
  // The pid is kept for a later call's ReapOpeners; nothing here waits for it.
  p.openerProcesses.push_back(pid);
  return true;
}

bool OpenWebAddress(Platform& p, std::string_view sjisTarget, std::string& error) {
  // The check runs on the UTF-8 form, which is also what is opened and what the error shows.
  const std::string address = SjisToUtf8(sjisTarget);
  if (!IsWebAddress(address) || HasControlCharacters(address)) {
    error = "not a web address: " + address;
    return false;
  }
  if (!p.backend) {
    error = "no window to open it from";
    return false;
  }
  return p.backend->OpenExternal(p, address, error);
}

}  // namespace vesk
