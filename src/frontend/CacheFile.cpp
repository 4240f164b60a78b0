/*
 * Writes and reads little-endian integers, checksums bytes, stamps files and deletes three named
 * files from a folder. No function keeps state. A field must be read back with the width it was
 * written with, and a checksum compared with one from the same function.
 */
#include "frontend/CacheFile.h"

#include <bit>
#include <cstring>
#include <system_error>

namespace app {

// Writing 0x1234 in 2 bytes appends 34 12; bits above the width are dropped.
void CacheFile::PutLittle(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

uint64_t CacheFile::GetLittle(std::string_view in, std::size_t at, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

uint64_t CacheFile::Fnv1a(std::string_view bytes, uint64_t hash) {
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
    return hash;
}

uint64_t CacheFile::WideChecksum(std::string_view bytes) {
    uint64_t hash = kFnvOffset;
    const std::size_t words = bytes.size() / 8;
    for (std::size_t i = 0; i < words; ++i) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + 8 * i, 8);
        // The swap gives big-endian machines the same checksum.
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        hash ^= word;
        hash *= kFnvPrime;
    }
    // Of 19 bytes, 16 go as two words and 3 here.
    return Fnv1a(bytes.substr(8 * words), hash);
}

void CacheFile::RemoveRetired(const std::filesystem::path& folder) {
    // With an empty folder the names would resolve against the working directory.
    if (folder.empty()) return;
    std::error_code ec;
    for (const char* name : {"music-1.pcm", "fonts.bin", "libraries.txt"}) std::filesystem::remove(folder / name, ec);
}

std::optional<CacheFile::Stamp> CacheFile::StampOf(const std::filesystem::path& file) {
    std::error_code sizeError, timeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(file, timeError);
    // Separate error codes keep a later success from clearing an earlier failure.
    if (sizeError || timeError) return std::nullopt;
    return Stamp{static_cast<uint64_t>(size), static_cast<uint64_t>(time.time_since_epoch().count())};
}

}  // namespace app
