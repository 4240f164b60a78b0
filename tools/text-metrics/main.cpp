// text-metrics CHARACTERS: what the desktop's fonts measure of each character in the file (UTF-8), in
// regular and bold, at 1000 pixels, with the faces' line metrics, as JSON on standard output. The
// layout's parity test compares the desktop's table with the one the browser's canvas gives
// (scripts/text-metrics writes both).
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "app/FontSet.h"
#include "app/TextRenderer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: text-metrics CHARACTERS_FILE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "text-metrics: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string characters = text.str();

    app::FontSet fonts;
    if (!fonts.Ok()) {
        std::cerr << "text-metrics: " << fonts.Error() << "\n";
        return 1;
    }
    app::FontMeasurer measurer(fonts);
    constexpr int kSize = 1000;
    nlohmann::ordered_json table;
    table["measurer"] = "SDL_ttf with the desktop's fonts";
    table["size"] = kSize;
    for (const bool bold : {false, true}) {
        nlohmann::ordered_json style;
        const app::FontKey main = measurer.Split("a", kSize, bold, false).front().font;
        const app::LineMetrics line = measurer.Metrics(main);
        style["ascent"] = line.ascent;
        style["descent"] = line.descent;
        style["lineSkip"] = line.lineSkip;
        nlohmann::ordered_json advances = nlohmann::ordered_json::object();
        std::set<char32_t> seen;
        for (std::size_t pos = 0; pos < characters.size();) {
            const std::size_t begin = pos;
            const char32_t cp = app::RichText::DecodeUtf8(characters, pos);
            if (cp < 0x20 || app::TextLayout::IsCombiningMark(cp) || !seen.insert(cp).second) continue;
            const std::string one = characters.substr(begin, pos - begin);
            // SDL_ttf measures the inked extent of what it is given: eleven of the character less one
            // is ten advances, whatever reaches out of them at the ends.
            std::string eleven;
            for (int i = 0; i < 11; ++i) eleven += one;
            const auto width = [&](const std::string& t) {
                double w = 0;
                for (const app::FontSegment& segment : measurer.Split(t, kSize, bold, false))
                    w += measurer.Width(segment.font, segment.text);
                return w;
            };
            advances[one] = (width(eleven) - width(one)) / 10;
        }
        style["advances"] = std::move(advances);
        table[bold ? "bold" : "regular"] = std::move(style);
    }
    std::cout << table.dump(1) << "\n";
    return 0;
}
