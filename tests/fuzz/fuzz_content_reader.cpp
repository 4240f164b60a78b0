// The content reader on any scene.json text: problems are reported, nothing crashes.
#include <cstdint>
#include <string>

#include "scene/ContentReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ContentReader content;
    content.LoadText(std::string(reinterpret_cast<const char*>(data), size), "scene.json");
    return 0;
}
