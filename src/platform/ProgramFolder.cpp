/*
 * Follows /proc/self/exe, the Linux link to the running executable, and returns the folder around
 * it.
 */
#include "platform/ProgramFolder.h"

namespace platform {

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) return {};
    return program.parent_path();
}

}  // namespace platform
