/*
 * Keeps the answer to one font query in a small binary file, so that a later run with the same
 * query can reuse it. Write lays out a magic, the query's hash, the face count, the bold face's
 * number, one record per face and a closing checksum; Read takes the same fields in the same
 * order, so the two must change together. Each record carries a stamp of its font file, which ties
 * the answer to the fonts as they were when it was written. Read gives either a complete answer or
 * nullopt, never part of one.
 */
#include "frontend/FontCache.h"

#include <cstring>
#include <utility>

#include "frontend/CacheFile.h"
#include "platform/Storage.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'A', 'S', 'F', 'O', 'N', 'T', 'S', '1'};
constexpr const char* kFileName = "fonts.bin";
// More than any answer holds; a larger file is damaged.
constexpr std::size_t kMaxBytes = 64 * 1024;
constexpr uint32_t kMaxFaces = 64;
constexpr uint32_t kMaxText = 4096;

// A text is its length in 4 bytes, then its bytes with no terminator; Reader::Text undoes this.
void PutText(std::string& out, const std::string& text) {
    CacheFile::PutLittle(out, text.size(), 4);
    out += text;
}

// Reads the file's fields in order; any field past the end makes it fail.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool Number(int bytes, uint64_t& value) {
        // at_ moves only after a check like this one, so it never passes the end and the unsigned
        // subtraction cannot wrap.
        if (bytes_.size() - at_ < static_cast<std::size_t>(bytes)) return false;
        value = CacheFile::GetLittle(bytes_, at_, bytes);
        at_ += static_cast<std::size_t>(bytes);
        return true;
    }
    bool Text(std::string& text) {
        uint64_t size = 0;
        if (!Number(4, size) || size > kMaxText || bytes_.size() - at_ < size) return false;
        text.assign(bytes_.substr(at_, size));
        at_ += size;
        return true;
    }
    std::size_t at() const { return at_; }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace

fs::path FontCache::File() const {
    return folder_ / kFileName;
}

std::optional<FontCache::Answer> FontCache::Read(std::string_view query) const {
    if (folder_.empty()) return std::nullopt;
    const platform::ReadResult read = platform::Storage(folder_).ReadAllText(kFileName, kMaxBytes);
    const std::string_view bytes = read.text;
    // The shortest length let through is 16 bytes, magic plus checksum, which keeps the
    // subtractions below from wrapping.
    if (!read.ok || bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    if (CacheFile::GetLittle(bytes, body.size(), 8) != CacheFile::Fnv1a(body)) return std::nullopt;
    Reader in(body.substr(sizeof kMagic));
    uint64_t queryHash = 0, count = 0, boldFace = 0;
    if (!in.Number(8, queryHash) || queryHash != CacheFile::Fnv1a(query) || !in.Number(4, count) ||
        count == 0 || count > kMaxFaces || !in.Number(4, boldFace))
        return std::nullopt;
    Answer answer;
    // -1 is a valid value here: it is stored as 4294967295 in 4 bytes, and the narrowing to 32
    // bits turns it back into -1.
    answer.boldFace = static_cast<int32_t>(static_cast<uint32_t>(boldFace));
    if (answer.boldFace < -1 || answer.boldFace >= static_cast<int>(count)) return std::nullopt;
    for (uint64_t i = 0; i < count; ++i) {
        FontFace face;
        uint64_t index = 0, bold = 0;
        CacheFile::Stamp kept;
        if (!in.Text(face.path) || !in.Number(4, index) || !in.Text(face.family) || !in.Number(1, bold) ||
            !in.Number(8, kept.size) || !in.Number(8, kept.time) || face.path.empty())
            return std::nullopt;
        // A font updated, replaced or removed since: the lookup may now choose differently.
        if (CacheFile::StampOf(face.path) != kept) return std::nullopt;
        face.index = static_cast<int32_t>(static_cast<uint32_t>(index));
        face.bold = bold != 0;
        answer.faces.push_back(std::move(face));
    }
    // Bytes left over after the last face mean that the count and the contents disagree.
    if (in.at() != body.size() - sizeof kMagic) return std::nullopt;
    return answer;
}

bool FontCache::Write(std::string_view query, const Answer& answer) const {
    if (folder_.empty() || answer.faces.empty() || answer.faces.size() > kMaxFaces) return false;
    std::string bytes(kMagic, sizeof kMagic);
    CacheFile::PutLittle(bytes, CacheFile::Fnv1a(query), 8);
    CacheFile::PutLittle(bytes, answer.faces.size(), 4);
    CacheFile::PutLittle(bytes, static_cast<uint32_t>(answer.boldFace), 4);
    for (const FontFace& face : answer.faces) {
        const std::optional<CacheFile::Stamp> stamp = CacheFile::StampOf(face.path);
        // One face that cannot be stamped or is too long for Read cancels the write before storage
        // is touched.
        if (!stamp || face.path.size() > kMaxText || face.family.size() > kMaxText) return false;
        PutText(bytes, face.path);
        CacheFile::PutLittle(bytes, static_cast<uint32_t>(face.index), 4);
        PutText(bytes, face.family);
        CacheFile::PutLittle(bytes, face.bold ? 1 : 0, 1);
        CacheFile::PutLittle(bytes, stamp->size, 8);
        CacheFile::PutLittle(bytes, stamp->time, 8);
    }
    // The hash is computed before its 8 bytes are appended, so it covers all that precedes it,
    // magic included, as Read expects.
    CacheFile::PutLittle(bytes, CacheFile::Fnv1a(bytes), 8);
    return platform::Storage(folder_).WriteAllText(kFileName, bytes, false).ok;
}

}  // namespace app
