#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "frontend/RasterCache.h"
#include "platform/Math.h"

namespace app {

// The game's art (content/art/<name>.svg) rasterised with SDL_image at the size it is drawn, so it stays
// sharp at any window size, and kept as textures: one per name and pixel size, the least recently used
// dropped beyond a memory budget. Also plain shapes (rounded rectangles, soft dots) rasterised the same
// way, so their edges are smooth.
//
// Rasterising large art costs more than a frame, so:
//   - worker threads rasterise (textures are still made on the calling thread); a frame waits only for
//     what it has nothing at all to show for, and uses a stand-in (another raster of the same picture,
//     drawn scaled) for the rest, while StandInsUsed() asks the caller to draw again soon;
//   - a large picture shown for the first time comes at half resolution first (stretched to its full
//     size once, where it is made, so that the frames showing it copy it unscaled), the sharp one
//     following;
//   - while one picture keeps changing size (a bounce, a growing panel), a size asked for within a
//     moment of another new size is served by the nearest raster made so far;
//   - Prefetch mode lets a caller walk a frame's drawing before it is due (while the scene starts), so
//     the workers rasterise during that time;
//   - with a cache folder, every raster made (but the quick half-size ones) is also kept on the disk
//     (RasterCache), and found there by later starts: a picture kept there is read, not rasterised, and
//     comes sharp at once;
//   - between ReadFirstFrame and KeepFirstFrame the rasters drawn are noted on the disk, and the next
//     start's ReadFirstFrame has the workers read them while the scene is still being built; a raster
//     read so is drawn only when its picture's key is still the one it was kept under;
//   - with the software renderer, a raster kept on the disk is read straight into its texture (made
//     and locked on the calling thread, filled by a worker): no surface between, no copy.
// Exact frames (screenshots) wait for every sharp raster.
class Pictures {
  public:
    // cacheFolder empty: nothing is kept on the disk. renderer nullptr: none yet (the window is still
    // being opened); until UseRenderer, only prefetching, from one thread, which then hands over.
    Pictures(SDL_Renderer* renderer, std::filesystem::path artFolder, std::filesystem::path cacheFolder = {},
             std::size_t budgetBytes = 40u << 20);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    struct Raster {
        SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (missing or broken art, or prefetching)
        int w = 0, h = 0;
        // Every pixel fully covered (a large picture only): drawn at full strength, it may be copied
        // without blending, which the software renderer does several times faster.
        bool opaque = false;
        // Of stretchable art (ArtSlices): the one colour (ARGB) of every pixel of its middle, when they
        // are all the same and fully covered, so that the middle may be filled instead of stretched.
        std::optional<uint32_t> middle;
    };

    // Call around each drawn frame. now: seconds of real time.
    void BeginFrame(double now, bool exact = false);
    void EndFrame();
    bool StandInsUsed() const { return standInsUsed_; }
    // How many stand-ins were handed out so far (a caller can tell which of its draws got one).
    uint64_t StandInsServed() const { return standInsServed_; }
    void UseRenderer(SDL_Renderer* renderer);
    // Whether the last start's first frame left its list of rasters (not on a first start, nor after the
    // cache was emptied).
    bool FirstFrameKept() const { return !disk_.FirstFrame().empty(); }
    // Queues the reading of the rasters the last start's first frame drew, and notes what is drawn
    // until KeepFirstFrame, which keeps that list for the next start.
    void ReadFirstFrame();
    void KeepFirstFrame();
    // While prefetching, asking for a raster only queues its making and returns nothing; the rasters
    // queued to come after all others wait until the prefetch ends, so that no worker takes one before
    // the rasters the frame will wait for are queued.
    void SetPrefetching(bool prefetching);
    bool prefetching() const { return prefetching_; }

    // The art's own size (its viewBox, else width and height); empty when the art is missing.
    std::optional<platform::Vec2> NaturalSize(const std::string& name);
    // The art rasterised to fit inside w x h pixels, keeping its proportions.
    Raster Get(const std::string& name, int w, int h);
    // Part of the art: the rectangle (x, y, w, h) of its own coordinates (see NaturalSize) rasterised to
    // width x height pixels. For pictures larger than the window, so only what is seen is rasterised.
    Raster GetPart(const std::string& name, float x, float y, float w, float h, int width, int height);
    // A white rounded rectangle of w x h pixels with corners of radius pixels, for tinting.
    Raster RoundedBox(int w, int h, int radius);
    // A white soft dot of size pixels.
    Raster Dot(int size);

    // Forgets every texture (after the renderer lost them).
    void Clear();
    std::size_t CachedTextures() const { return cache_.size(); }
    // Rasters queued or being made.
    std::size_t PendingRasters() const { return jobs_.size(); }
    std::size_t CachedBytes() const { return bytes_; }

  private:
    struct Art {
        bool present = false;
        std::shared_ptr<const std::string> svg;
        platform::Vec2 size{1, 1};
    };
    // Cache key: the picture (with the part, for parts) and the pixel size asked for.
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        Raster raster;
        std::list<Key>::iterator lru;
        uint64_t frame = 0;  // last frame it was drawn in
    };
    // What to rasterise: the art sized to exactly w x h pixels. key: its raster's on the disk; keep: put
    // the raster there too.
    struct Recipe {
        std::shared_ptr<const std::string> svg;
        int w = 0, h = 0;
        uint64_t key = 0;
        bool keep = true;
        // A quick stand-in's: rasterised at w x h, then stretched to this size (the sharp raster's).
        int shownW = 0, shownH = 0;
    };
    // Makes the recipe for a key's size (w, h of the key).
    using Maker = std::function<Recipe(int w, int h)>;
    // A texture of the raster's size, locked, so that a raster kept on the disk is read straight into
    // its pixels (rows without padding) instead of into a surface copied into a texture afterwards.
    struct Target {
        SDL_Texture* texture = nullptr;
        void* pixels = nullptr;
        int w = 0, h = 0;
    };
    // What was made of a recipe: its pixels read into the target, or a surface, or nothing (missing or
    // broken art). opaque: see Raster.
    struct Made {
        bool filled = false;
        SDL_Surface* surface = nullptr;
        bool opaque = false;
    };
    // A raster being made by a worker. The target is set before the job is queued; fields after it are
    // guarded by mutex_.
    struct Job {
        Key key;
        Recipe recipe;
        bool wanted = false;  // asked for by a drawn frame (not only prefetched); calling thread only
        bool listed = false;  // from the first-frame list: read from the disk only, its picture unchecked
        std::optional<Recipe> checked;  // of a listed job: the picture's recipe, found to be the one read
        Target target;
        bool started = false;
        bool done = false;
        Made made;
    };

    const Art& Load(const std::string& name);
    // An art file's text; empty when it cannot be read.
    static std::optional<std::string> ReadArt(const std::filesystem::path& file);
    // The raster for a key: from the cache, from a finished job, or made now.
    Raster Obtain(const Key& key, const Maker& make, bool large);
    // Queues a job unless one exists: First jobs go before the others, Later ones after all of them.
    // onDisk: its raster is kept on the disk, and is read into a target texture.
    enum class Priority { First, Normal, Later };
    void Submit(const Key& key, const Recipe& recipe, Priority priority, bool onDisk = false);
    // Waits for a job (running it here when no worker has taken it yet) and takes it out of jobs_.
    std::shared_ptr<Job> Await(const Key& key);
    // Await and make the texture.
    Raster Finish(const Key& key);
    // A listed job whose picture changed: let go once done.
    void Abandon(const Key& key);
    // Lets go of what a job made, and of its target.
    void Discard(Job& job);
    // Notes a sharp raster drawn while noting the first frame.
    void Note(const Key& key, const Recipe& recipe);
    // A locked texture for a raster of w x h pixels; empty unless the renderer locks a texture's own
    // pixels, as rows without padding (the raster then comes through a surface).
    Target Lock(int w, int h);
    // Makes the texture of what was made (the target's, when it fits) and caches it.
    Raster Store(const Key& key, const Target& target, Made made);
    static bool IsLargeAndOpaque(const void* pixels, int w, int h, int pitch);
    // Raster::middle of a raster of the named picture (of the raster format).
    std::optional<uint32_t> PlainMiddle(const std::string& name, const void* pixels, int w, int h,
                                        int pitch) const;
    // The nearest raster made so far of a picture, within `tolerance` (log size ratio) when given.
    Entry* Nearest(const std::string& name, int w, int h, std::optional<float> tolerance);
    Raster Touch(Entry& entry);
    void Work();
    // The disk format's and SDL_image's version.
    static uint32_t RasteriserVersion();
    // The maker's recipe for w x h pixels, with its key.
    Recipe Make(const Maker& make, int w, int h, bool keep = true) const;
    // The recipe of a new large picture's quick raster (at the key half's size, not kept on the disk),
    // stretched to the sharp one's size.
    Recipe QuickStandIn(const Maker& make, const Key& half, const Recipe& sharp) const;
    // The raster of a recipe: read from the disk into the target when kept there (or, without a
    // target, into a surface), else rasterised (and kept).
    Made Produce(const Recipe& recipe, const Target& target) const;
    // The raster of a recipe as a surface: read from the disk when kept there (unless `fromDisk` is
    // false), else rasterised (and kept).
    SDL_Surface* Rasterise(const Recipe& recipe, bool fromDisk = true) const;
    // The art with its root size set to width x height pixels (and its view box to viewBox, or to the
    // whole art).
    static std::shared_ptr<const std::string> WithSize(const std::string& svg, int width, int height,
                                                       platform::Vec2 natural,
                                                       const std::optional<std::string>& viewBox);

    SDL_Renderer* renderer_ = nullptr;
    std::filesystem::path folder_;
    RasterCache disk_;
    bool locksInPlace_ = false;  // rasters kept on the disk are read straight into their textures
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::unordered_map<std::string, Art> art_;
    // The art of the pictures ReadFirstFrame listed, read beside the start, for Load to take.
    std::future<std::unordered_map<std::string, std::optional<std::string>>> artReading_;
    std::unordered_map<std::string, std::optional<std::string>> artRead_;
    std::map<Key, Entry> cache_;
    std::list<Key> lru_;                                   // most recently used first
    std::unordered_map<std::string, double> lastNewSize_;  // when a name was last rasterised at a new size
    std::set<std::string> reported_;
    uint64_t frame_ = 0;
    double now_ = 0;
    bool exact_ = false;
    bool standInsUsed_ = false;
    uint64_t standInsServed_ = 0;
    bool prefetching_ = false;

    std::map<Key, std::shared_ptr<Job>> jobs_;  // owned by the calling thread
    std::vector<std::shared_ptr<Job>> abandoned_;
    bool noting_ = false;
    std::vector<RasterCache::Use> listed_;  // as ReadFirstFrame read them
    std::map<Key, RasterCache::Use> noted_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<std::shared_ptr<Job>> queue_, laterQueue_;
    bool laterHeld_ = false;  // laterQueue_ is not worked on while prefetching
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace app
