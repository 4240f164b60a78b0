#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Rasterised pictures kept in files of the player's cache folder, so that a start shows its art from
// the disk in a few milliseconds instead of rasterising it again (most of the CPU of a start).
//
// A raster is found by a key: a hash of the rasteriser's version, of everything it was given (the
// picture's text with its size) and of the pixel size. Its file, raster-<key>.rgba, holds a header (the
// magic "ASRASTR1", the key, width, height, the caller's pixel format code and a checksum of the
// pixels) followed by the rows of 32-bit pixels, without padding. A file that is short, long, of another
// key, size or pixel format, or whose checksum fails is never used: the picture is rasterised anew and
// written again (through a temporary file renamed over it). Beyond a budget of bytes, the rasters used
// longest ago are removed. A folder that cannot be written only costs the next start the rasterising.
//
// It also keeps which rasters a start's first frame drew (first-frame.txt: the magic "ASFIRST2", the
// picture's name and size as asked, the raster's key and pixel size, one tab-separated line each, and a
// checksum line), so that the next start can read them while it builds its scene. The list only says
// what to read early: a list that is damaged, of another version, lists a side beyond 4096 pixels or
// more pixels in all than the budget is not used, an entry whose raster is not kept at exactly its
// listed size is left out (the reader sizes its memory from the list), and every raster read from it is
// still checked against the key its picture has now.
//
// The methods may be called from several threads at once.
class RasterCache {
  public:
    static constexpr std::size_t kDefaultBudgetBytes = 64u << 20;

    RasterCache(std::filesystem::path folder, std::size_t budgetBytes = kDefaultBudgetBytes);

    // The key of what a rasteriser of this version makes of `source` at width x height pixels.
    static uint64_t KeyOf(uint32_t rasteriserVersion, std::string_view source, int width, int height);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path File(uint64_t key) const;
    bool Has(uint64_t key) const;
    // Reads the raster straight into `pixels` (width * height 32-bit pixels, rows without padding) when
    // its file is intact and of this key, size and pixel format code (as given to Write); marks it as
    // just used. False otherwise, and then what `pixels` holds is not a picture.
    bool Read(uint64_t key, int width, int height, uint32_t format, void* pixels) const;
    // Keeps a raster: rows of width 32-bit pixels, `pitch` bytes apart. False when it could not be
    // written.
    bool Write(uint64_t key, int width, int height, uint32_t format, const void* pixels, int pitch) const;
    // Removes the rasters used longest ago while the folder holds more than the budget.
    void Trim() const;

    // A raster a frame drew: the picture asked for (name, size) and what answered it.
    struct Use {
        std::string name;
        int w = 0, h = 0;
        uint64_t key = 0;
        int width = 0, height = 0;
        friend bool operator==(const Use&, const Use&) = default;
    };
    // What the last start's first frame drew and is kept here; empty when nothing is kept or the list
    // fails its checks.
    std::vector<Use> FirstFrame() const;
    // Whether the raster of this key is kept at exactly this size (its header and length; the pixels'
    // checksum is checked when they are read).
    bool Holds(uint64_t key, int width, int height) const;
    // Keeps what this start's first frame drew; false when it could not be written.
    bool KeepFirstFrame(const std::vector<Use>& uses) const;

  private:
    std::filesystem::path folder_;
    std::size_t budget_;
    // Bytes written since the folder was last trimmed (it is trimmed again past a quarter of the budget).
    mutable std::atomic<std::size_t> writtenSinceTrim_;
};

}  // namespace app
