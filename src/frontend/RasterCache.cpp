#include "frontend/RasterCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "frontend/CacheFile.h"
#include "platform/Storage.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'A', 'S', 'R', 'A', 'S', 'T', 'R', '1'};
// Magic, key, width, height, format, checksum.
constexpr std::size_t kHeaderBytes = sizeof kMagic + 8 + 4 + 4 + 4 + 8;
constexpr const char* kPrefix = "raster-";
constexpr const char* kExtension = ".rgba";
constexpr const char* kFirstFrameFile = "first-frame.txt";
constexpr const char* kFirstFrameMagic = "ASFIRST2\n";
constexpr std::size_t kMaxFirstFrameBytes = 256 * 1024;
// No picture is rasterised larger (app/Pictures caps every size it is asked for).
constexpr int kMaxSide = 4096;

// Reads exactly `size` bytes; false at the end of the file or on an error.
bool ReadExactly(int fd, char* to, std::size_t size) {
    // One read may return fewer bytes than asked for, so the loop goes on from where it stopped. A
    // signal that interrupts it is no failure; a result of 0 is the end of the file.
    while (size > 0) {
        const ssize_t n = ::read(fd, to, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        to += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Whether a raster file's header is of this key and size.
bool SameRaster(std::string_view header, uint64_t key, int width, int height) {
    return std::memcmp(header.data(), kMagic, sizeof kMagic) == 0 &&
           CacheFile::GetLittle(header, sizeof kMagic, 8) == key &&
           CacheFile::GetLittle(header, sizeof kMagic + 8, 4) == static_cast<uint64_t>(width) &&
           CacheFile::GetLittle(header, sizeof kMagic + 12, 4) == static_cast<uint64_t>(height);
}

// The first-frame list's last line: the FNV-1a hash of everything before it.
std::string CheckLine(std::string_view text) {
    char line[32];
    std::snprintf(line, sizeof line, "check %016llx\n", static_cast<unsigned long long>(CacheFile::Fnv1a(text)));
    return line;
}

}  // namespace

// The first write trims the folder, as one start may have left it larger than the budget of this one.
RasterCache::RasterCache(fs::path folder, std::size_t budgetBytes)
    : folder_(std::move(folder)), budget_(budgetBytes), writtenSinceTrim_(budgetBytes) {}

// The version and the pixel size go in as four bytes each, so neighbouring numbers cannot run
// together, and their hash is handed on to the hash of the source. A change of any of them gives
// another key, so rasters of an older rasteriser are no longer asked for.
uint64_t RasterCache::KeyOf(uint32_t rasteriserVersion, std::string_view source, int width, int height) {
    std::string sizes;
    CacheFile::PutLittle(sizes, rasteriserVersion, 4);
    CacheFile::PutLittle(sizes, static_cast<uint32_t>(width), 4);
    CacheFile::PutLittle(sizes, static_cast<uint32_t>(height), 4);
    return CacheFile::Fnv1a(source, CacheFile::Fnv1a(sizes));
}

fs::path RasterCache::File(uint64_t key) const {
    char name[48];
    // The key is padded to 16 digits, so 255 gives raster-00000000000000ff.rgba. That is 28
    // characters and a closing zero, well inside the buffer.
    std::snprintf(name, sizeof name, "%s%016llx%s", kPrefix, static_cast<unsigned long long>(key),
                  kExtension);
    return folder_ / name;
}

bool RasterCache::Has(uint64_t key) const {
    std::error_code ec;
    return !folder_.empty() && fs::is_regular_file(File(key), ec);
}

bool RasterCache::Read(uint64_t key, int width, int height, uint32_t format, void* pixels) const {
    if (folder_.empty() || width <= 0 || height <= 0) return false;
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // The pixels go from the file to the caller's memory in one read, with no copy between: a full
    // window's picture is megabytes. Non-blocking, so a FIFO put in the file's place cannot hang it.
    const fs::path file = File(key);
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    char header[kHeaderBytes];
    const bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                      static_cast<std::uintmax_t>(info.st_size) == kHeaderBytes + pixelBytes &&
                      ReadExactly(fd, header, kHeaderBytes) &&
                      ReadExactly(fd, static_cast<char*>(pixels), pixelBytes);
    ::close(fd);
    if (!read) return false;
    const std::string_view bytes(header, kHeaderBytes);
    const uint64_t storedFormat = CacheFile::GetLittle(bytes, sizeof kMagic + 16, 4);
    const uint64_t checksum = CacheFile::GetLittle(bytes, sizeof kMagic + 20, 8);
    if (!SameRaster(bytes, key, width, height) || storedFormat != format ||
        CacheFile::WideChecksum(std::string_view(static_cast<const char*>(pixels), pixelBytes)) != checksum)
        return false;
    // Just used: the last to go when the folder is trimmed.
    std::error_code ec;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
    return true;
}

bool RasterCache::Write(uint64_t key, int width, int height, uint32_t format, const void* pixels,
                        int pitch) const {
    if (folder_.empty() || width <= 0 || height <= 0 || pitch < width * 4) return false;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::string bytes(kMagic, sizeof kMagic);
    bytes.reserve(kHeaderBytes + row * static_cast<std::size_t>(height));
    CacheFile::PutLittle(bytes, key, 8);
    CacheFile::PutLittle(bytes, static_cast<uint32_t>(width), 4);
    CacheFile::PutLittle(bytes, static_cast<uint32_t>(height), 4);
    CacheFile::PutLittle(bytes, format, 4);
    CacheFile::PutLittle(bytes, 0, 8);  // the checksum, once the pixels are in
    const auto* rows = static_cast<const char*>(pixels);
    // Only the pixels of each row are kept. With width 3 and pitch 16, 12 bytes are copied and the
    // 4 of padding are skipped, as Read expects rows without gaps.
    for (int y = 0; y < height; ++y) bytes.append(rows + static_cast<std::size_t>(y) * pitch, row);
    std::string checksum;
    CacheFile::PutLittle(checksum, CacheFile::WideChecksum(std::string_view(bytes).substr(kHeaderBytes)), 8);
    // The checksum is the last header field and replaces 8 bytes by 8, so the pixels behind it do
    // not move.
    bytes.replace(kHeaderBytes - 8, 8, checksum);
    // Not flushed to disk: a file that a crash cuts short fails its checksum and is made anew.
    if (!platform::Storage(folder_).WriteAllText(File(key).filename().string(), bytes, false).ok)
        return false;
    // fetch_add returns the count before this write, so the size is added once more to get the new
    // one. With a budget of 64 MiB a trim comes after each 16 MiB or so. The count is reset before
    // Trim, so what other threads write during the trim counts towards the next one.
    if (writtenSinceTrim_.fetch_add(bytes.size()) + bytes.size() >= budget_ / 4) {
        writtenSinceTrim_ = 0;
        Trim();
    }
    return true;
}

std::vector<RasterCache::Use> RasterCache::FirstFrame() const {
    std::vector<Use> uses;
    if (folder_.empty()) return uses;
    const platform::ReadResult read =
        platform::Storage(folder_).ReadAllText(kFirstFrameFile, kMaxFirstFrameBytes);
    const std::string_view text = read.text;
    const std::string_view magic = kFirstFrameMagic;
    const std::size_t check = text.rfind("check ");
    if (!read.ok || text.substr(0, magic.size()) != magic || check == std::string_view::npos ||
        text.substr(check) != CheckLine(text.substr(0, check)))
        return uses;
    // name, w, h, key (hexadecimal), width, height; a line that is not exactly that damns the file, and
    // so do more pixels than the budget holds.
    std::size_t bytes = 0;
    for (std::size_t at = magic.size(); at < check;) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) return {};
        const std::string line(text.substr(at, end - at));
        at = end + 1;
        char name[128];
        Use use;
        unsigned long long key = 0;
        int consumed = 0;
        if (std::sscanf(line.c_str(), "%127[^\t]\t%d\t%d\t%16llx\t%d\t%d%n", name, &use.w, &use.h, &key,
                        &use.width, &use.height, &consumed) != 6 ||
            consumed != static_cast<int>(line.size()) || use.w <= 0 || use.h <= 0 || use.width <= 0 ||
            use.height <= 0 || use.w > kMaxSide || use.h > kMaxSide || use.width > kMaxSide ||
            use.height > kMaxSide)
            return {};
        use.name = name;
        use.key = key;
        bytes += static_cast<std::size_t>(use.width) * static_cast<std::size_t>(use.height) * 4;
        if (bytes > budget_) return {};
        uses.push_back(std::move(use));
    }
    // Only what is kept here at exactly its listed size: the reader sizes its memory from the list.
    std::erase_if(uses, [this](const Use& use) { return !Holds(use.key, use.width, use.height); });
    return uses;
}

bool RasterCache::Holds(uint64_t key, int width, int height) const {
    const int fd = ::open(File(key).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    char header[kHeaderBytes];
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    const bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                      static_cast<std::uintmax_t>(info.st_size) == kHeaderBytes + pixelBytes &&
                      ReadExactly(fd, header, kHeaderBytes);
    ::close(fd);
    return read && SameRaster(std::string_view(header, kHeaderBytes), key, width, height);
}

bool RasterCache::KeepFirstFrame(const std::vector<Use>& uses) const {
    if (folder_.empty()) return false;
    std::string text = kFirstFrameMagic;
    for (const Use& use : uses) {
        if (use.name.empty() || use.name.size() >= 128 || use.name.find_first_of("\t\n") != std::string::npos ||
            std::max({use.w, use.h, use.width, use.height}) > kMaxSide)
            continue;
        char line[256];
        std::snprintf(line, sizeof line, "%s\t%d\t%d\t%016llx\t%d\t%d\n", use.name.c_str(), use.w, use.h,
                      static_cast<unsigned long long>(use.key), use.width, use.height);
        text += line;
    }
    text += CheckLine(text);
    return platform::Storage(folder_).WriteAllText(kFirstFrameFile, text, false).ok;
}

void RasterCache::Trim() const {
    struct Kept {
        fs::path path;
        fs::file_time_type used;
        std::uintmax_t bytes;
    };
    // What a write cut short by a crash left (not the writes of a game running beside this one).
    platform::Storage(folder_).RemoveStrayTemporaries(60);
    std::vector<Kept> kept;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kPrefix, 0) != 0 || it->path().extension() != kExtension) continue;
        // An error on one file, such as one removed meanwhile, is kept apart from ec, which would
        // end the walk.
        std::error_code fileError;
        const std::uintmax_t bytes = it->file_size(fileError);
        const fs::file_time_type used = it->last_write_time(fileError);
        if (fileError) continue;
        kept.push_back({it->path(), used, bytes});
        total += bytes;
    }
    if (total <= budget_) return;
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
    for (const Kept& file : kept) {
        if (total <= budget_) break;
        // Only a file that this call really removed lowers the total. With a budget of 100 and
        // files of 50, 40 and 30, oldest first, the 50 goes, 70 remain and the loop stops.
        if (fs::remove(file.path, ec)) total -= file.bytes;
    }
}

}  // namespace app
