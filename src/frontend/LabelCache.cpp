/*
 * Packs rendered labels into one binary file and unpacks them again. Read and Write must agree
 * byte for byte on the layout: magic, fingerprint hash, label count, labels, checksum. Read tests
 * the file as a whole before its fields and gives up entirely at the first mismatch, so a caller
 * gets the full list or nothing. Write applies the same limits beforehand, so it does not produce
 * a file that Read would reject for its size.
 */
#include "frontend/LabelCache.h"

#include <cstring>
#include <utility>

#include "frontend/CacheFile.h"
#include "platform/Storage.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'A', 'S', 'L', 'A', 'B', 'E', 'L', '1'};
constexpr const char* kFileName = "labels.bin";
// Far more than one screen's labels; a larger file is damaged.
constexpr std::size_t kMaxBytes = 16u << 20;
constexpr uint64_t kMaxLabels = 1024;
constexpr uint64_t kMaxKey = 64 * 1024;
constexpr uint64_t kMaxSide = 8192;

// A signed field as it is kept: its 32 bits.
uint64_t Bits(int value) {
    // Going through 32 unsigned bits avoids sign extension to 64: -1 is kept as 4294967295, and
    // Signed turns that back into -1.
    return static_cast<uint32_t>(value);
}
int Signed(uint64_t bits) {
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

}  // namespace

fs::path LabelCache::File() const {
    return folder_ / kFileName;
}

std::optional<std::vector<LabelCache::Label>> LabelCache::Read(std::string_view fingerprint) const {
    if (folder_.empty()) return std::nullopt;
    const platform::ReadResult read = platform::Storage(folder_).ReadAllText(kFileName, kMaxBytes);
    const std::string_view bytes = read.text;
    // 20 bytes of head, so with the 8-byte checksum the smallest valid file has 28 bytes and holds
    // no labels.
    constexpr std::size_t kHead = sizeof kMagic + 8 + 4;
    if (!read.ok || bytes.size() < kHead + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    if (CacheFile::GetLittle(bytes, body.size(), 8) != CacheFile::WideChecksum(body)) return std::nullopt;
    if (CacheFile::GetLittle(body, sizeof kMagic, 8) != CacheFile::Fnv1a(fingerprint)) return std::nullopt;
    const uint64_t count = CacheFile::GetLittle(body, sizeof kMagic + 8, 4);
    if (count > kMaxLabels) return std::nullopt;
    std::size_t at = kHead;
    // The next field of `size` bytes, when the body has it.
    const auto field = [&](std::size_t size, uint64_t& value) {
        // at never passes the end of the body, so the subtraction cannot wrap around.
        if (body.size() - at < size) return false;
        value = CacheFile::GetLittle(body, at, static_cast<int>(size));
        at += size;
        return true;
    };
    std::vector<Label> labels;
    // The count was limited above, so this reserves room for 1024 labels at most.
    labels.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        Label label;
        uint64_t keySize = 0;
        if (!field(4, keySize) || keySize > kMaxKey || body.size() - at < keySize) return std::nullopt;
        label.key.assign(body.substr(at, keySize));
        at += keySize;
        // In Write's order: x, y, width, height, fontSize, lines, textWidth, textHeight, then the
        // number of pixel bytes.
        uint64_t v[9] = {};
        for (uint64_t& value : v) {
            if (!field(4, value)) return std::nullopt;
        }
        uint64_t fits = 0;
        if (!field(1, fits) || v[2] > kMaxSide || v[3] > kMaxSide) return std::nullopt;
        label.x = Signed(v[0]);
        label.y = Signed(v[1]);
        label.width = static_cast<int>(v[2]);
        label.height = static_cast<int>(v[3]);
        label.fontSize = Signed(v[4]);
        label.lines = Signed(v[5]);
        label.textWidth = Signed(v[6]);
        label.textHeight = Signed(v[7]);
        label.fits = fits != 0;
        // With both sides limited to 8192 the product cannot overflow. A label of 100 by 20 must
        // state exactly 8000 bytes.
        const uint64_t pixelBytes = v[2] * v[3] * 4;
        if (v[8] != pixelBytes || body.size() - at < pixelBytes) return std::nullopt;
        label.pixels.assign(body.substr(at, pixelBytes));
        at += pixelBytes;
        labels.push_back(std::move(label));
    }
    // Bytes left over mean the count and the contents disagree, so the labels already unpacked are
    // dropped too.
    if (at != body.size()) return std::nullopt;
    return labels;
}

bool LabelCache::Write(std::string_view fingerprint, const std::vector<Label>& labels) const {
    if (folder_.empty() || labels.size() > kMaxLabels) return false;
    std::size_t size = sizeof kMagic + 8 + 4 + 8;
    for (const Label& label : labels) {
        if (label.key.size() > kMaxKey || label.width < 0 || label.height < 0 ||
            static_cast<uint64_t>(label.width) > kMaxSide || static_cast<uint64_t>(label.height) > kMaxSide ||
            label.pixels.size() != static_cast<std::size_t>(label.width) * label.height * 4)
            return false;
        // 41 bytes besides the key and the pixels; this sum has to follow any change to the fields
        // written below.
        size += 4 + label.key.size() + 9 * 4 + 1 + label.pixels.size();
    }
    if (size > kMaxBytes) return false;
    std::string bytes(kMagic, sizeof kMagic);
    bytes.reserve(size);
    CacheFile::PutLittle(bytes, CacheFile::Fnv1a(fingerprint), 8);
    CacheFile::PutLittle(bytes, labels.size(), 4);
    for (const Label& label : labels) {
        CacheFile::PutLittle(bytes, label.key.size(), 4);
        bytes += label.key;
        for (int value : {label.x, label.y, label.width, label.height, label.fontSize, label.lines,
                          label.textWidth, label.textHeight}) {
            CacheFile::PutLittle(bytes, Bits(value), 4);
        }
        CacheFile::PutLittle(bytes, label.pixels.size(), 4);
        CacheFile::PutLittle(bytes, label.fits ? 1 : 0, 1);
        bytes += label.pixels;
    }
    // The checksum is computed before its own 8 bytes are appended, so it covers the same bytes as
    // body in Read, magic included.
    CacheFile::PutLittle(bytes, CacheFile::WideChecksum(bytes), 8);
    return platform::Storage(folder_).WriteAllText(kFileName, bytes, false).ok;
}

}  // namespace app
