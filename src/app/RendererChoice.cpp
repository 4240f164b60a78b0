/*
 * Picks the SDL renderer for a window and words the reason for the log. Create tries its cases in
 * order: a driver asked for through the environment, no GPU device found, then an accelerated
 * renderer, which is kept unless its OpenGL string names a processor rasteriser. Where an
 * accelerated renderer is refused or turned down, the software one takes its place. The device
 * check comes before any accelerated attempt, since that attempt is what would load OpenGL.
 */
#include "app/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace app {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The software renderer draws into the window's own surface. SDL would otherwise test OpenGL for that
// surface (loading the OpenGL libraries) and show it through an OpenGL texture.
SDL_Renderer* CreateSoftware(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

std::string NameOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "unknown";
}

// The OpenGL renderer string of an OpenGL renderer just made (its context is current), else empty.
std::string GlRendererOf(SDL_Renderer* renderer) {
    const std::string name = NameOf(renderer);
    // A prefix test, so "opengl" and "opengles2" both go on, while "direct3d" returns empty here.
    if (name.rfind("opengl", 0) != 0) return "";
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

bool RendererChoice::IsSoftwareRasteriser(std::string_view glRenderer) {
    const std::string lower = Lower(glRenderer);
    // Matched anywhere in the string, since drivers add details after the name. An empty string
    // matches none, so a renderer that is not OpenGL counts as no software rasteriser.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

bool RendererChoice::HasGpuDevice(const std::filesystem::path& devices) {
    std::error_code ec;
    // With ec, a missing dri folder gives an empty loop instead of an exception. "renderD128"
    // counts as a GPU, "card0" does not.
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", ec)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    // A driver without render nodes (an older proprietary one) has a device of its own.
    return std::filesystem::exists(devices / "nvidia0", ec);
}

RendererChoice RendererChoice::Create(SDL_Window* window) {
    RendererChoice choice;
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    if (const char* asked = std::getenv("SDL_RENDER_DRIVER"); asked && *asked) {
        choice.renderer = SDL_CreateRenderer(window, -1, Lower(asked) == "software" ? 0 : accelerated);
        if (!choice.renderer) choice.renderer = CreateSoftware(window);
        if (choice.renderer)
            choice.reason = NameOf(choice.renderer) + " renderer, as SDL_RENDER_DRIVER=" + asked + " asks";
    } else if (const char* folder = std::getenv("AS_DEVICE_FOLDER"); !HasGpuDevice(folder ? folder : "/dev")) {
        choice.renderer = CreateSoftware(window);
        choice.reason = "software renderer: no GPU device (/dev/dri/renderD*), so OpenGL would run on the "
                        "processor";
    } else if ((choice.renderer = SDL_CreateRenderer(window, -1, accelerated))) {
        const std::string gl = GlRendererOf(choice.renderer);
        if (IsSoftwareRasteriser(gl)) {
            // Destroyed first, because SDL allows a window only one renderer; gl is a copy, so it
            // is still there for the reason.
            SDL_DestroyRenderer(choice.renderer);
            choice.renderer = CreateSoftware(window);
            choice.reason = "software renderer: OpenGL is " + gl + ", which draws on the processor";
        } else {
            choice.reason = NameOf(choice.renderer) + " renderer on the GPU" + (gl.empty() ? "" : ": " + gl);
        }
    } else {
        // Copied before CreateSoftware, whose own SDL calls may replace the error text.
        const std::string refused = SDL_GetError();
        choice.renderer = CreateSoftware(window);
        choice.reason = "software renderer: the accelerated one is refused (" + refused + ")";
    }
    // Reached with null only when the software fallback failed too; SDL's error then replaces
    // whatever reason the branch set.
    if (!choice.renderer) choice.reason = SDL_GetError();
    return choice;
}

}  // namespace app
