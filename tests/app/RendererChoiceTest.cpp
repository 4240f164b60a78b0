/*
 * Checks two decisions of RendererChoice from tables of cases: whether a GL renderer name means
 * software drawing, and whether a device folder shows a GPU. The second runs on a temporary folder
 * filled with plain files, so the machine's own hardware doesn't affect it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/RendererChoice.h"

namespace app {
namespace {

TEST(RendererChoice, TellsRasterisersOnTheProcessorFromGpus) {
    // Upper-case LLVMPIPE must match too, and an empty name counts as not software.
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},  // LLVM, but a GPU
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Mesa)", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RendererChoice::IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererChoice, AGpuIsARenderNodeOrADriversOwnDevice) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at once out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("as-devices-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const struct {
        const char* name;
        std::vector<const char*> files;
        bool gpu;
    } cases[] = {
        {"no dri folder", {}, false},
        {"a display without rendering (simpledrm, bochs)", {"dri/card0"}, false},
        {"a render node", {"dri/card0", "dri/renderD128"}, true},
        {"a proprietary driver without render nodes", {"nvidia0", "nvidiactl"}, true},
    };
    for (const auto& c : cases) {
        // A renderD128 left from the third case would let the fourth pass without its nvidia files
        // being recognised.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* file : c.files) {
            // The stream below creates no folders, so dri must exist before dri/card0.
            fs::create_directories((root / file).parent_path());
            std::ofstream(root / file).put('x');
        }
        EXPECT_EQ(RendererChoice::HasGpuDevice(root), c.gpu) << c.name;
    }
    // Reached even after a mismatch, since EXPECT_EQ doesn't end the test.
    fs::remove_all(root);
}

}  // namespace
}  // namespace app
