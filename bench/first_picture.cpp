// Preloaded into a program (LD_PRELOAD) to end it once its first window's picture is on the
// display: the first SDL_UpdateWindowSurface returns (on X11 after the server has the image),
// then the process ends at once, so that its wall time and peak memory are those of its
// start-up to the first painted window. Works on any SDL2 program unchanged, ours and the
// bare peer alike. With W9X_BENCH_SIZE_FILE set, the window's size is written there first
// ("WIDTH HEIGHT"), so that the peer can open a window of the same size.

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  using Update = int (*)(SDL_Window*);
  auto real = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
  const int result = real ? real(window) : -1;
  if (const char* path = std::getenv("W9X_BENCH_SIZE_FILE")) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (std::FILE* f = std::fopen(path, "w")) {
      std::fprintf(f, "%d %d\n", width, height);
      std::fclose(f);
    }
  }
  _exit(result == 0 ? 0 : 1);
}
