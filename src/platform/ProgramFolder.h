#pragma once

#include <filesystem>

namespace platform {

// The folder holding the running program's executable (symbolic links resolved), or an empty path
// where the system does not say.
std::filesystem::path ProgramFolder();

}  // namespace platform
