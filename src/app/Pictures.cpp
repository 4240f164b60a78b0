#include "app/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "frontend/ArtSlices.h"
#include "frontend/PicturePlacement.h"
#include "platform/Compat.h"
#include "platform/Log.h"

namespace app {

namespace {

// How long after one new size of a picture another new size is served by a stand-in.
constexpr double kSettleSeconds = 0.25;
// A stand-in this much smaller or larger than asked is too blurry or too coarse: rasterise anyway.
constexpr float kStandInTolerance = 0.25f;
constexpr int kMaxSide = 4096;
// Pictures of more pixels than this are made by the workers while a stand-in is shown; the first time
// they come at half resolution first.
constexpr long kLargePixels = 150'000;
constexpr unsigned kMaxWorkers = 2;
// Made anew when what a raster on the disk means changes (with SDL_image's version, in the key).
constexpr uint32_t kDiskFormat = 2;
// The pixel format of the rasters, kept on the disk and handed to the renderer: the one windows and
// the labels use, so that a copy needs no reordering of channels (blending is about twice as fast with
// the software renderer, and an opaque copy becomes a plain copy of rows).
constexpr uint32_t kRasterFormat = SDL_PIXELFORMAT_ARGB8888;

bool IsArtName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// The value of an attribute in the first tag of an SVG file, or empty.
std::string RootAttribute(const std::string& svg, const std::string& attribute) {
    size_t root = svg.find("<svg");
    if (root == std::string::npos) return "";
    size_t end = svg.find('>', root);
    std::string tag = svg.substr(root, end == std::string::npos ? std::string::npos : end - root);
    for (size_t at = tag.find(attribute); at != std::string::npos; at = tag.find(attribute, at + 1)) {
        // Whole attribute names only ("width" must not match "stroke-width").
        char before = at > 0 ? tag[at - 1] : ' ';
        size_t after = at + attribute.size();
        while (after < tag.size() && tag[after] == ' ') ++after;
        if ((before != ' ' && before != '\n' && before != '\t') || after >= tag.size() || tag[after] != '=')
            continue;
        size_t open = tag.find_first_of("\"'", after);
        if (open == std::string::npos) return "";
        size_t close = tag.find(tag[open], open + 1);
        if (close == std::string::npos) return "";
        return tag.substr(open + 1, close - open - 1);
    }
    return "";
}

platform::Vec2 NaturalSizeOf(const std::string& svg) {
    std::istringstream viewBox(RootAttribute(svg, "viewBox"));
    float x = 0, y = 0, w = 0, h = 0;
    if (viewBox >> x >> y >> w >> h && w > 0 && h > 0) return {w, h};
    float width = std::strtof(RootAttribute(svg, "width").c_str(), nullptr);
    float height = std::strtof(RootAttribute(svg, "height").c_str(), nullptr);
    if (width > 0 && height > 0) return {width, height};
    return {1, 1};
}

}  // namespace

Pictures::Pictures(SDL_Renderer* renderer, std::filesystem::path artFolder, std::filesystem::path cacheFolder,
                   std::size_t budgetBytes)
    : folder_(std::move(artFolder)), disk_(std::move(cacheFolder)), budget_(budgetBytes) {
    if (renderer) UseRenderer(renderer);
    unsigned cores = std::thread::hardware_concurrency();
    unsigned workers = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMaxWorkers);
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

Pictures::~Pictures() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    for (auto& [key, job] : jobs_) Discard(*job);
    for (auto& job : abandoned_) Discard(*job);
    Clear();
}

void Pictures::Work() {
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty() || (!laterHeld_ && !laterQueue_.empty()); });
        if (stopping_) return;
        auto& from = queue_.empty() ? laterQueue_ : queue_;
        std::shared_ptr<Job> job = from.front();
        from.pop_front();
        job->started = true;
        lock.unlock();
        Made made = Produce(job->recipe, job->target);
        lock.lock();
        job->made = made;
        job->done = true;
        finished_.notify_all();
    }
}

uint32_t Pictures::RasteriserVersion() {
    const SDL_version* image = IMG_Linked_Version();
    return kDiskFormat << 24 | static_cast<uint32_t>(image->major) << 16 | static_cast<uint32_t>(image->minor) << 8 |
           static_cast<uint32_t>(image->patch);
}

Pictures::Recipe Pictures::Make(const Maker& make, int w, int h, bool keep) const {
    Recipe recipe = make(w, h);
    recipe.key = RasterCache::KeyOf(RasteriserVersion(), *recipe.svg, recipe.w, recipe.h);
    recipe.keep = keep;
    return recipe;
}

Pictures::Recipe Pictures::QuickStandIn(const Maker& make, const Key& half, const Recipe& sharp) const {
    Recipe recipe = Make(make, std::get<1>(half), std::get<2>(half), false);
    recipe.shownW = sharp.w;
    recipe.shownH = sharp.h;
    return recipe;
}

Pictures::Made Pictures::Produce(const Recipe& recipe, const Target& target) const {
    Made made;
    if (target.pixels) {
        made.filled = disk_.Read(recipe.key, target.w, target.h, kRasterFormat, target.pixels);
        // What a failed read left in the pixels is never shown: the texture is filled again or let go.
        if (made.filled) {
            made.opaque = IsLargeAndOpaque(target.pixels, target.w, target.h, target.w * 4);
            return made;
        }
    }
    made.surface = Rasterise(recipe, !target.pixels);
    if (made.surface && made.surface->format->format == kRasterFormat && !SDL_MUSTLOCK(made.surface))
        made.opaque =
            IsLargeAndOpaque(made.surface->pixels, made.surface->w, made.surface->h, made.surface->pitch);
    return made;
}

SDL_Surface* Pictures::Rasterise(const Recipe& recipe, bool fromDisk) const {
    // A raster kept on the disk is read straight into its surface's pixels.
    if (fromDisk && disk_.Has(recipe.key)) {
        if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, recipe.w, recipe.h, 32, kRasterFormat)) {
            if (surface->pitch == recipe.w * 4 &&
                disk_.Read(recipe.key, recipe.w, recipe.h, kRasterFormat, surface->pixels))
                return surface;
            SDL_FreeSurface(surface);
        }
    }
    if (!recipe.svg) return nullptr;  // listed, not on the disk after all
    const std::string& svg = *recipe.svg;
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!source) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, recipe.w, recipe.h);
    SDL_RWclose(source);
    if (surface && surface->format->format != kRasterFormat) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, kRasterFormat, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (surface && recipe.shownW > 0 && recipe.shownH > 0 && surface->format->format == kRasterFormat) {
        // Stretched here, on a worker, once: drawn at its size, it is copied without scaling, which
        // the software renderer does several times faster, in every frame that shows it.
        if (SDL_Surface* shown =
                SDL_CreateRGBSurfaceWithFormat(0, recipe.shownW, recipe.shownH, 32, kRasterFormat)) {
            if (SDL_SoftStretchLinear(surface, nullptr, shown, nullptr) == 0) {
                SDL_FreeSurface(surface);
                surface = shown;
            } else {
                SDL_FreeSurface(shown);
            }
        }
    }
    if (surface && recipe.keep && surface->w == recipe.w && surface->h == recipe.h &&
        surface->format->format == kRasterFormat && !SDL_MUSTLOCK(surface)) {
        disk_.Write(recipe.key, surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch);
    }
    return surface;
}

void Pictures::Clear() {
    for (auto& [key, entry] : cache_) {
        if (entry.raster.texture) SDL_DestroyTexture(entry.raster.texture);
    }
    cache_.clear();
    lru_.clear();
    bytes_ = 0;
}

void Pictures::BeginFrame(double now, bool exact) {
    ++frame_;
    now_ = now;
    exact_ = exact;
    standInsUsed_ = false;
}

void Pictures::EndFrame() {
    // Rasters the workers finished become textures, ready for the next frame. One that was only
    // prefetched and that no frame drew (the scene changed while it started) is let go.
    std::vector<Key> done, unwanted;
    {
        std::lock_guard lock(mutex_);
        for (auto& [key, job] : jobs_) {
            if (job->done) (job->wanted ? done : unwanted).push_back(key);
        }
    }
    for (const Key& key : done) Finish(key);
    for (const Key& key : unwanted) {
        Discard(*jobs_[key]);
        jobs_.erase(key);
    }
    std::vector<std::shared_ptr<Job>> finished;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(abandoned_, [&](const std::shared_ptr<Job>& job) {
            if (!job->done) return false;
            finished.push_back(job);
            return true;
        });
    }
    for (const auto& job : finished) Discard(*job);
    while (bytes_ > budget_ && !lru_.empty()) {
        auto it = cache_.find(lru_.back());
        if (it->second.frame == frame_) break;  // everything older is in use this frame
        if (it->second.raster.texture) SDL_DestroyTexture(it->second.raster.texture);
        bytes_ -= static_cast<size_t>(it->second.raster.w) * static_cast<size_t>(it->second.raster.h) * 4;
        cache_.erase(it);
        lru_.pop_back();
    }
}

const Pictures::Art& Pictures::Load(const std::string& name) {
    auto found = art_.find(name);
    if (found != art_.end()) return found->second;
    Art& art = art_[name];
    if (!IsArtName(name)) {
        platform::Log::Error("Picture name '" + name + "' is not a plain name; nothing is drawn for it.");
        return art;
    }
    std::filesystem::path file = folder_ / (name + ".svg");
    if (artReading_.valid()) artRead_ = artReading_.get();
    std::optional<std::string> text;
    if (auto early = artRead_.find(name); early != artRead_.end()) {
        text = std::move(early->second);
        artRead_.erase(early);
    } else {
        text = ReadArt(file);
    }
    if (!text) {
        platform::Log::Error("Missing picture " + file.string() + "; nothing is drawn for it.");
        return art;
    }
    art.svg = std::make_shared<const std::string>(std::move(*text));
    art.size = NaturalSizeOf(*art.svg);
    art.present = true;
    return art;
}

std::optional<std::string> Pictures::ReadArt(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

std::optional<platform::Vec2> Pictures::NaturalSize(const std::string& name) {
    const Art& art = Load(name);
    if (!art.present) return std::nullopt;
    return art.size;
}

// Whether a raster (of the raster format) big enough for blending to cost has no pixel that is not
// fully covered. The scan stops at the first such pixel, which most art has in its first row.
bool Pictures::IsLargeAndOpaque(const void* pixels, int w, int h, int pitch) {
    constexpr long kMinPixels = 64 * 64;
    constexpr Uint32 kAlpha = 0xFF000000u;  // of ARGB8888
    static_assert(kRasterFormat == SDL_PIXELFORMAT_ARGB8888);
    if (static_cast<long>(w) * h < kMinPixels) return false;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < w; ++x) {
            if ((row[x] & kAlpha) != kAlpha) return false;
        }
    }
    return true;
}

std::optional<uint32_t> Pictures::PlainMiddle(const std::string& name, const void* pixels, int w, int h,
                                              int pitch) const {
    const std::optional<ArtSlices::Borders> borders = ArtSlices::For(name);
    const auto art = art_.find(name);
    if (!borders || art == art_.end() || !art->second.present) return std::nullopt;
    const ArtSlices::Edges e = ArtSlices::EdgesOf(*borders, art->second.size.x, w, h);
    if (e.left + e.right >= w || e.top + e.bottom >= h) return std::nullopt;
    const auto pixel = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                               static_cast<std::ptrdiff_t>(y) * pitch)[x];
    };
    const Uint32 first = pixel(e.left, e.top);
    if ((first & 0xFF000000u) != 0xFF000000u) return std::nullopt;  // of ARGB8888: fully covered only
    for (int y = e.top; y < h - e.bottom; ++y)
        for (int x = e.left; x < w - e.right; ++x)
            if (pixel(x, y) != first) return std::nullopt;
    return first;
}

Pictures::Raster Pictures::Touch(Entry& entry) {
    lru_.splice(lru_.begin(), lru_, entry.lru);
    entry.frame = frame_;
    return entry.raster;
}

Pictures::Target Pictures::Lock(int w, int h) {
    if (!locksInPlace_) return {};
    Target target;
    target.texture = SDL_CreateTexture(renderer_, kRasterFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!target.texture) return {};
    int pitch = 0;
    if (SDL_LockTexture(target.texture, nullptr, &target.pixels, &pitch) != 0 || pitch != w * 4) {
        SDL_DestroyTexture(target.texture);
        return {};
    }
    target.w = w;
    target.h = h;
    return target;
}

void Pictures::Discard(Job& job) {
    if (job.made.surface) SDL_FreeSurface(job.made.surface);
    job.made = {};
    if (job.target.texture) SDL_DestroyTexture(job.target.texture);
    job.target = {};
}

Pictures::Raster Pictures::Store(const Key& key, const Target& target, Made made) {
    Raster raster;
    SDL_Surface* surface = made.surface;
    const bool fits = surface && target.texture && surface->w == target.w && surface->h == target.h &&
                      surface->format->format == kRasterFormat && !SDL_MUSTLOCK(surface);
    if (surface && fits) {
        // Rasterised after all (the kept one was damaged): into the target, row by row.
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(
                static_cast<Uint8*>(target.pixels) + static_cast<std::ptrdiff_t>(y) * target.w * 4,
                static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                static_cast<std::size_t>(target.w) * 4);
        made.filled = true;
    }
    if (made.filled) {
        const std::optional<uint32_t> middle =
            PlainMiddle(std::get<0>(key), target.pixels, target.w, target.h, target.w * 4);
        SDL_UnlockTexture(target.texture);
        raster = {target.texture, target.w, target.h, made.opaque, middle};
    } else {
        if (target.texture) SDL_DestroyTexture(target.texture);
        if (surface) {
            std::optional<uint32_t> middle;
            if (surface->format->format == kRasterFormat && !SDL_MUSTLOCK(surface))
                middle =
                    PlainMiddle(std::get<0>(key), surface->pixels, surface->w, surface->h, surface->pitch);
            raster = {SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, made.opaque,
                      middle};
        }
    }
    if (surface) SDL_FreeSurface(surface);
    if (raster.texture) {
        SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    } else {
        if (reported_.insert(std::get<0>(key)).second) {
            platform::Log::Error("Cannot draw picture '" + std::get<0>(key) + "' (" + SDL_GetError() +
                                 "); nothing is drawn for it.");
        }
        raster = {};
    }
    if (auto old = cache_.find(key); old != cache_.end()) {
        // Already made meanwhile (a finished job for a key rasterised again): keep the first.
        if (raster.texture) SDL_DestroyTexture(raster.texture);
        return Touch(old->second);
    }
    lru_.push_front(key);
    cache_[key] = Entry{raster, lru_.begin(), frame_};
    bytes_ += static_cast<size_t>(raster.w) * static_cast<size_t>(raster.h) * 4;
    return raster;
}

void Pictures::UseRenderer(SDL_Renderer* renderer) {
    renderer_ = renderer;
    // The software renderer hands out a texture's own pixels to lock; others a second buffer that a
    // streaming texture keeps as long as it lives, which would double the memory of the art.
    SDL_RendererInfo info{};
    locksInPlace_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void Pictures::SetPrefetching(bool prefetching) {
    prefetching_ = prefetching;
    {
        std::lock_guard lock(mutex_);
        laterHeld_ = prefetching;
    }
    if (!prefetching) wake_.notify_all();
}

void Pictures::Submit(const Key& key, const Recipe& recipe, Priority priority, bool onDisk) {
    if (cache_.count(key) || jobs_.count(key)) return;
    auto job = std::make_shared<Job>();
    job->key = key;
    job->recipe = recipe;
    job->wanted = !prefetching_;
    // Textures are made on this thread; the worker only fills it.
    if (onDisk) job->target = Lock(recipe.w, recipe.h);
    jobs_[key] = job;
    {
        std::lock_guard lock(mutex_);
        if (priority == Priority::First) {
            queue_.push_front(job);
        } else if (priority == Priority::Normal) {
            queue_.push_back(job);
        } else {
            laterQueue_.push_back(job);
        }
    }
    wake_.notify_one();
}

void Pictures::ReadFirstFrame() {
    noting_ = true;
    noted_.clear();
    listed_ = disk_.FirstFrame();
    // Their art is read beside, while the fonts and the scene are made: its text is in their keys.
    std::vector<std::string> names;
    for (const RasterCache::Use& use : listed_) {
        std::string name = use.name.substr(0, use.name.find('@'));  // a part's picture
        if (IsArtName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    if (!names.empty()) {
        artReading_ = platform::RunBeside([folder = folder_, names = std::move(names)] {
            std::unordered_map<std::string, std::optional<std::string>> read;
            for (const std::string& name : names) read[name] = ReadArt(folder / (name + ".svg"));
            return read;
        });
    }
    const bool prefetching = std::exchange(prefetching_, true);  // not wanted until a frame draws it
    for (const RasterCache::Use& use : listed_) {
        const Key key{use.name, use.w, use.h};
        Submit(key, Recipe{nullptr, use.width, use.height, use.key, false}, Priority::Normal, true);
        if (auto job = jobs_.find(key); job != jobs_.end()) job->second->listed = true;
    }
    prefetching_ = prefetching;
}

void Pictures::KeepFirstFrame() {
    if (!noting_) return;
    noting_ = false;
    std::vector<RasterCache::Use> drawn;
    for (auto& [key, use] : noted_) drawn.push_back(std::move(use));
    noted_.clear();
    // The largest first, so that the longest reads start first.
    std::stable_sort(drawn.begin(), drawn.end(), [](const RasterCache::Use& a, const RasterCache::Use& b) {
        return static_cast<long>(a.width) * a.height > static_cast<long>(b.width) * b.height;
    });
    if (drawn != listed_) disk_.KeepFirstFrame(drawn);
    listed_.clear();
}

void Pictures::Note(const Key& key, const Recipe& recipe) {
    if (noting_ && recipe.keep)
        noted_[key] = RasterCache::Use{std::get<0>(key), std::get<1>(key), std::get<2>(key),
                                       recipe.key,       recipe.w,         recipe.h};
}

void Pictures::Abandon(const Key& key) {
    auto it = jobs_.find(key);
    {
        std::lock_guard lock(mutex_);
        for (auto* q : {&queue_, &laterQueue_}) {
            if (auto at = std::find(q->begin(), q->end(), it->second); at != q->end()) {
                q->erase(at);
                it->second->done = true;  // never started
            }
        }
    }
    abandoned_.push_back(it->second);
    jobs_.erase(it);
}

Pictures::Raster Pictures::Finish(const Key& key) {
    auto it = jobs_.find(key);
    if (it != jobs_.end() && !it->second->listed) Note(key, it->second->recipe);
    std::shared_ptr<Job> job = Await(key);
    return Store(key, job->target, job->made);
}

std::shared_ptr<Pictures::Job> Pictures::Await(const Key& key) {
    auto it = jobs_.find(key);
    std::shared_ptr<Job> job = it->second;
    jobs_.erase(it);
    std::unique_lock lock(mutex_);
    if (!job->started) {
        // No worker has taken it yet: make it here rather than wait behind other jobs.
        job->started = true;
        for (auto* q : {&queue_, &laterQueue_}) {
            if (auto at = std::find(q->begin(), q->end(), job); at != q->end()) q->erase(at);
        }
        lock.unlock();
        job->made = Produce(job->recipe, job->target);
        lock.lock();
        job->done = true;
    }
    finished_.wait(lock, [&] { return job->done; });
    return job;
}

Pictures::Entry* Pictures::Nearest(const std::string& name, int w, int h, std::optional<float> tolerance) {
    Entry* nearest = nullptr;
    float nearestError = 0;
    for (auto it = cache_.lower_bound(Key{name, 0, 0}); it != cache_.end() && std::get<0>(it->first) == name;
         ++it) {
        if (!it->second.raster.texture) continue;
        float error = std::abs(std::log(static_cast<float>(std::get<1>(it->first)) / static_cast<float>(w))) +
                      std::abs(std::log(static_cast<float>(std::get<2>(it->first)) / static_cast<float>(h)));
        if (!nearest || error < nearestError) {
            nearest = &it->second;
            nearestError = error;
        }
    }
    if (tolerance && nearest && nearestError >= *tolerance) return nullptr;
    return nearest;
}

Pictures::Raster Pictures::Obtain(const Key& key, const Maker& make, bool large) {
    const std::string& name = std::get<0>(key);
    const int w = std::get<1>(key), h = std::get<2>(key);
    if (auto it = cache_.find(key); it != cache_.end()) return Touch(it->second);
    const Key half{name, std::max(1, w / 2), std::max(1, h / 2)};
    const bool firstTime = lastNewSize_.find(name) == lastNewSize_.end();
    if (auto listed = jobs_.find(key); listed != jobs_.end() && listed->second->listed) {
        // Read early from the first-frame list: drawn only as the raster the picture asks for now
        // (checked once: the recipe hashes the whole picture).
        const Recipe sharp = listed->second->checked ? *listed->second->checked : Make(make, w, h);
        const Recipe& read = listed->second->recipe;
        if (sharp.key != read.key || sharp.w != read.w || sharp.h != read.h) {
            Abandon(key);
        } else if (prefetching_) {
            listed->second->checked = sharp;
            return {};
        } else {
            lastNewSize_.try_emplace(name, now_);
            std::shared_ptr<Job> job = Await(key);
            Made made = job->made;
            // Not there or damaged after all: made anew (into the target when it fits).
            if (!made.filled && !made.surface) made = Produce(sharp, Target{});
            Note(key, sharp);
            return Store(key, job->target, made);
        }
    }
    if (auto job = jobs_.find(key); job != jobs_.end()) {
        if (prefetching_) return {};
        job->second->wanted = true;
        lastNewSize_.try_emplace(name, now_);
        bool done = false;
        {
            std::lock_guard lock(mutex_);
            done = job->second->done;
        }
        if (!done && !exact_) {
            // Still being made: show what there is of it meanwhile.
            if (Entry* standIn = Nearest(name, w, h, std::nullopt)) {
                standInsUsed_ = true;
                ++standInsServed_;
                return Touch(*standIn);
            }
            if (jobs_.count(half)) {
                standInsUsed_ = true;
                ++standInsServed_;
                return Finish(half);
            }
        }
        return Finish(key);
    }
    const Recipe sharp = Make(make, w, h);
    const bool onDisk = disk_.Has(sharp.key);
    // A large picture kept on the disk is read in a moment: no quick half-size raster, no stand-in.
    const bool slow = large && !onDisk;
    if (prefetching_) {
        // The quick half-size raster of a new large picture first, its sharp one after everything else.
        if (slow && firstTime)
            Submit(half, QuickStandIn(make, half, sharp), Priority::First);
        Submit(key, sharp, slow && firstTime ? Priority::Later : Priority::Normal, onDisk);
        return {};
    }
    if (!exact_) {
        auto last = lastNewSize_.find(name);
        if (last != lastNewSize_.end() && now_ - last->second < kSettleSeconds) {
            // The picture is changing size: the nearest raster made so far stands in, if it is close.
            if (Entry* standIn = Nearest(name, w, h, 2 * std::log1p(kStandInTolerance))) {
                standInsUsed_ = true;
                ++standInsServed_;
                return Touch(*standIn);
            }
        }
    }
    lastNewSize_[name] = now_;
    if (!exact_ && slow) {
        Entry* standIn = Nearest(name, w, h, std::nullopt);
        if (standIn || firstTime) {
            // The sharp raster comes from a worker; until then the nearest one, or a quick half-size one.
            Submit(key, sharp, Priority::Normal);
            standInsUsed_ = true;
            ++standInsServed_;
            if (standIn) return Touch(*standIn);
            return Store(half, Target{},
                         Produce(QuickStandIn(make, half, sharp), Target{}));
        }
    }
    Note(key, sharp);
    const Target target = onDisk ? Lock(sharp.w, sharp.h) : Target{};
    return Store(key, target, Produce(sharp, target));
}

Pictures::Raster Pictures::Get(const std::string& name, int w, int h) {
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);
    Key key{name, w, h};
    if (auto it = cache_.find(key); it != cache_.end()) return Touch(it->second);
    const Art& art = Load(name);
    if (!art.present) return {};
    Maker make = [svg = art.svg, size = art.size](int boxW, int boxH) {
        const auto [width, height] = PicturePlacement::FittedSize(size, boxW, boxH);
        return Recipe{WithSize(*svg, width, height, size, std::nullopt), width, height};
    };
    return Obtain(key, make, static_cast<long>(w) * h > kLargePixels);
}

Pictures::Raster Pictures::GetPart(const std::string& name, float x, float y, float w, float h, int width,
                                   int height) {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    char part[96];
    std::snprintf(part, sizeof part, "%s@%.2f,%.2f,%.2f,%.2f", name.c_str(), x, y, w, h);
    Key key{part, width, height};
    if (auto it = cache_.find(key); it != cache_.end()) return Touch(it->second);
    const Art& art = Load(name);
    if (!art.present || w <= 0 || h <= 0) return {};
    char viewBox[96];
    std::snprintf(viewBox, sizeof viewBox, "%g %g %g %g", x, y, w, h);
    Maker make = [svg = art.svg, size = art.size, box = std::string(viewBox)](int pixelsW, int pixelsH) {
        return Recipe{WithSize(*svg, pixelsW, pixelsH, size, box), pixelsW, pixelsH};
    };
    return Obtain(key, make, static_cast<long>(width) * height > kLargePixels);
}

Pictures::Raster Pictures::RoundedBox(int w, int h, int radius) {
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);
    radius = std::clamp(radius, 0, std::min(w, h) / 2);
    Key key{"#box" + std::to_string(radius), w, h};
    if (auto it = cache_.find(key); it != cache_.end()) return Touch(it->second);
    Maker make = [radius](int width, int height) {
        std::string W = std::to_string(width), H = std::to_string(height), R = std::to_string(radius);
        return Recipe{std::make_shared<const std::string>(
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + W + "\" height=\"" + H +
                          "\" viewBox=\"0 0 " + W + " " + H + "\"><rect width=\"" + W + "\" height=\"" + H +
                          "\" rx=\"" + R + "\" ry=\"" + R + "\" fill=\"#ffffff\"/></svg>"),
                      width, height};
    };
    return Obtain(key, make, false);
}

Pictures::Raster Pictures::Dot(int size) {
    size = std::clamp(size, 1, kMaxSide);
    Key key{"#dot", size, size};
    if (auto it = cache_.find(key); it != cache_.end()) return Touch(it->second);
    Maker make = [](int width, int height) {
        std::string W = std::to_string(width), H = std::to_string(height);
        return Recipe{
            std::make_shared<const std::string>(
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + W + "\" height=\"" + H +
                "\" viewBox=\"0 0 100 100\"><defs><radialGradient id=\"g\" cx=\"50\" cy=\"50\" "
                "r=\"50\" gradientUnits=\"userSpaceOnUse\"><stop offset=\"0\" stop-color=\"#ffffff\" "
                "stop-opacity=\"1\"/><stop offset=\"0.5\" stop-color=\"#ffffff\" stop-opacity=\"0.8\"/>"
                "<stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"0\"/></radialGradient></defs>"
                "<circle cx=\"50\" cy=\"50\" r=\"50\" fill=\"url(#g)\"/></svg>"),
            width, height};
    };
    return Obtain(key, make, false);
}

std::shared_ptr<const std::string> Pictures::WithSize(const std::string& svg, int width, int height,
                                                      platform::Vec2 natural,
                                                      const std::optional<std::string>& viewBox) {
    // A later attribute wins: the size (and view box) go at the end of the root tag. With the size in
    // pixels the rasteriser draws at scale 1, so the raster is exactly width x height.
    size_t root = svg.find("<svg");
    size_t close = root == std::string::npos ? std::string::npos : svg.find('>', root);
    if (close == std::string::npos) return std::make_shared<const std::string>(svg);
    if (close > 0 && svg[close - 1] == '/') --close;
    char box[96];
    std::snprintf(box, sizeof box, "0 0 %g %g", natural.x, natural.y);
    std::string attributes = " viewBox=\"" + (viewBox ? *viewBox : std::string(box)) + "\" width=\"" +
                             std::to_string(width) + "\" height=\"" + std::to_string(height) +
                             "\" preserveAspectRatio=\"none\"";
    return std::make_shared<const std::string>(svg.substr(0, close) + attributes + svg.substr(close));
}

}  // namespace app
