#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL_ttf.h>

#include "frontend/TextLayout.h"

namespace app {

// One font file (or one face of a collection file) that the labels are drawn with.
struct FontFace {
    std::string path;
    int index = 0;  // face index inside the file
    std::string family;
    bool bold = false;  // a real bold design, drawn without the synthetic bold style
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// The fonts the labels are drawn with: "DejaVu Sans" regular and bold, then a chain of fallbacks
// tried per character (Droid Sans Fallback, Lohit Kannada, then whatever fontconfig offers for a
// character none of those has). Finding fonts happens once, in the constructor, always from what
// fontconfig answers now (the window makes the set on a thread while it opens, which hides the few
// milliseconds of loading fontconfig's configuration); a set that found no usable font at all reports it
// through Error() and draws nothing. TTF_Init is counted, so the caller may have opened SDL_ttf too.
// Single-threaded, like the rest of the front end (it may be made on one thread and used on another).
class FontSet {
  public:
    static constexpr const char* kPrimaryFamily = "DejaVu Sans";

    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool Ok() const { return error_.empty(); }
    // One sentence naming what was looked for and how to get it; empty when Ok().
    const std::string& Error() const { return error_; }
    // Faces()[0] is the regular main font; the others are its bold face and the fallbacks, in the
    // order they were found (fallbacks found for single characters come last).
    const std::vector<FontFace>& Faces() const { return faces_; }
    // The faces found, one "family (file)" per line, for the log.
    std::string Describe() const;

    // The face that draws the character in a regular or bold run, asking fontconfig for another font
    // when the chain has none; empty when no font on this system has it.
    std::optional<int> FaceFor(char32_t codePoint, bool bold);

    // Cuts text into pieces each drawn by one face. Combining marks, joiners and variation selectors
    // stay with the character they modify, and spaces stay with the face before them, so shaping sees
    // whole clusters. Characters no font has go to the main face (which draws its "missing" box).
    // Malformed UTF-8 comes out as U+FFFD.
    std::vector<FontSegment> Split(std::string_view text, int px, bool bold, bool italic);

    // The font for a key, opened on first use (nullptr if it cannot be opened, or if !Ok()). The
    // pointer stays valid until TrimCache closes it.
    TTF_Font* Font(const FontKey& key);
    // Closes the least recently used fonts beyond maxFonts. Call it where no font pointer is held.
    void TrimCache(std::size_t maxFonts);
    std::size_t CachedFonts() const { return cache_.size(); }

    // The versions of the text libraries (SDL_ttf, FreeType, HarfBuzz), which what is made with the fonts
    // is kept under.
    std::string LibraryVersions() const;

  private:
    struct CachedFont {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };

    // Looks the chain up with fontconfig; false when it cannot be loaded.
    bool LookUp();
    // The fontconfig configuration, loaded on first use (nullptr when it cannot be).
    void* Config();
    bool AddFace(const FontFace& face);
    // The small font for coverage questions, opened on first use (nullptr if it cannot be opened).
    TTF_Font* Probe(int face);
    bool Provides(int face, char32_t codePoint);
    std::optional<int> AskFontconfigFor(char32_t codePoint);
    int MainFace(bool bold) const { return bold && boldFace_ >= 0 ? boldFace_ : 0; }

    // Opens SDL_ttf on first use; false, once logged, when it cannot be.
    bool OpenText();

    bool ttfTried_ = false;
    void* config_ = nullptr;  // FcConfig*
    bool configLoaded_ = false;
    bool ttfOpened_ = false;
    std::string error_;
    std::vector<FontFace> faces_;
    std::vector<TTF_Font*> probes_;  // one small font per face, for coverage questions only
    std::vector<bool> probeTried_;
    int boldFace_ = -1;
    std::unordered_map<char32_t, int> regularChoice_;  // -1: no font has it
    std::unordered_map<char32_t, int> boldChoice_;
    std::unordered_set<char32_t> askedFontconfig_;
    std::map<FontKey, CachedFont> cache_;
    uint64_t useCounter_ = 0;
};

}  // namespace app
