/*
 * Checks which font face is chosen for each character, how text is cut into segments of one face,
 * and how opened fonts are cached. Most tests share one set built from the system's fonts, so its
 * cache carries over from test to test. The tests for missing fonts instead build their own set
 * while an environment variable points fontconfig at a temporary configuration. Face 0 is the
 * regular main font throughout, and the other faces are reached through lookup or splitting.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/FontSet.h"
#include "frontend/RichText.h"

namespace app {
namespace {

// The loop has no step of its own: DecodeUtf8 moves the position past what it read, and the loop
// ends only because of that.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < text.size();) out.push_back(RichText::DecodeUtf8(text, pos));
    return out;
}

// Opening fontconfig and the fonts costs a few milliseconds; every test shares one set.
class FontSetTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { fonts_ = new FontSet(); }
    static void TearDownTestSuite() {
        delete fonts_;
        // Cleared because the coverage suite inherits these functions and builds a set of its own
        // in the same pointer.
        fonts_ = nullptr;
    }
    // A fatal failure here makes the test framework skip the test's body, so the bodies can use
    // the set without checking it again.
    void SetUp() override { ASSERT_TRUE(fonts_->Ok()) << fonts_->Error(); }

    static FontSet* fonts_;
};

FontSet* FontSetTest::fonts_ = nullptr;

TEST_F(FontSetTest, MainFontIsDejaVuSansWithRealBold) {
    const std::vector<FontFace>& faces = fonts_->Faces();
    ASSERT_GE(faces.size(), 2u) << fonts_->Describe();
    EXPECT_EQ(faces[0].family, FontSet::kPrimaryFamily);
    EXPECT_FALSE(faces[0].bold);
    // "zażółć" in a bold run is drawn by the bold design, not by the regular face made thicker.
    const std::vector<FontSegment> bold = fonts_->Split("zażółć", 20, true, false);
    // One segment shows that no letter of the word had to be taken from another face.
    ASSERT_EQ(bold.size(), 1u);
    const FontFace& boldFace = faces[static_cast<std::size_t>(bold[0].font.face)];
    EXPECT_EQ(boldFace.family, FontSet::kPrimaryFamily);
    EXPECT_TRUE(boldFace.bold);
    EXPECT_FALSE(bold[0].font.syntheticBold);
    const std::vector<FontSegment> regular = fonts_->Split("zażółć", 20, false, false);
    ASSERT_EQ(regular.size(), 1u);
    EXPECT_EQ(regular[0].font.face, 0);
}

struct CoverageCase {
    const char* name;
    const char* text;
};

// The test framework finds this by argument type, so it has to stay in the namespace of
// CoverageCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const CoverageCase& c, std::ostream* os) {
    *os << c.text;
}

class FontSetCoverage : public FontSetTest, public testing::WithParamInterface<CoverageCase> {};

TEST_P(FontSetCoverage, EveryCharacterHasAFontThatDrawsIt) {
    for (bool bold : {false, true}) {
        for (char32_t cp : CodePoints(GetParam().text)) {
            const std::optional<int> face = fonts_->FaceFor(cp, bold);
            ASSERT_TRUE(face.has_value())
                << "U+" << std::hex << static_cast<uint32_t>(cp) << " bold=" << bold;
            const FontKey key{*face, 18, false, false};
            TTF_Font* font = fonts_->Font(key);
            ASSERT_NE(font, nullptr);
            // Asks the opened font itself, so a lookup that names a face lacking the glyph is
            // caught.
            EXPECT_NE(TTF_GlyphIsProvided32(font, cp), 0)
                << "U+" << std::hex << static_cast<uint32_t>(cp);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, FontSetCoverage,
                         testing::Values(CoverageCase{"Polish", "zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
                                         CoverageCase{"Lenny", "( ͡° ͜ʖ ͡°)"},
                                         CoverageCase{"Shrug", "¯\\_(ツ)_/¯"}, CoverageCase{"Smile", "ツ"},
                                         CoverageCase{"Disapproval", "ಠ_ಠ"},
                                         CoverageCase{"TableFlip", "(╯°□°)╯︵ ┻━┻"}),
                         [](const testing::TestParamInfo<CoverageCase>& info) {
                             // Test names may hold only ASCII letters, digits and underscores, so
                             // each case carries a plain name beside its text.
                             return std::string(info.param.name);
                         });

TEST_F(FontSetTest, FacesBeyondTheMainFontComeFromTheFallbackChain) {
    const std::optional<int> smile = fonts_->FaceFor(U'ツ', false);
    const std::optional<int> eye = fonts_->FaceFor(U'ಠ', false);
    ASSERT_TRUE(smile && eye);
    EXPECT_NE(*smile, 0);
    EXPECT_NE(*eye, 0);
    EXPECT_NE(fonts_->Faces()[static_cast<std::size_t>(*eye)].family, FontSet::kPrimaryFamily);
}

TEST_F(FontSetTest, SplitKeepsTextAndCutsWhereTheFontChanges) {
    const std::string text = "ಠ_ಠ ok ツ";
    const std::vector<FontSegment> segments = fonts_->Split(text, 20, false, false);
    std::string joined;
    for (const FontSegment& s : segments) {
        EXPECT_FALSE(s.text.empty());
        EXPECT_EQ(s.font.px, 20);
        joined += s.text;
    }
    // Joined in order, the segments must give back the input byte for byte, so nothing is dropped,
    // repeated or moved.
    EXPECT_EQ(joined, text);
    // Neighbours with the same face should have been one segment, so a needless cut fails here.
    for (std::size_t i = 1; i < segments.size(); ++i)
        EXPECT_NE(segments[i].font.face, segments[i - 1].font.face);
    EXPECT_GE(segments.size(), 3u);
}

// Each string puts a mark after a base character from another font than the one the mark alone would
// pick; the mark must stay in its base's segment so that shaping can place it.
TEST_F(FontSetTest, CombiningMarksStayWithTheirBase) {
    for (const char* text : {"ツ\u0301x", "ಠ\u0361ಠ", "a\u035Cツ", "( \u0361° \u035Cʖ \u0361°)"}) {
        const std::vector<FontSegment> segments = fonts_->Split(text, 20, false, false);
        for (const FontSegment& s : segments) {
            std::size_t pos = 0;
            const char32_t first = RichText::DecodeUtf8(s.text, pos);
            EXPECT_FALSE(TextLayout::IsCombiningMark(first)) << text << " segment starts with a mark";
        }
    }
    // The Lenny face is drawn whole by the main font.
    EXPECT_EQ(fonts_->Split("( ͡° ͜ʖ ͡°)", 20, false, false).size(), 1u);
}

TEST_F(FontSetTest, SplitOfMalformedUtf8GivesValidText) {
    const std::vector<FontSegment> segments = fonts_->Split("a\xFF\xC3", 20, false, false);
    std::string joined;
    for (const FontSegment& s : segments) joined += s.text;
    // The byte FF is never valid in UTF-8, and C3 opens a two-byte character whose second byte is
    // missing. Each becomes one replacement character, so here the joined text differs from the
    // input on purpose.
    EXPECT_EQ(joined, "a\uFFFD\uFFFD");
}

TEST_F(FontSetTest, BoldAndItalicAskForSyntheticStylesOnlyWhereNeeded) {
    const std::vector<FontSegment> segments = fonts_->Split("aツ", 20, true, true);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_FALSE(segments[0].font.syntheticBold);  // DejaVu Sans Bold
    EXPECT_TRUE(segments[1].font.syntheticBold);   // the fallback has no bold design
    EXPECT_TRUE(segments[0].font.italic && segments[1].font.italic);
    // The flags in a segment's key are only a request; this opens the font and checks that both
    // styles were really set on it.
    TTF_Font* font = fonts_->Font(segments[1].font);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(TTF_GetFontStyle(font), TTF_STYLE_BOLD | TTF_STYLE_ITALIC);
}

TEST_F(FontSetTest, FontCacheReusesAndTrims) {
    // Empties the cache first, since earlier tests on the shared set may have left fonts in it and
    // the counts below are exact.
    fonts_->TrimCache(0);
    const FontKey small{0, 12, false, false};
    const FontKey large{0, 40, false, false};
    TTF_Font* a = fonts_->Font(small);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(fonts_->Font(small), a);
    TTF_Font* b = fonts_->Font(large);
    ASSERT_NE(b, nullptr);
    EXPECT_GT(TTF_FontHeight(b), TTF_FontHeight(a));
    EXPECT_EQ(fonts_->CachedFonts(), 2u);
    fonts_->Font(small);  // now the most recently used
    // Keeps one font, the least recently used going first. The small font was asked for last, so
    // the large one is dropped, and the pointer b must not be used from here on.
    fonts_->TrimCache(1);
    EXPECT_EQ(fonts_->CachedFonts(), 1u);
    fonts_->Font(small);  // the survivor: answered from the cache
    EXPECT_EQ(fonts_->CachedFonts(), 1u);
    EXPECT_NE(fonts_->Font(large), nullptr);  // opened again
    EXPECT_EQ(fonts_->CachedFonts(), 2u);
    // A face number that matches no face gives null instead of reading past the list.
    EXPECT_EQ(fonts_->Font(FontKey{99, 12, false, false}), nullptr);
}

// Points fontconfig at a configuration of our own for one test, then restores the system's. The file is
// named after the process: the tests run in parallel processes, and one test's empty configuration must not
// be read, or removed, by another.
class FontconfigFile {
  public:
    // The directories go into the XML as they are, so an empty string gives a configuration
    // without any font folder. The file is written before the variable is set, and an object of
    // this class must exist before the FontSet that is to read it.
    explicit FontconfigFile(const std::string& dirs) {
        const std::string own = testing::TempDir() + "fontset-test-" + std::to_string(getpid());
        path_ = own + ".conf";
        cache_ = own + "-cache";
        std::ofstream(path_) << "<?xml version=\"1.0\"?>\n<fontconfig>" << dirs << "<cachedir>" << cache_
                             << "</cachedir></fontconfig>\n";
        // Copies the old value into a string, because the pointer from getenv may no longer be
        // valid once setenv has changed the variable.
        if (const char* old = std::getenv("FONTCONFIG_FILE")) old_ = old;
        setenv("FONTCONFIG_FILE", path_.c_str(), 1);
    }
    ~FontconfigFile() {
        if (old_) {
            setenv("FONTCONFIG_FILE", old_->c_str(), 1);
        } else {
            // A variable that was not set before is removed again, which is not the same as
            // leaving it empty.
            unsetenv("FONTCONFIG_FILE");
        }
        std::remove(path_.c_str());
        // With an error code the removal reports failure instead of throwing; an exception leaving
        // a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(cache_, ignored);
    }

  private:
    std::string path_;
    std::string cache_;
    std::optional<std::string> old_;
};

TEST(FontSetWithoutFonts, ReportsWhatWasLookedFor) {
    // Declared before the set, so the configuration is in place when the set is built and is
    // removed only after the set is destroyed.
    FontconfigFile noFonts("");
    FontSet fonts;
    EXPECT_FALSE(fonts.Ok());
    EXPECT_NE(fonts.Error().find("DejaVu Sans"), std::string::npos) << fonts.Error();
    EXPECT_NE(fonts.Error().find("fonts-dejavu-core"), std::string::npos) << fonts.Error();
    EXPECT_TRUE(fonts.Faces().empty());
    // A set that failed to load must still answer every query with an empty result, so callers get
    // no invalid face or font.
    EXPECT_TRUE(fonts.Split("abc", 20, false, false).empty());
    EXPECT_EQ(fonts.FaceFor(U'a', false), std::nullopt);
    EXPECT_EQ(fonts.Font(FontKey{0, 20, false, false}), nullptr);
}

TEST(FontSetWithoutFallbacks, UncoveredCharactersGoToTheMainFont) {
    FontconfigFile onlyDejaVu("<dir>/usr/share/fonts/truetype/dejavu</dir>");
    FontSet fonts;
    ASSERT_TRUE(fonts.Ok()) << fonts.Error();
    // The lookup admits that no face has the character, yet splitting still gives it to face 0.
    // The text therefore stays one segment and the character is not lost.
    EXPECT_EQ(fonts.FaceFor(U'ツ', false), std::nullopt);
    const std::vector<FontSegment> segments = fonts.Split("aツb", 20, false, false);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].font.face, 0);
    EXPECT_EQ(segments[0].text, "aツb");
}

TEST(FontSetMarks, CombiningMarkClasses) {
    for (char32_t mark : {U'\u0301', U'\u035C', U'\u0361', U'\u036F', U'\u20E3', U'\uFE0F', U'\u200D',
                          U'\u0CBF', U'\u0CCD', U'\u094D'}) {
        EXPECT_TRUE(TextLayout::IsCombiningMark(mark)) << std::hex << static_cast<uint32_t>(mark);
    }
    // Includes the Kannada and Devanagari letters U+0C95 and U+0915 beside the vowel sign and
    // viramas of those scripts above, so a check that took a whole script's range as marks would
    // fail.
    for (char32_t base : {U'a', U'°', U'ʖ', U'ツ', U'ಠ', U'\u0C95', U'\u0915', U' ', U'_'}) {
        EXPECT_FALSE(TextLayout::IsCombiningMark(base)) << std::hex << static_cast<uint32_t>(base);
    }
}

}  // namespace
}  // namespace app
