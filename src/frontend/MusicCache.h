#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace app {

// The music loop, synthesised once and then kept in a file of the player's cache folder, so that later
// starts read it in a few milliseconds instead of synthesising it again (most of a second of work).
//
// The file holds a header (the magic "ASMUSIC2", the synthesiser's music version, the number of samples
// and a checksum of them, CacheFile::WideChecksum) followed by the samples, signed 16-bit little-endian, in
// the layout SoundSynth::RenderMusic gives. A file that is missing, short, of another version or whose
// checksum fails is synthesised anew and written again (through a temporary file renamed over it), and copies
// of older versions are then removed. A cache that cannot be written only costs the next start the synthesis.
class MusicCache {
  public:
    explicit MusicCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The file of the music of this synthesiser version.
    std::filesystem::path File() const;
    // The samples of the music: read from the file when it is intact, else synthesised and written.
    // Empty when *stop turned true while synthesising (the game is quitting).
    std::vector<int16_t> Samples(const std::atomic<bool>* stop = nullptr) const;
    // The samples in the file, when it is there and intact.
    std::optional<std::vector<int16_t>> Read() const;
    // Writes the samples; false when the file could not be written.
    bool Write(const std::vector<int16_t>& samples) const;
    // CacheFile::WideChecksum over the samples' little-endian bytes.
    static uint64_t Checksum(const std::vector<int16_t>& samples);

  private:
    std::filesystem::path folder_;
};

}  // namespace app
