/*
 * Finds font files through fontconfig, opens them with SDL_ttf and decides which one draws each
 * character. The constructor builds the chain of faces; afterwards it grows only when a character
 * that no listed face has sends another question to fontconfig. Split turns text into segments
 * whose keys name a face by index, and Font turns such a key into an opened font from a cache.
 * faces_, probes_ and probeTried_ run in parallel. Indices remembered in the choice maps and font
 * keys stay right because faces are only appended, never removed or reordered.
 */
#include "app/FontSet.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "frontend/RichText.h"
#include "platform/Log.h"

namespace app {

namespace {

// Small fonts from Debian that cover what the main font lacks in the game's texts (the Japanese and
// Kannada characters of the emoticon faces).
constexpr const char* kFallbackFamilies[] = {"Droid Sans Fallback", "Lohit Kannada"};
// Coverage questions need a font opened at some size; the answer does not depend on it.
constexpr int kProbeSize = 16;
// Fonts added for single characters, beyond which further characters get no new font.
constexpr std::size_t kMaxFaces = 24;
constexpr int kMaxPixelSize = 1000;

FcConfig* AsConfig(void* config) {
    return static_cast<FcConfig*>(config);
}

// Compares without regard to ASCII case. The size check must come first: std::equal gets only the
// beginning of b and would read past its end if a were longer.
bool SameName(const std::string& a, const char* b) {
    const std::string_view bv(b);
    return a.size() == bv.size() && std::equal(a.begin(), a.end(), bv.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char above 127 can
               // be, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// What the callback of MatchAndUse sees. The strings are copies, but charset points into the
// matched pattern, which is destroyed as soon as the callback returns, so it must not be kept.
struct Matched {
    FontFace face;
    std::vector<std::string> families;  // every family name fontconfig lists for the file
    FcCharSet* charset = nullptr;       // owned by the matched pattern
};

// Runs fontconfig's matching on the pattern (which it consumes) and reads the best font's file.
template <typename Use>
bool MatchAndUse(FcConfig* config, FcPattern* pattern, Use&& use) {
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have been made: the configuration's rules first,
    // then defaults for what is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    // The match is a pattern of its own, so the request can go now and no return below has to free
    // it.
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    Matched m;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        FcPatternDestroy(match);
        return false;
    }
    m.face.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &m.face.index);
    FcChar8* family = nullptr;
    // A file may list several family names; the loop ends at the first index without a value.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        m.families.emplace_back(reinterpret_cast<const char*>(family));
    }
    if (!m.families.empty()) m.face.family = m.families.front();
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // A demibold design (weight 180) already counts as bold, a medium one (100) does not. A font
    // that states no weight counts as regular.
    m.face.bold = weight >= FC_WEIGHT_DEMIBOLD;
    FcPatternGetCharSet(match, FC_CHARSET, 0, &m.charset);
    const bool used = use(m);
    FcPatternDestroy(match);
    return used;
}

// Fontconfig answers with the closest font it has, even when the family is not installed. With
// exactFamily such a substitute is refused; without it any answer is taken, and a request for bold
// may also come back with a font that is not bold.
std::optional<FontFace> FindFamily(FcConfig* config, const char* family,
                                   bool bold, bool exactFamily) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    std::optional<FontFace> found;
    MatchAndUse(config, pattern, [&](const Matched& m) {
        const bool named = std::any_of(m.families.begin(), m.families.end(),
                                       [&](const std::string& f) { return SameName(f, family); });
        if (exactFamily && !named) return false;
        found = m.face;
        return true;
    });
    return found;
}

std::optional<FontFace> FindCovering(FcConfig* config, char32_t codePoint) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codePoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    // The pattern keeps its own reference to the set, so this releases only ours.
    FcCharSetDestroy(wanted);
    // Regular even when a bold run asked: the font joins the chain both kinds of run share, and
    // Split adds synthetic bold where it is needed.
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    std::optional<FontFace> found;
    MatchAndUse(config, pattern, [&](const Matched& m) {
        // The best match is not always a font that has the character.
        if (m.charset == nullptr || !FcCharSetHasChar(m.charset, codePoint)) return false;
        found = m.face;
        return true;
    });
    return found;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

FontSet::FontSet() {
    // When LookUp fails, faces_ is still empty, which is why FaceFor, Split and Font then give
    // empty answers. Ok() goes by error_ alone.
    if (LookUp() && !faces_.empty()) return;
    error_ = std::string("No usable font found: fontconfig offered neither \"") + kPrimaryFamily +
             "\" nor any other scalable font that SDL_ttf can open (on Debian, install the package "
             "fonts-dejavu-core).";
}

std::string FontSet::LibraryVersions() const {
    const auto version = [](int major, int minor, int patch) {
        return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    };
    const SDL_version* ttf = TTF_Linked_Version();
    // The zeros remain if SDL_ttf never started, so FreeType is then reported as 0.0.0.
    int freetype[3] = {}, harfbuzz[3] = {};
    // FreeType answers only while SDL_ttf is started.
    if (ttfOpened_) TTF_GetFreeTypeVersion(&freetype[0], &freetype[1], &freetype[2]);
    TTF_GetHarfBuzzVersion(&harfbuzz[0], &harfbuzz[1], &harfbuzz[2]);
    return "SDL_ttf " + version(ttf->major, ttf->minor, ttf->patch) + "; FreeType " +
           version(freetype[0], freetype[1], freetype[2]) + "; HarfBuzz " +
           version(harfbuzz[0], harfbuzz[1], harfbuzz[2]);
}

FontSet::~FontSet() {
    // Fonts are opened only after OpenText has succeeded, so without it there are none to close.
    // They must be closed before TTF_Quit, which may shut down the library they depend on.
    if (ttfOpened_) {
        for (auto& [key, cached] : cache_) TTF_CloseFont(cached.font);
        for (TTF_Font* probe : probes_) {
            if (probe != nullptr) TTF_CloseFont(probe);
        }
        TTF_Quit();
    }
    if (config_ != nullptr) FcConfigDestroy(AsConfig(config_));
}

void* FontSet::Config() {
    if (!configLoaded_) {
        // Set before loading, so that a failed load is not tried again.
        configLoaded_ = true;
        config_ = FcInitLoadConfigAndFonts();
    }
    return config_;
}

bool FontSet::OpenText() {
    if (!ttfTried_) {
        // Kept apart from ttfOpened_ so that a failed TTF_Init is neither repeated nor logged
        // twice.
        ttfTried_ = true;
        if (TTF_Init() != 0) {
            platform::Log::Error(std::string("Cannot start the font library (SDL_ttf): ") + SDL_GetError());
        } else {
            ttfOpened_ = true;
        }
    }
    return ttfOpened_;
}

bool FontSet::LookUp() {
    FcConfig* config = AsConfig(Config());
    if (config == nullptr) return false;
    std::optional<FontFace> regular = FindFamily(config, kPrimaryFamily, false, false);
    if (!regular || !AddFace(*regular)) return false;
    // Without a bold face, fontconfig may offer the regular file again or some other font that is
    // not bold. Then boldFace_ stays -1 and bold runs use face 0 with synthetic bold.
    if (std::optional<FontFace> bold = FindFamily(config, kPrimaryFamily, true, false);
        bold && bold->bold && AddFace(*bold)) {
        boldFace_ = static_cast<int>(faces_.size()) - 1;
    }
    // Only the named families will do here, since a substitute would add an unrelated font to the
    // chain.
    for (const char* family : kFallbackFamilies) {
        if (std::optional<FontFace> face = FindFamily(config, family, false, true)) AddFace(*face);
    }
    return true;
}

// Appends a face and its probe together. Returns false for a face already listed or one SDL_ttf
// cannot open. The index is compared too, because one collection file can hold several faces.
bool FontSet::AddFace(const FontFace& face) {
    for (const FontFace& known : faces_) {
        if (known.path == face.path && known.index == face.index) return false;
    }
    if (!OpenText()) return false;
    TTF_Font* probe = TTF_OpenFontIndex(face.path.c_str(), kProbeSize, face.index);
    if (probe == nullptr) return false;
    faces_.push_back(face);
    probes_.push_back(probe);
    probeTried_.push_back(true);
    return true;
}

TTF_Font* FontSet::Probe(int face) {
    const auto at = static_cast<std::size_t>(face);
    if (!probeTried_[at] && OpenText()) {
        probeTried_[at] = true;
        probes_[at] = TTF_OpenFontIndex(faces_[at].path.c_str(), kProbeSize, faces_[at].index);
    }
    return probes_[at];
}

std::string FontSet::Describe() const {
    std::string out;
    for (const FontFace& face : faces_) {
        out += face.family + (face.bold ? " Bold" : "") + " (" + face.path + ")\n";
    }
    return out;
}

bool FontSet::Provides(int face, char32_t codePoint) {
    TTF_Font* probe = Probe(face);
    // The 32-bit query is needed for characters above U+FFFF, such as most emoji.
    return probe != nullptr && TTF_GlyphIsProvided32(probe, codePoint) != 0;
}

std::optional<int> FontSet::FaceFor(char32_t codePoint, bool bold) {
    if (faces_.empty()) return std::nullopt;
    auto& choices = bold ? boldChoice_ : regularChoice_;
    if (auto it = choices.find(codePoint); it != choices.end()) {
        // A stored -1 means an earlier search found nothing, so a missing character costs one map
        // lookup from then on.
        return it->second < 0 ? std::nullopt : std::optional<int>(it->second);
    }
    // A bold run prefers the real bold face, then the chain with synthetic bold; a regular run never
    // takes the bold face.
    std::optional<int> choice;
    if (bold && boldFace_ >= 0 && Provides(boldFace_, codePoint)) choice = boldFace_;
    // Goes in chain order. With boldFace_ 1 and a character only face 2 has, a bold run tries 1,
    // then 0, skips 1 and settles on 2.
    for (int face = 0; !choice && face < static_cast<int>(faces_.size()); ++face) {
        if (face != boldFace_ && Provides(face, codePoint)) choice = face;
    }
    if (!choice) choice = AskFontconfigFor(codePoint);
    choices[codePoint] = choice.value_or(-1);
    return choice;
}

std::optional<int> FontSet::AskFontconfigFor(char32_t codePoint) {
    // Regular and bold runs remember their choices separately, so without askedFontconfig_ a
    // character no font has would be put to fontconfig once for each.
    if (faces_.size() >= kMaxFaces || !askedFontconfig_.insert(codePoint).second) return std::nullopt;
    FcConfig* config = AsConfig(Config());
    if (config == nullptr) return std::nullopt;
    std::optional<FontFace> face = FindCovering(config, codePoint);
    if (!face) return std::nullopt;
    for (int known = 0; known < static_cast<int>(faces_.size()); ++known) {
        // Already in the chain, and SDL_ttf does not see the character in it after all.
        if (faces_[known].path == face->path && faces_[known].index == face->index) return std::nullopt;
    }
    if (!AddFace(*face)) return std::nullopt;
    const int added = static_cast<int>(faces_.size()) - 1;
    if (!Provides(added, codePoint)) return std::nullopt;
    return added;
}

std::vector<FontSegment> FontSet::Split(std::string_view text, int px, bool bold, bool italic) {
    std::vector<FontSegment> segments;
    if (faces_.empty()) return segments;
    int current = -1;
    // There is no increment here: DecodeUtf8 moves pos past the character it reads.
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = RichText::DecodeUtf8(text, pos);
        int face = 0;
        // Control characters and combining marks stay with the current face even if it lacks them;
        // a space stays only if the face has it. If face 0 has "A" and the space but only face 2
        // has the next character, the result is "A " in face 0 and that character in face 2.
        if (current >= 0 && (cp < 0x20 || TextLayout::IsCombiningMark(cp) || (IsSpace(cp) && Provides(current, cp)))) {
            face = current;
        } else if (cp < 0x20) {
            face = MainFace(bold);
        } else {
            face = FaceFor(cp, bold).value_or(MainFace(bold));
        }
        // current starts at -1, so the first character always opens a segment and segments.back()
        // below is valid.
        if (face != current) {
            const FontKey key{face, px, bold && !faces_[static_cast<std::size_t>(face)].bold, italic};
            segments.push_back(FontSegment{std::string(), key});
            current = face;
        }
        RichText::AppendUtf8(segments.back().text, cp);
    }
    return segments;
}

TTF_Font* FontSet::Font(const FontKey& key) {
    if (key.face < 0 || key.face >= static_cast<int>(faces_.size())) return nullptr;
    FontKey normal = key;
    // Clamped before the lookup, so sizes 0 and 1 share one cached font, and 1200 is served by the
    // one for 1000.
    normal.px = std::clamp(key.px, 1, kMaxPixelSize);
    ++useCounter_;
    if (auto it = cache_.find(normal); it != cache_.end()) {
        it->second.lastUse = useCounter_;
        return it->second.font;
    }
    const FontFace& face = faces_[static_cast<std::size_t>(normal.face)];
    if (!OpenText()) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), normal.px, face.index);
    // A failure is not cached; the next call with this key tries to open the font again.
    if (font == nullptr) return nullptr;
    // Style is part of the key, so each cached font gets its style once and never has to switch.
    TTF_SetFontStyle(
        font, (normal.syntheticBold ? TTF_STYLE_BOLD : 0) | (normal.italic ? TTF_STYLE_ITALIC : 0));
    cache_.emplace(normal, CachedFont{font, useCounter_});
    return font;
}

void FontSet::TrimCache(std::size_t maxFonts) {
    // With lastUse values 5, 9 and 7 and maxFonts 2, the font with 5 is closed. A maxFonts of 0
    // empties the cache. The probes are not counted and stay open.
    while (cache_.size() > maxFonts) {
        auto oldest = std::min_element(cache_.begin(), cache_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_CloseFont(oldest->second.font);
        cache_.erase(oldest);
    }
}

}  // namespace app
