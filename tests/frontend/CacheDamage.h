#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Ways a file of the cache folder gets damaged, for the tests of each kind of cache file.
struct CacheDamage {
    const char* what;
    std::function<std::string(std::string)> damage;  // the damaged bytes of an intact file
};

// The bytes with the bits of one byte changed.
inline std::string Flipped(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    return bytes;
}

// What every cache file must be refused for: emptied, cut short, grown, its magic or its last byte (the
// checksum) changed; then the file's own cases.
inline std::vector<CacheDamage> CacheDamages(const std::vector<CacheDamage>& own) {
    std::vector<CacheDamage> all{
        {"empty", [](std::string) { return std::string(); }},
        {"short", [](std::string b) { return b.substr(0, b.size() / 2); }},
        {"one byte short", [](std::string b) { return b.substr(0, b.size() - 1); }},
        {"one byte more", [](std::string b) { return b + "x"; }},
        {"other magic", [](std::string b) { return Flipped(std::move(b), 7); }},
        {"checksum changed", [](std::string b) { return Flipped(b, b.size() - 1); }},
    };
    all.insert(all.end(), own.begin(), own.end());
    return all;
}
