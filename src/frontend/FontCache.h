#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One font file (or one face of a collection file) that the labels are drawn with.
struct FontFace {
    std::string path;
    int index = 0;  // face index inside the file
    std::string family;
    bool bold = false;  // a real bold design, drawn without the synthetic bold style
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// Which fonts the system's font lookup chose for the labels, kept in the player's cache folder so that
// a start need not load the whole font configuration and match again (several milliseconds).
//
// The file, fonts.bin, holds the magic "ASFONTS1", a hash of what was looked for (the caller's query:
// the lookup's version and the families asked for), the faces with each file's size and modification
// time, which face is the bold one, and a checksum of all that. The answer is used only while the file
// is intact, of the same query, and every font file in it is still there with the same size and time;
// otherwise the caller looks the fonts up again and writes the new answer (through a temporary file
// renamed over the old one). A folder that cannot be written only costs the next start the lookup.
class FontCache {
  public:
    struct Answer {
        std::vector<FontFace> faces;
        int boldFace = -1;  // index into faces, -1: none
        friend bool operator==(const Answer&, const Answer&) = default;
    };

    // folder empty: nothing is kept.
    explicit FontCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path File() const;
    // The kept answer to this query, when it is intact and its font files are unchanged.
    std::optional<Answer> Read(std::string_view query) const;
    // Keeps the answer with the current size and time of its files; false when it could not be written
    // (or a file of it cannot be seen).
    bool Write(std::string_view query, const Answer& answer) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace app
