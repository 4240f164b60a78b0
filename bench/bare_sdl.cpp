// The yardstick for the game window's measurements: a bare SDL2 program that opens a window like the
// game's and presents an empty frame 60 times a second, nothing else.
//   bare_sdl [--frames N] [--software]
// With --software it draws with SDL's software renderer straight into the window's surface, as the game
// does on a machine without a GPU; else with SDL's first choice (OpenGL, which may run on the processor).
// With AS_REPORT_FIRST_FRAME=1 it prints when its first frame was presented, as the game does.
#include <SDL.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    long frames = -1;
    bool software = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--software") == 0) {
            software = true;
        } else {
            std::fprintf(stderr, "usage: %s [--frames N] [--software]\n", argv[0]);
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer =
        window && !software
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    const char* report = std::getenv("AS_REPORT_FIRST_FRAME");
    const Uint64 period = SDL_GetPerformanceFrequency() / 60;
    Uint64 next = SDL_GetPerformanceCounter();
    bool running = true;
    for (long frame = 0; running && (frames < 0 || frame < frames); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
        }
        SDL_SetRenderDrawColor(renderer, 30, 30, 46, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (frame == 0 && report && std::strcmp(report, "1") == 0) {
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            timespec wall{};
            clock_gettime(CLOCK_REALTIME, &wall);
            std::fprintf(stderr, "first frame presented %.1f ms after main, at %lld%09ld ns\n", ms,
                         static_cast<long long>(wall.tv_sec), static_cast<long>(wall.tv_nsec));
        }
        // Vsync does not throttle every driver: cap the rate here.
        next += period;
        Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) {
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
        } else {
            next = now;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
