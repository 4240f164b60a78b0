/*
 * Measures and draws labels on a software renderer and checks line breaking, fitting, markup,
 * placement and the two caches, in memory and on disk. The fonts are loaded once for the suite,
 * while each test gets its own target surface, renderer, text renderer and style, so changes to
 * the style or scale stay within one test. Measure answers with numbers alone, RenderSurface gives
 * pixels to inspect, and Render gives a texture that the text renderer keeps for the next equal
 * request. Expectations are mostly relations between two measurements rather than exact pixel
 * sizes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/TextRenderer.h"

namespace app {
namespace {

// Long enough to need several lines in a box 200 wide, yet one line in a box 2000 wide; the
// wrapping, fitting and truncating tests rely on both.
constexpr const char* kParagraph =
    "Attention is the new currency: every press of the phone earns a little more of it, and the shop "
    "turns it into gains that grow while you sleep.";

// A software renderer drawing into a plain surface: no window, so it runs on the dummy video driver.
class TextRendererTest : public testing::Test {
  protected:
    // Runs once before the first test of the suite. Whether the fonts loaded is checked in SetUp,
    // where a failure stops the test that needs them.
    static void SetUpTestSuite() { fonts_ = new FontSet(); }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(fonts_->Ok()) << fonts_->Error();
        // The format matters to Shown, which reads the surface as 32-bit words, one row straight
        // after another: 256 pixels of 4 bytes fill a row of 1024 bytes without padding.
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        // The 8 is the number of textures kept in memory, which CacheKeepsOnlyTheMostRecentLabels
        // counts on.
        text_ = std::make_unique<TextRenderer>(renderer_, *fonts_, 8);
        style_.fontSize = 20;
    }

    void TearDown() override {
        // The order matters: the cached textures belong to the renderer, and the renderer draws
        // into the surface, so each goes before what it depends on. The null checks are needed
        // because TearDown also runs after an assertion in SetUp has failed.
        text_.reset();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (target_ != nullptr) SDL_FreeSurface(target_);
    }

    static FontSet* fonts_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextRenderer> text_;
    TextStyle style_;
};

FontSet* TextRendererTest::fonts_ = nullptr;

TEST_F(TextRendererTest, NarrowBoxWrapsIntoMoreLinesThatFit) {
    const TextMetrics wide = text_->Measure(kParagraph, 2000, 1000, style_);
    const TextMetrics narrow = text_->Measure(kParagraph, 200, 1000, style_);
    EXPECT_EQ(wide.lines, 1);
    EXPECT_GT(narrow.lines, 4);
    EXPECT_LE(narrow.width, 200);
    EXPECT_TRUE(narrow.fits);
    // More than four lines must also be more than four times as high as the single line, so the
    // height follows the line count.
    EXPECT_GT(narrow.height, wide.height * 4);
}

TEST_F(TextRendererTest, LinesFollowBreaksAndWrapCanBeOff) {
    // An empty line between two breaks counts, and a break at the end opens one more line, so
    // "a\n" has two. An empty text has none, not one empty line.
    EXPECT_EQ(text_->Measure("a\n\nb", 500, 500, style_).lines, 3);
    EXPECT_EQ(text_->Measure("a\n", 500, 500, style_).lines, 2);
    EXPECT_EQ(text_->Measure("", 500, 500, style_).lines, 0);
    style_.wrap = false;
    const TextMetrics unwrapped = text_->Measure(kParagraph, 200, 1000, style_);
    // With wrapping off the width is reported as it is, beyond the 200 of the box, and fits tells
    // the caller about the overflow.
    EXPECT_EQ(unwrapped.lines, 1);
    EXPECT_GT(unwrapped.width, 200);
    EXPECT_FALSE(unwrapped.fits);
}

TEST_F(TextRendererTest, WordLongerThanTheBoxIsCutInsideTheBox) {
    // A single word has no space to break at, so it is split between letters. Width and height
    // then stay inside the box, and fits is the one sign that a word was broken.
    const TextMetrics m = text_->Measure("Konstantynopolitańczykowianeczka", 120, 1000, style_);
    EXPECT_GT(m.lines, 1);
    EXPECT_LE(m.width, 120);
    EXPECT_FALSE(m.fits);  // a cut word does not count as fitting
}

// The marks of the Lenny face sit on spaces; such a space is part of the face, not a place to wrap.
TEST_F(TextRendererTest, SpaceCarryingAMarkIsNoBreak) {
    style_.wrap = false;
    // The box is derived from the measured width, 60 percent of it, so the face has to break
    // somewhere whatever the font's letter widths are.
    const int plainWidth = text_->Measure("( ° ʖ °)", 1000, 100, style_).width;
    style_.wrap = true;
    const float box = static_cast<float>(plainWidth) * 0.6f;
    const TextMetrics plain = text_->Measure("( ° ʖ °)", box, 500, style_);
    // Here each of the three spaces carries a combining mark, which leaves no place to wrap, and
    // the face is cut like an overlong word.
    const TextMetrics lenny = text_->Measure("( ͡° ͜ʖ ͡°)", box, 500, style_);
    EXPECT_TRUE(plain.fits);  // wrapped at a space
    EXPECT_GT(plain.lines, 1);
    EXPECT_FALSE(lenny.fits);  // one unbreakable word, cut
}

TEST_F(TextRendererTest, BestFitShrinksToTheLargestSizeThatFits) {
    style_.fontSize = 40;
    style_.minSize = 6;
    // Without best fit the size stays at 40 even though the text overflows; this also proves that
    // the box is too small for the next step to pass by chance.
    const TextMetrics unfitted = text_->Measure(kParagraph, 220, 120, style_);
    EXPECT_EQ(unfitted.fontSize, 40);
    EXPECT_FALSE(unfitted.fits);

    style_.bestFit = true;
    const TextMetrics fitted = text_->Measure(kParagraph, 220, 120, style_);
    EXPECT_LT(fitted.fontSize, 40);
    EXPECT_GE(fitted.fontSize, 6);
    EXPECT_TRUE(fitted.fits);
    EXPECT_LE(fitted.height, 120);
    EXPECT_LE(fitted.width, 220);

    // The largest fitting size is proved from above: the same text one size larger, with best fit
    // off so that it cannot shrink again, must overflow the same box.
    TextStyle oneLarger = style_;
    oneLarger.bestFit = false;
    oneLarger.fontSize = fitted.fontSize + 1;
    EXPECT_FALSE(text_->Measure(kParagraph, 220, 120, oneLarger).fits);

    // Text that fits keeps its size.
    EXPECT_EQ(text_->Measure("short", 220, 120, style_).fontSize, 40);
}

TEST_F(TextRendererTest, BestFitStopsAtTheMinimumSize) {
    style_.bestFit = true;
    style_.minSize = 12;
    // A box of 60 x 20 cannot hold the paragraph even at 12. The search then settles on the
    // minimum and reports the overflow, and the lines beyond the box still count because truncate
    // is off.
    const TextMetrics m = text_->Measure(kParagraph, 60, 20, style_);
    EXPECT_EQ(m.fontSize, 12);
    EXPECT_FALSE(m.fits);
    EXPECT_GT(m.lines, 1);
}

TEST_F(TextRendererTest, SizeTagsScaleWithBestFit) {
    style_.wrap = false;
    // A tag of 25 is drawn at 45 canvas units (RichText::RunSize).
    const int tagged = text_->Measure("<size=25>Big</size>", 2000, 2000, style_).height;
    const int plainBig = text_->Measure("Big", 2000, 2000, TextStyle{.fontSize = 45}).height;
    EXPECT_EQ(tagged, plainBig);
    style_.bestFit = true;
    // The box is half as high as the tagged text, so it fits only if the tagged run shrinks
    // together with the label. The size reported is the label's, to be compared with its 20, not
    // the tag's.
    const TextMetrics shrunk =
        text_->Measure("<size=25>Big</size>", 2000, static_cast<float>(tagged) / 2, style_);
    EXPECT_TRUE(shrunk.fits);
    EXPECT_LT(shrunk.fontSize, style_.fontSize);
}

TEST_F(TextRendererTest, ATinySizeTagStaysReadableAtThreeFifthsOfTheLabel) {
    style_.wrap = false;
    // Three fifths of 40 is 24, the size of the plain text that serves as the floor below. A tag
    // of 10 is raised to it, while a tag of 20 comes out larger than 24, since a tag's number is
    // not the size drawn.
    style_.fontSize = 40;
    const int tiny = text_->Measure("<size='10'>/s</size>", 2000, 2000, style_).height;
    const int floor = text_->Measure("/s", 2000, 2000, TextStyle{.fontSize = 24}).height;
    const int small = text_->Measure("<size='20'>/s</size>", 2000, 2000, style_).height;
    EXPECT_EQ(tiny, floor);
    EXPECT_GT(small, floor) << "sizes above the floor are kept";
}

TEST_F(TextRendererTest, TruncateDrawsOnlyWholeLinesThatFit) {
    style_.truncate = true;
    const TextMetrics all = text_->Measure(kParagraph, 200, 1000, style_);
    // The metrics describe what is drawn, not the whole text: lines that do not fit into a height
    // of 70 are missing from both the line count and the height.
    const TextMetrics cut = text_->Measure(kParagraph, 200, 70, style_);
    EXPECT_LT(cut.lines, all.lines);
    EXPECT_GT(cut.lines, 0);
    EXPECT_LE(cut.height, 70);
}

TEST_F(TextRendererTest, RenderGivesATextureOfTheInkedArea) {
    const RenderedText t =
        text_->Render("<color='lime'><b>+</b></color> <color='orange'>5K</color>", 200, 50, style_);
    ASSERT_NE(t.texture, nullptr);
    int w = 0;
    int h = 0;
    // The texture has exactly the reported size, so copying it to a rectangle of that size draws
    // it unscaled. Its x and y are offsets inside the box, because the picture covers the ink and
    // not the whole 200 x 50.
    ASSERT_EQ(SDL_QueryTexture(t.texture, nullptr, nullptr, &w, &h), 0);
    EXPECT_EQ(w, t.width);
    EXPECT_EQ(h, t.height);
    EXPECT_GT(w, 10);
    EXPECT_LE(w, 200);
    EXPECT_GE(h, 15);
    const SDL_Rect where{t.x, t.y, t.width, t.height};
    EXPECT_EQ(SDL_RenderCopy(renderer_, t.texture, nullptr, &where), 0);
}

TEST_F(TextRendererTest, NothingToDrawGivesNoTexture) {
    // Empty text, blanks and a break, tags around nothing and a size of zero all give a null
    // texture, so a caller has to check for one before drawing.
    EXPECT_EQ(text_->Render("", 200, 50, style_).texture, nullptr);
    EXPECT_EQ(text_->Render("   \n ", 200, 50, style_).texture, nullptr);
    EXPECT_EQ(text_->Render("<b></b>", 200, 50, style_).texture, nullptr);
    EXPECT_EQ(text_->Render("x", 200, 50, TextStyle{.fontSize = 0}).texture, nullptr);
}

TEST_F(TextRendererTest, MalformedMarkupStillRenders) {
    // An unknown colour, a huge size, closing tags without opening ones, stray brackets and bytes
    // that are not valid UTF-8: each must still leave something visible instead of dropping the
    // label.
    for (const char* markup :
         {"<color='name'>x</color>", "<size=99999>big", "</b></color>tail", "<<<>>>", "a\xFF\xFE"}) {
        EXPECT_NE(text_->Render(markup, 200, 50, style_).texture, nullptr) << markup;
    }
}

TEST_F(TextRendererTest, EmoticonFacesRenderAtEveryStyle) {
    for (bool bold : {false, true}) {
        style_.bold = bold;
        const RenderedText t = text_->Render("( ͡° ͜ʖ ͡°) ツ ಠ_ಠ zażółć", 400, 50, style_);
        EXPECT_NE(t.texture, nullptr);
        // The spaces give room to wrap, so a single line shows that these mixed scripts stay
        // within 400 in both weights.
        EXPECT_EQ(t.metrics.lines, 1);
    }
}

// White letters with a dark ring: the picture grows by the ring on every side, moves out by it, and
// holds opaque pixels of the ring's colour beside the still white letters.
TEST_F(TextRendererTest, OutlineRingsTheLettersInItsColour) {
    style_.wrap = false;
    style_.color = {255, 255, 255, 255};
    int plainX = 0, plainY = 0, ringedX = 0, ringedY = 0;
    SurfacePtr plain = text_->RenderSurface("+12", 400, 50, style_, &plainX, &plainY);
    style_.outline = 3;
    style_.outlineColor = {20, 30, 40, 255};
    SurfacePtr ringed = text_->RenderSurface("+12", 400, 50, style_, &ringedX, &ringedY);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(ringed, nullptr);
    EXPECT_EQ(ringed->w, plain->w + 6);
    EXPECT_EQ(ringed->h, plain->h + 6);
    EXPECT_EQ(ringedX, plainX - 3);
    EXPECT_EQ(ringedY, plainY - 3);
    int white = 0, ring = 0;
    for (int py = 0; py < ringed->h; ++py) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(ringed->pixels) +
                                                            py * ringed->pitch);
        for (int px = 0; px < ringed->w; ++px) {
            const uint32_t p = row[px];
            // Soft edge pixels mix with transparency, so the exact colour comparisons below look
            // at nearly opaque pixels alone.
            if ((p >> 24) < 250) continue;
            white += (p & 0xFFFFFF) == 0xFFFFFF;
            // 0x141E28 is the outline colour 20, 30, 40 written in hexadecimal.
            ring += (p & 0xFFFFFF) == 0x141E28;
        }
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(ring, white / 2);
    // The ring changes the pixels, so it is part of what the cache tells apart.
    style_.outline = 0;
    const RenderedText a = text_->Render("+12", 400, 50, style_);
    style_.outline = 3;
    const RenderedText b = text_->Render("+12", 400, 50, style_);
    // If the outline were left out of the cache's key, the second request would return the first
    // texture and both widths would be equal.
    EXPECT_NE(a.width, b.width);
}

TEST_F(TextRendererTest, ColourTagsColourTheirPixels) {
    style_.wrap = false;
    int x = 0;
    int y = 0;
    SurfacePtr s =
        text_->RenderSurface("<color=red>MMMM</color><color=#0000FF>MMMM</color>", 400, 50, style_, &x, &y);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
    int red = 0;
    int blue = 0;
    int wrongSide = 0;
    for (int py = 0; py < s->h; ++py) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + py * s->pitch);
        for (int px = 0; px < s->w; ++px) {
            const uint32_t p = row[px];
            // Faint edge pixels are skipped, as their colour says little about the tag they came
            // from.
            if ((p >> 24) < 200) continue;
            const bool isRed = ((p >> 16) & 0xFF) > 200 && (p & 0xFF) < 50;
            const bool isBlue = (p & 0xFF) > 200 && ((p >> 16) & 0xFF) < 50;
            red += isRed;
            blue += isBlue;
            // Both runs are the same four letters, so they meet near the middle. Red past three
            // fifths of the width or blue before two fifths is misplaced; the fifth in between is
            // left as tolerance.
            if ((isRed && px > s->w * 3 / 5) || (isBlue && px < s->w * 2 / 5)) ++wrongSide;
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
    EXPECT_EQ(wrongSide, 0);
}

TEST_F(TextRendererTest, AlignmentPlacesTextInTheBox) {
    // The alignment is written into the shared style and stays there, so the last label of this
    // test is still placed at the right and the bottom.
    const auto place = [&](HorizontalAlign h, VerticalAlign v) {
        style_.horizontal = h;
        style_.vertical = v;
        return text_->Render("Cash", 300, 200, style_);
    };
    const RenderedText topLeft = place(HorizontalAlign::Left, VerticalAlign::Top);
    const RenderedText centre = place(HorizontalAlign::Center, VerticalAlign::Middle);
    const RenderedText bottomRight = place(HorizontalAlign::Right, VerticalAlign::Bottom);
    EXPECT_LT(topLeft.x, 5);
    EXPECT_LT(topLeft.y, 10);
    // The middle of the box is 300 / 2 = 150 across and 200 / 2 = 100 down. The vertical tolerance
    // is wider because the ink of "Cash" does not fill its line's height evenly.
    EXPECT_NEAR(centre.x + centre.width / 2, 150, 4);
    EXPECT_NEAR(centre.y + centre.height / 2, 100, 8);
    EXPECT_NEAR(bottomRight.x + bottomRight.width, 300, 4);
    EXPECT_GT(bottomRight.y + bottomRight.height, 185);
    EXPECT_LE(bottomRight.y + bottomRight.height, 200);
    // Many of the game's lines end in a space; it takes no room at the right edge.
    const RenderedText trailing =
        text_->Render("<color='green'>3</color> /<color='red'>10</color> ", 300, 200, style_);
    // The right edge of the ink must lie within 4 of 300; a counted trailing space would push it
    // to the left.
    EXPECT_NEAR(trailing.x + trailing.width, 300, 4);
}

TEST_F(TextRendererTest, CacheReusesTexturesAndDropsThemOnScaleChange) {
    const RenderedText first = text_->Render("Cash", 300, 50, style_);
    const RenderedText again = text_->Render("Cash", 300, 50, style_);
    // Equal pointers show that the second request was answered from memory, and the count shows
    // that it added nothing.
    EXPECT_EQ(first.texture, again.texture);
    EXPECT_EQ(text_->CachedTextures(), 1u);

    TextStyle other = style_;
    other.color = Rgba{255, 0, 0, 255};
    // The colour is part of what tells labels apart, so the same text in red gets a texture of its
    // own.
    EXPECT_NE(text_->Render("Cash", 300, 50, other).texture, first.texture);
    EXPECT_EQ(text_->CachedTextures(), 2u);

    // A new scale empties the cache, so textures handed out earlier must not be drawn from here
    // on; the lines below use just the sizes of the first label.
    text_->SetScale(2.0f);
    EXPECT_EQ(text_->CachedTextures(), 0u);
    const RenderedText sharp = text_->Render("Cash", 300, 50, style_);
    EXPECT_NEAR(sharp.width, first.width * 2, 4);
    EXPECT_NEAR(sharp.height, first.height * 2, 4);
    // Setting the scale it already has keeps the cache, so a caller may repeat the call without
    // having its labels rendered again.
    text_->SetScale(2.0f);
    EXPECT_EQ(text_->CachedTextures(), 1u);
}

TEST_F(TextRendererTest, CacheKeepsOnlyTheMostRecentLabels) {
    SDL_Texture* recent = nullptr;
    // Twenty different labels pass through a cache of 8, so the older ones have to make way.
    for (int i = 0; i < 20; ++i)
        recent = text_->Render("Label " + std::to_string(i), 300, 50, style_).texture;
    EXPECT_EQ(text_->CachedTextures(), 8u);
    ASSERT_NE(recent, nullptr);
    // The newest label is still held: asking for it again gives the same texture and leaves the
    // count at 8.
    EXPECT_EQ(text_->Render("Label 19", 300, 50, style_).texture, recent);
    EXPECT_EQ(text_->CachedTextures(), 8u);
}

// What a label's texture shows, drawn alone on a cleared target.
std::vector<uint32_t> Shown(SDL_Renderer* renderer, SDL_Surface* target, const RenderedText& text) {
    // Clearing to transparent black keeps an earlier label's pixels out of the comparison.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    const SDL_Rect where{0, 0, text.width, text.height};
    SDL_RenderCopy(renderer, text.texture, nullptr, &where);
    // SDL may queue drawing commands, so without the flush the surface could still hold old pixels
    // when it is read.
    SDL_RenderFlush(renderer);
    const auto* pixels = static_cast<const uint32_t*>(target->pixels);
    return std::vector<uint32_t>(pixels, pixels + target->w * target->h);
}

// The labels of a first frame kept on the disk come back at the next start exactly as rendered, without
// being rendered again; a damaged file is rendered anew and written again.
TEST_F(TextRendererTest, KeptFirstLabelsLookAsRendered) {
    // The process id keeps parallel runs apart, and clearing the folder makes sure that the first
    // pass finds no kept labels.
    const std::filesystem::path folder = testing::TempDir() + "text-labels-" + std::to_string(getpid());
    std::filesystem::remove_all(folder);
    TextStyle outlined = style_;
    outlined.outline = 2;
    outlined.bold = true;
    outlined.horizontal = HorizontalAlign::Center;
    struct Case {
        const char* markup;
        float w, h;
        TextStyle style;
    };
    // The last label is blank and has no texture, yet it is kept too: the file must hold as many
    // entries as this list.
    const std::vector<Case> labels = {{"Sklep <b>ż</b>ółć", 200, 40, style_},
                                      {"+$1.25K/s", 180, 30, outlined},
                                      {"( ͡° ͜ʖ ͡°)", 120, 30, style_},
                                      {" ", 50, 20, style_}};
    std::vector<RenderedText> fresh;
    std::vector<std::vector<uint32_t>> freshPixels;
    // This comes before the first Render; the folder is still empty, so these labels are really
    // rendered and serve as the reference for all later passes.
    text_->UseKeptLabels(folder);
    for (const Case& c : labels) {
        fresh.push_back(text_->Render(c.markup, c.w, c.h, c.style));
        freshPixels.push_back(fresh.back().texture ? Shown(renderer_, target_, fresh.back())
                                                   : std::vector<uint32_t>());
    }
    text_->KeepFirstLabels();
    const LabelCache cache(folder);
    // The file is read under the renderer's fingerprint, and a null result means that no usable
    // labels were found for it.
    std::optional<std::vector<LabelCache::Label>> kept = cache.Read(text_->LabelFingerprint());
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), labels.size());

    const auto renderKept = [&](const std::vector<LabelCache::Label>* expectKept) {
        // A new renderer starts with an empty memory cache, so its labels must come from the file
        // or be rendered anew. Either way they have to match the reference in place, size, metrics
        // and pixels.
        TextRenderer again(renderer_, *fonts_, 8);
        again.UseKeptLabels(folder);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const RenderedText text =
                again.Render(labels[i].markup, labels[i].w, labels[i].h, labels[i].style);
            EXPECT_EQ(text.x, fresh[i].x) << labels[i].markup;
            EXPECT_EQ(text.y, fresh[i].y) << labels[i].markup;
            EXPECT_EQ(text.width, fresh[i].width) << labels[i].markup;
            EXPECT_EQ(text.height, fresh[i].height) << labels[i].markup;
            EXPECT_EQ(text.metrics.fontSize, fresh[i].metrics.fontSize);
            EXPECT_EQ(text.metrics.lines, fresh[i].metrics.lines);
            EXPECT_EQ(text.metrics.width, fresh[i].metrics.width);
            EXPECT_EQ(text.metrics.fits, fresh[i].metrics.fits);
            ASSERT_EQ(text.texture != nullptr, fresh[i].texture != nullptr) << labels[i].markup;
            if (text.texture) {
                EXPECT_EQ(Shown(renderer_, target_, text), freshPixels[i]) << labels[i].markup;
            }
        }
        again.KeepFirstLabels();
        // Passing null skips this comparison of the file's content; the labels themselves are
        // checked in both cases.
        if (expectKept) {
            EXPECT_EQ(cache.Read(again.LabelFingerprint()), *expectKept);
        }
    };
    renderKept(&*kept);

    // The file is what is shown: a label kept with other pixels comes back with those.
    std::vector<LabelCache::Label> painted = *kept;
    // A pixel takes four bytes, and 00 00 ff ff read as a little-endian word is 0xffff0000, opaque
    // red. The explicit length of 4 is needed because the literal begins with a zero byte, which
    // would otherwise end it at once.
    for (std::size_t i = 0; i < painted[0].pixels.size(); i += 4)
        painted[0].pixels.replace(i, 4, "\x00\x00\xff\xff", 4);
    ASSERT_TRUE(cache.Write(text_->LabelFingerprint(), painted));
    {
        TextRenderer again(renderer_, *fonts_, 8);
        again.UseKeptLabels(folder);
        const RenderedText text = again.Render(labels[0].markup, labels[0].w, labels[0].h, labels[0].style);
        const std::vector<uint32_t> shown = Shown(renderer_, target_, text);
        // Rendering anew would give the label's own pixels, so red in the first one proves that
        // the picture came from the file.
        EXPECT_EQ(shown[0], 0xffff0000u);  // opaque red
    }

    // Damaged: the labels are rendered as they should be, and the file is written again.
    ASSERT_TRUE(cache.Write(text_->LabelFingerprint(), *kept));
    {
        // Opening for both reading and writing keeps the existing content; opening for output
        // alone would empty the file.
        std::fstream file(cache.File(), std::ios::in | std::ios::out | std::ios::binary);
        // One byte is overwritten in place and the length stays the same, so the damage has to be
        // noticed from the content.
        file.seekp(200);
        file.put('\x5a');
    }
    // Damage rejects the file as a whole; no partial list of labels comes back.
    ASSERT_FALSE(cache.Read(text_->LabelFingerprint()));
    renderKept(&*kept);
    renderKept(nullptr);  // and read back from the rewritten file
    std::filesystem::remove_all(folder);
}

TEST_F(TextRendererTest, ScaleMultipliesMeasuredSizes) {
    const TextMetrics one = text_->Measure("Attention", 1000, 100, style_);
    text_->SetScale(1.5f);
    const TextMetrics more = text_->Measure("Attention", 1000, 100, style_);
    // Widths are in scaled pixels, so they grow by half. The tolerance is there because glyph
    // widths are rounded at each size and do not scale exactly.
    EXPECT_NEAR(more.width, one.width * 1.5, 3);
    EXPECT_EQ(more.fontSize, one.fontSize);  // sizes stay in logical units
    // A negative scale is raised to the lower limit of 0.1 instead of being refused or kept.
    text_->SetScale(-3.0f);
    EXPECT_FLOAT_EQ(text_->Scale(), 0.1f);
}

}  // namespace
}  // namespace app
