#include "frontend/MusicCache.h"

#include <cstring>
#include <string>

#include "frontend/SoundSynth.h"
#include "platform/Storage.h"

namespace app {

namespace {

constexpr char kMagic[8] = {'A', 'S', 'M', 'U', 'S', 'I', 'C', '1'};
constexpr std::size_t kHeaderBytes = sizeof kMagic + 4 + 8 + 8;

void PutLittle(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

uint64_t GetLittle(const std::string& in, std::size_t at, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

}  // namespace

uint64_t MusicCache::Checksum(const std::vector<int16_t>& samples) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (int16_t sample : samples) {
        const auto bits = static_cast<uint16_t>(sample);
        for (int shift : {0, 8}) {
            hash ^= (bits >> shift) & 0xFFu;
            hash *= 0x100000001b3ULL;
        }
    }
    return hash;
}

std::filesystem::path MusicCache::File() const {
    return folder_ / ("music-" + std::to_string(SoundSynth::kMusicVersion) + ".pcm");
}

std::optional<std::vector<int16_t>> MusicCache::Read() const {
    platform::Storage storage(folder_);
    platform::ReadResult read = storage.ReadAllText(File().filename().string());
    const std::string& bytes = read.text;
    if (!read.ok || bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const uint64_t version = GetLittle(bytes, sizeof kMagic, 4);
    const uint64_t count = GetLittle(bytes, sizeof kMagic + 4, 8);
    const uint64_t checksum = GetLittle(bytes, sizeof kMagic + 12, 8);
    if (version != SoundSynth::kMusicVersion || count == 0 || (bytes.size() - kHeaderBytes) / 2 != count ||
        (bytes.size() - kHeaderBytes) % 2 != 0)
        return std::nullopt;
    std::vector<int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(static_cast<uint16_t>(GetLittle(bytes, kHeaderBytes + 2 * i, 2)));
    }
    if (Checksum(samples) != checksum) return std::nullopt;
    return samples;
}

bool MusicCache::Write(const std::vector<int16_t>& samples) const {
    std::string bytes(kMagic, sizeof kMagic);
    bytes.reserve(kHeaderBytes + samples.size() * 2);
    PutLittle(bytes, SoundSynth::kMusicVersion, 4);
    PutLittle(bytes, samples.size(), 8);
    PutLittle(bytes, Checksum(samples), 8);
    for (int16_t sample : samples) PutLittle(bytes, static_cast<uint16_t>(sample), 2);
    platform::Storage storage(folder_);
    if (!storage.WriteAllText(File().filename().string(), bytes).ok) return false;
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
