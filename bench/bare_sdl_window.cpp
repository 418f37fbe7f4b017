// The baseline of the window benchmarks: a bare SDL2 window of the program's size that shows a
// frame when started and on each click, otherwise waiting for events. As the program does, it
// shows its frames through the window surface (shared memory with the X server, no OpenGL:
// SDL_HINT_FRAMEBUFFER_ACCELERATION=0); with --renderer it uses SDL's default renderer instead
// (OpenGL where there is one, which loads a GL library and its threads). It logs the same trace
// lines as the program (WAKUWAKU_TRACE_FRAMES=1), so that the benchmark script measures both
// alike.
//
// usage: bare_sdl_window [--renderer]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double wall_seconds() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since_epoch).count();
}

}  // namespace

int main(int argc, char** argv) {
  const bool use_renderer = argc > 1 && std::strcmp(argv[1], "--renderer") == 0;
  const char* trace_variable = std::getenv("WAKUWAKU_TRACE_FRAMES");
  const bool trace = trace_variable != nullptr && std::string(trace_variable) == "1";
  if (!use_renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("bare SDL2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800, 0);
  if (window == nullptr) return 1;
  SDL_Renderer* renderer = nullptr;
  if (use_renderer) {
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) return 1;
  } else if (SDL_GetWindowSurface(window) == nullptr) {
    return 1;
  }
  Uint8 shade = 0;
  auto present = [&] {
    // Dark blue, then lighter at each click: never the black of a window not yet drawn.
    const Uint8 blue = static_cast<Uint8>(64 + shade);
    if (renderer != nullptr) {
      SDL_SetRenderDrawColor(renderer, 0, 0, blue, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    } else {
      SDL_Surface* surface = SDL_GetWindowSurface(window);
      if (surface == nullptr) return;
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, blue));
      SDL_UpdateWindowSurface(window);
    }
    if (trace) std::fprintf(stderr, "wakuwaku-trace frame %.6f 0,0,640,400\n", wall_seconds());
  };
  present();
  for (;;) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) break;
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
      if (trace) std::fprintf(stderr, "wakuwaku-trace press %.6f\n", wall_seconds());
      shade = static_cast<Uint8>((shade + 40) % 160);
      present();
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) present();
  }
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
