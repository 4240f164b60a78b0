/*
 * Lays out the labels of the saved scene twice, once with each of two recorded font tables, and
 * expects the same line breaks and the same final font size. A measurer answers the layout's
 * questions from a JSON table instead of real fonts, so the test needs no font library. The tables
 * are read before the scene starts, and the language is set and the labels refreshed before their
 * text is laid out. Characters without an advance gather in the measurers during layout and are
 * checked only at the end, since they would make the widths wrong.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/TextLayout.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "scene/SavedSceneFixture.h"
#include "shell/LocalizedText.h"

namespace app {
namespace {

// Measures with a table a front end's fonts gave (scripts/text-metrics): each character's advance and
// the faces' line metrics at one size, scaled to the size asked for. Characters missing from the table
// are noted.
class TableMeasurer : public TextMeasurer {
  public:
    // Parsing runs with exceptions off, so a file that is absent or malformed leaves size_ at 0
    // and Read() false instead of throwing. A table that does have a size must also hold both
    // styles with all their metrics.
    explicit TableMeasurer(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json table = nlohmann::json::parse(text.str(), nullptr, false);
        if (table.is_discarded() || !table.contains("size")) return;
        size_ = table["size"].get<double>();
        for (const char* style : {"regular", "bold"}) {
            const nlohmann::json& s = table[style];
            // Bold is face 1 and regular face 0, the same indexes Split puts in the FontKey, so
            // Width and Metrics find the right table by font.face.
            Face& face = faces_[std::string(style) == "bold" ? 1 : 0];
            face.ascent = s["ascent"].get<double>();
            face.descent = s["descent"].get<double>();
            face.lineSkip = s["lineSkip"].get<double>();
            for (const auto& [c, w] : s["advances"].items()) face.advances[c] = w.get<double>();
        }
    }
    bool Read() const { return size_ > 0; }
    const std::set<std::string>& missing() const { return missing_; }

    // Returns the whole text as one segment, as a table has no fallback faces. Bold picks its own
    // face, so the key's synthetic bold stays false; italic is passed on but changes no
    // measurement here.
    std::vector<FontSegment> Split(std::string_view text, int px, bool bold, bool italic) override {
        if (text.empty()) return {};
        return {FontSegment{std::string(text), FontKey{bold ? 1 : 0, px, false, italic}}};
    }
    // Adds up the advances, scaled from the table's size to the font's and not rounded: an advance
    // of 10 in a table of size 20 counts 15 at 30 pixels. Combining marks are skipped before the
    // lookup, so they add no width and are not reported as missing.
    double Width(const FontKey& font, std::string_view text) override {
        const Face& face = faces_[font.face];
        double w = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t begin = pos;
            if (TextLayout::IsCombiningMark(RichText::DecodeUtf8(text, pos))) continue;
            const std::string c(text.substr(begin, pos - begin));
            if (auto it = face.advances.find(c); it != face.advances.end()) {
                w += it->second * font.px / size_;
            } else {
                // A missing character counts as zero width and the sum goes on; the test fails
                // later through missing().
                missing_.insert(c);
            }
        }
        return w;
    }
    LineMetrics Metrics(const FontKey& font) override {
        const Face& face = faces_[font.face];
        // Each metric is rounded up to whole pixels by itself: 18.2 at table size 20 becomes 9.1
        // and then 10 for a 10 pixel font.
        const auto at = [&](double v) { return static_cast<int>(std::ceil(v * font.px / size_)); };
        return {at(face.ascent), at(face.descent), at(face.lineSkip)};
    }

  private:
    struct Face {
        double ascent = 0, descent = 0, lineSkip = 0;
        std::map<std::string, double> advances;
    };
    double size_ = 0;
    Face faces_[2];
    std::set<std::string> missing_;
};

std::vector<std::string> Lines(const LaidOutText& text) {
    std::vector<std::string> out;
    for (const TextLine& line : text.lines) out.push_back(line.text);
    return out;
}

// The brackets keep line boundaries visible: "a b" on one line gives [a b], on two lines [a][b],
// and an empty line still shows as [].
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "[" + l + "]";
    return out;
}

using TextLayoutParityTest = SavedSceneFixture;

// Every label of the scene, in both languages, at the reference canvas and in the default window, breaks
// into the same lines at the same size whether the desktop's fonts or the browser's measure it: the two
// front ends show the same lines.
TEST_F(TextLayoutParityTest, EveryLabelBreaksAlikeWithBothFrontEndsFonts) {
    TableMeasurer desktop(std::string(AS_TESTS_DIR) + "/frontend/text-metrics/desktop.json");
    TableMeasurer browser(std::string(AS_TESTS_DIR) + "/frontend/text-metrics/browser.json");
    ASSERT_TRUE(desktop.Read() && browser.Read()) << "no metrics tables (scripts/text-metrics writes them)";
    Start();
    int laidOut = 0, wrapped = 0;
    for (const std::string language : {"en", "pl"}) {
        ASSERT_TRUE(driver->engine().localization().SetLanguage(language));
        for (LocalizedText* localized : driver->scene().FindComponents<LocalizedText>()) localized->Refresh();
        for (const platform::Text* label : driver->scene().FindComponents<platform::Text>()) {
            if (label->text.empty()) continue;
            TextStyle style;
            style.fontSize = label->fontSize;
            style.bold = label->bold;
            style.bestFit = label->bestFit;
            // A label's smallest size may be above its font size; capping it keeps the range
            // valid, so 30 with a font size of 20 becomes 20.
            style.minSize = std::min(label->minSize, label->fontSize);
            const platform::Vec2 box = label->gameObject().transform.size;
            // The second scale is 2/3, the 1280 pixel wide window against the 1920 pixel wide
            // canvas.
            for (float scale : {1.0f, 1280.0f / 1920.0f}) {
                const LaidOutText a = TextLayout::Arrange(desktop, label->text, box.x, box.y, style, scale);
                const LaidOutText b = TextLayout::Arrange(browser, label->text, box.x, box.y, style, scale);
                EXPECT_EQ(Joined(Lines(a)), Joined(Lines(b)))
                    << language << " at scale " << scale << ": " << label->gameObject().name;
                EXPECT_EQ(a.metrics.fontSize, b.metrics.fontSize)
                    << language << " at scale " << scale << ": " << label->gameObject().name;
                ++laidOut;
                wrapped += a.lines.size() > 1;
            }
        }
    }
    // Guards against passing on an almost empty scene: a label with text in both languages counts
    // four times, twice per language.
    EXPECT_GT(laidOut, 400);
    EXPECT_GT(wrapped, 40) << "few labels take more than one line: the comparison shows little";
    EXPECT_TRUE(desktop.missing().empty()) << "characters the desktop's table lacks, e.g. "
                                           << *desktop.missing().begin() << " (run scripts/text-metrics)";
    EXPECT_TRUE(browser.missing().empty()) << "characters the browser's table lacks, e.g. "
                                           << *browser.missing().begin() << " (run scripts/text-metrics)";
}

}  // namespace
}  // namespace app
