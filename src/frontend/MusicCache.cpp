#include "frontend/MusicCache.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <string>

#include "frontend/CacheFile.h"
#include "frontend/SoundSynth.h"
#include "platform/Storage.h"

namespace app {

namespace {

constexpr char kMagic[8] = {'A', 'S', 'M', 'U', 'S', 'I', 'C', '2'};
constexpr std::size_t kHeaderBytes = sizeof kMagic + 4 + 8 + 8;

}  // namespace

uint64_t MusicCache::Checksum(const std::vector<int16_t>& samples) {
    std::string bytes;
    bytes.reserve(samples.size() * 2);
    for (int16_t sample : samples) CacheFile::PutLittle(bytes, static_cast<uint16_t>(sample), 2);
    return CacheFile::WideChecksum(bytes);
}

std::filesystem::path MusicCache::File() const {
    return folder_ / ("music-" + std::to_string(SoundSynth::kMusicVersion) + ".pcm");
}

std::optional<std::vector<int16_t>> MusicCache::Read() const {
    // Read straight into the samples, not through a copy of the whole file: the music is the largest
    // thing the game holds, and two copies at once would make the peak of its memory.
    const std::filesystem::path file = File();
    std::error_code ec;
    if (folder_.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size < kHeaderBytes || size > platform::Storage::kDefaultMaxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string header(kHeaderBytes, '\0');
    if (!in.read(header.data(), static_cast<std::streamsize>(header.size())) ||
        std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const uint64_t version = CacheFile::GetLittle(header, sizeof kMagic, 4);
    const uint64_t count = CacheFile::GetLittle(header, sizeof kMagic + 4, 8);
    const uint64_t checksum = CacheFile::GetLittle(header, sizeof kMagic + 12, 8);
    if (version != SoundSynth::kMusicVersion || count == 0 || size - kHeaderBytes != 2 * count)
        return std::nullopt;
    std::vector<int16_t> samples(count);
    const auto bytes = static_cast<std::streamsize>(2 * count);
    if (!in.read(reinterpret_cast<char*>(samples.data()), bytes) ||
        in.peek() != std::ifstream::traits_type::eof())
        return std::nullopt;
    // The file's samples are little-endian, as the checksum reads them.
    if (CacheFile::WideChecksum(std::string_view(reinterpret_cast<const char*>(samples.data()),
                                                 static_cast<std::size_t>(bytes))) != checksum)
        return std::nullopt;
    if constexpr (std::endian::native == std::endian::big) {
        for (int16_t& sample : samples)
            sample = static_cast<int16_t>(__builtin_bswap16(static_cast<uint16_t>(sample)));
    }
    return samples;
}

bool MusicCache::Write(const std::vector<int16_t>& samples) const {
    std::string bytes(kMagic, sizeof kMagic);
    bytes.reserve(kHeaderBytes + samples.size() * 2);
    CacheFile::PutLittle(bytes, SoundSynth::kMusicVersion, 4);
    CacheFile::PutLittle(bytes, samples.size(), 8);
    CacheFile::PutLittle(bytes, 0, 8);  // the checksum, once the samples are in
    for (int16_t sample : samples) CacheFile::PutLittle(bytes, static_cast<uint16_t>(sample), 2);
    std::string checksum;
    CacheFile::PutLittle(checksum, CacheFile::WideChecksum(std::string_view(bytes).substr(kHeaderBytes)), 8);
    bytes.replace(sizeof kMagic + 12, 8, checksum);
    platform::Storage storage(folder_);
    // A cache file is not flushed to disk: one that a crash cuts short fails its checksum and is made anew.
    if (!storage.WriteAllText(File().filename().string(), bytes, false).ok) return false;
    // Music of older versions is no longer played.
    std::error_code ec;
    std::vector<std::filesystem::path> older;
    for (auto it = std::filesystem::directory_iterator(folder_, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        if (path.filename().string().rfind("music-", 0) == 0 && path.extension() == ".pcm" && path != File())
            older.push_back(path);
    }
    for (const auto& path : older) std::filesystem::remove(path, ec);
    return true;
}

std::vector<int16_t> MusicCache::Samples(const std::atomic<bool>* stop) const {
    if (std::optional<std::vector<int16_t>> cached = Read()) return std::move(*cached);
    std::vector<int16_t> samples = SoundSynth::RenderMusic(stop);
    if (!samples.empty()) Write(samples);
    return samples;
}

}  // namespace app
