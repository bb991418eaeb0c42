// The peer of the programs' start-up: a bare SDL2 program that opens one window, paints it
// once and ends as soon as the picture is on screen.
//
//   bare_sdl_window [WIDTH HEIGHT]     (default 326 x 165, the sample program's window)

#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
  int width = 326, height = 165;
  if (argc == 3) {
    width = std::atoi(argv[1]);
    height = std::atoi(argv[2]);
    if (width <= 0 || height <= 0) return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS);
  if (!window) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 192, 192, 192));
  SDL_UpdateWindowSurface(window);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
