#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/Math.h"

namespace app {

// The game's art (content/art/<name>.svg) rasterised with SDL_image at the size it is drawn, so it stays
// sharp at any window size, and kept as textures: one per name and pixel size, the least recently used
// dropped beyond a memory budget. Also plain shapes (rounded rectangles) rasterised the same way, so
// their edges are smooth.
//
// While one picture keeps changing size (a bounce, a growing panel), rasterising it every frame would
// cost more than the frame: a size asked for within a moment of another new size of the same picture is
// served by the nearest raster already made (drawn scaled), and StandInsUsed() tells the caller to draw
// again a little later, when the exact raster is made.
class Pictures {
  public:
    Pictures(SDL_Renderer* renderer, std::filesystem::path artFolder, std::size_t budgetBytes = 40u << 20);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    struct Raster {
        SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (missing or broken art)
        int w = 0, h = 0;
    };

    // Call around each drawn frame. now: seconds of real time. Exact frames (screenshots) never use
    // stand-ins.
    void BeginFrame(double now, bool exact = false);
    void EndFrame();
    bool StandInsUsed() const { return standInsUsed_; }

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
    std::size_t CachedBytes() const { return bytes_; }

  private:
    struct Art {
        bool present = false;
        std::string svg;
        platform::Vec2 size{1, 1};
    };
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        Raster raster;
        std::list<Key>::iterator lru;
        uint64_t frame = 0;  // last frame it was drawn in
    };

    const Art& Load(const std::string& name);
    Raster Rasterise(const Key& key, const std::string& svg, int w, int h);
    // The nearest raster of a picture that is still changing size, when one is close enough.
    Entry* StandIn(const std::string& name, int w, int h);
    Raster Touch(Entry& entry);

    SDL_Renderer* renderer_;
    std::filesystem::path folder_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::unordered_map<std::string, Art> art_;
    std::map<Key, Entry> cache_;
    std::list<Key> lru_;                                   // most recently used first
    std::unordered_map<std::string, double> lastNewSize_;  // when a name was last rasterised at a new size
    std::set<std::string> reported_;
    uint64_t frame_ = 0;
    double now_ = 0;
    bool exact_ = false;
    bool standInsUsed_ = false;
};

}  // namespace app
