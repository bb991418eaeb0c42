// The peer of the sample program's start-up: a bare SDL2 program that opens one window of the
// same size, paints it once and ends as soon as the picture is on screen.

#include <SDL.h>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 326,
                                        165, SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS);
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
