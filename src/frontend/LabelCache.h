#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The labels of the first frame, rendered, kept in one file of the player's cache folder: the next
// start shows them without opening a font, shaping or rasterising a letter (several milliseconds of
// the first frame).
//
// The file, labels.bin, holds the magic "ASLABEL1", a hash of the caller's fingerprint (everything
// besides a label's own key that shapes its pixels: the program, the text libraries, the font files),
// the labels, and a checksum (CacheFile::WideChecksum) of all that. Each label is its key (the text
// with its box, scale and style), where its image goes, its measurements and its 32-bit pixels. A file
// that is short, long, of another fingerprint or whose checksum fails is never used: the labels are
// rendered anew and the file written again (through a temporary file renamed over it). A folder that
// cannot be written only costs the next start the rendering.
class LabelCache {
  public:
    struct Label {
        std::string key;
        int x = 0, y = 0;           // the image's place from the box's corner, output pixels
        int width = 0, height = 0;  // the image's size; pixels holds width * height * 4 bytes
        int fontSize = 0, lines = 0, textWidth = 0, textHeight = 0;
        bool fits = false;
        std::string pixels;
        friend bool operator==(const Label&, const Label&) = default;
    };

    // folder empty: nothing is kept.
    explicit LabelCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path File() const;
    // The kept labels, when the file is intact and of this fingerprint.
    std::optional<std::vector<Label>> Read(std::string_view fingerprint) const;
    // Keeps the labels in place of the file's; false when they could not be written.
    bool Write(std::string_view fingerprint, const std::vector<Label>& labels) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace app
