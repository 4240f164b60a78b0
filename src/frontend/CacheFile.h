#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// What the files of the game's cache folder (the music, rasterised pictures) share: header fields as
// little-endian integers, and checksums that tell a damaged file from an intact one.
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
};

}  // namespace app
