// The rich-text markup on any label text: nothing crashes, and every run's text decodes to its end.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    for (const app::TextRun& run : app::RichText::Parse(markup)) {
        std::size_t pos = 0;
        while (pos < run.text.size()) {
            const std::size_t before = pos;
            app::RichText::DecodeUtf8(run.text, pos);
            if (pos <= before) std::abort();  // a decoder that stands still would hang the drawing
        }
    }
    return 0;
}
