// The vesk binary: `vesk play` runs a game, the other subcommands are the authoring tools.
#include <cstdio>

int main() {
  std::puts("vesk " VESK_VERSION);
  return 0;
}
