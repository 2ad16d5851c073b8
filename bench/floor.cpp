// The floor: the least an SDL2 program does to show a 933 x 595 window and present ten
// frames a second the way the game does (through the window surface, no renderer, no
// OpenGL), waiting for events in between instead of spinning. The game is measured
// against it in the same run.
//   bench_floor [TITLE [ZOOM]]      (default "Form1", the game's title; the window ZOOM
//                                    times as large, 1 by default)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* title = argc > 1 ? argv[1] : "Form1";
    const int zoom = argc > 2 ? std::atoi(argv[2]) : 1;
    if (zoom < 1 || zoom > 4) {
        std::fprintf(stderr, "bench_floor: the zoom is 1 to 4\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          933 * zoom, 595 * zoom, 0);
    if (!window) {
        std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError());
        return 1;
    }
    Uint32 due = SDL_GetTicks();
    for (int frame = 0;; ++frame) {
        // The surface can be replaced after a resize or expose: ask for it every frame.
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xFF, 0xFF, 0x80));
            const SDL_Rect ball{(frame * 10) % (933 - 10) * zoom, 300 * zoom, 10 * zoom, 10 * zoom};
            SDL_FillRect(surface, &ball, SDL_MapRGB(surface->format, 0, 0, 0));
            SDL_UpdateWindowSurface(window);
        }
        due += 100;
        for (;;) {
            const int left = static_cast<int>(due - SDL_GetTicks());
            if (left <= 0) break;
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, left) && e.type == SDL_QUIT) {
                SDL_DestroyWindow(window);
                SDL_Quit();
                return 0;
            }
        }
    }
}
