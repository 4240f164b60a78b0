#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// What the files of the game's cache folder (the music, rasterised pictures, fonts, labels) share:
// header fields as little-endian integers, checksums that tell a damaged file from an intact one, and
// stamps that tell a changed file from the one a cache was made from.
struct CacheFile {
    static constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
    static constexpr uint64_t kFnvPrime = 0x100000001b3ULL;

    static void PutLittle(std::string& out, uint64_t value, int bytes);
    // The integer of `bytes` bytes at `at`; the caller has checked that they are there.
    static uint64_t GetLittle(std::string_view in, std::size_t at, int bytes);
    // FNV-1a over the bytes, one at a time; continues from `hash` when given.
    static uint64_t Fnv1a(std::string_view bytes, uint64_t hash = kFnvOffset);
    // FNV-1a taking eight bytes (as one little-endian word) a step, the last few one at a time: about
    // eight times as fast, for files of megabytes.
    static uint64_t WideChecksum(std::string_view bytes);

    // A file's size and modification time, which change with its content, read without reading it.
    struct Stamp {
        uint64_t size = 0;
        uint64_t time = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    // Empty when the file cannot be seen.
    static std::optional<Stamp> StampOf(const std::filesystem::path& file);

    // Removes from the cache folder the files older versions of the game kept there and this one never
    // reads (the music, the fonts' choice, the libraries' versions: 4 MB a player).
    static void RemoveRetired(const std::filesystem::path& folder);
};

}  // namespace app
