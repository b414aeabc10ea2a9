// qf_window_gallery DIR: the window gallery without the game's executable (for docs/gallery).

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/ResourceStore.h"
#include "game/ui/WindowGallery.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DIR [RESOURCES]\n", argv[0]);
    return 2;
  }
  if (argc > 2) qf::ResourceStore::Instance().SetRoot(argv[2]);
  qf::Engine engine;
  return game::RunWindowGallery(engine, argv[1]);
}
