#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace app {

// Which of SDL's renderers draws the game window. A real GPU keeps the accelerated one; where the
// accelerated renderer would be OpenGL drawn on the processor (Mesa's llvmpipe, softpipe or swrast:
// virtual machines, remote desktops, machines without a GPU driver) SDL's own software renderer draws
// instead, which for this game's frames costs a small part of the processor time, memory and threads
// and opens faster. Without a GPU device the OpenGL libraries are not even loaded to ask.
struct RendererChoice {
    SDL_Renderer* renderer = nullptr;  // nullptr: no renderer could be made (reason says why)
    std::string reason;                // one line for the log: what was chosen and why

    // Makes the window's renderer. SDL_RENDER_DRIVER, when set, is obeyed as SDL obeys it.
    static RendererChoice Create(SDL_Window* window);

    // Whether an OpenGL renderer string names a rasteriser that runs on the processor.
    static bool IsSoftwareRasteriser(std::string_view glRenderer);
    // Whether the device folder holds a GPU a program can draw with (a DRM render node, or a device of
    // a driver that has none). The game looks in /dev, or where AS_DEVICE_FOLDER says (the real-window
    // test gives it a render node, so that the game asks OpenGL what it is).
    static bool HasGpuDevice(const std::filesystem::path& devices);
};

}  // namespace app
