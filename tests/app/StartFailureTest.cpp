#include <gtest/gtest.h>

#include <string>

#include "app/StartFailure.h"

namespace app {
namespace {

// A failed start shows its box only where there is a display that a box can be drawn on; everywhere
// else (a terminal, a test, SDL told to draw nowhere) the line on stderr is all.
TEST(StartFailure, ShowsABoxOnlyWhereThereIsADisplay) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
        bool box;
    };
    const Case cases[] = {
        {":0", nullptr, nullptr, true},          {nullptr, "wayland-0", nullptr, true},
        {":12", "wayland-0", "x11", true},       {":0", nullptr, "wayland", true},
        {nullptr, nullptr, nullptr, false},      {"", "", nullptr, false},
        {":0", nullptr, "dummy", false},         {nullptr, "wayland-0", "offscreen", false},
        {":0", nullptr, "DUMMY", false},         {nullptr, nullptr, "x11", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartFailure::CanShowBox(c.display, c.wayland, c.driver), c.box)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
            << (c.driver ? c.driver : "-");
    }
}

// The box says in both languages what stopped the game: the second game's own sentence, or the reason
// (as the log gives it) for every other failure a player can meet.
TEST(StartFailure, TheBoxSaysWhyInBothLanguages) {
    EXPECT_EQ(StartFailure::BoxText("the data folder is locked by another game", true),
              "Attention Span is already running. Close the other game first.\n\n"
              "Attention Span już działa. Najpierw zamknij drugą grę.");
    for (const std::string reason :
         {"cannot lock the data folder /home/a/.local/share/attention-span: Read-only file system",
          "No usable font found: fontconfig offered neither \"DejaVu Sans\" nor any other scalable font",
          "the game's content has problems:\n  scene.json: ShopItem3.ShopItem.BuyCost is not a number",
          "cannot open the game window: no display"}) {
        const std::string text = StartFailure::BoxText(reason, false);
        EXPECT_EQ(text.find("Attention Span cannot start:"), 0u) << text;
        EXPECT_NE(text.find(reason.substr(1)), std::string::npos) << text;
        EXPECT_NE(text.find("Nie udało się uruchomić Attention Span"), std::string::npos) << text;
    }
    EXPECT_NE(StartFailure::BoxText("cannot open the game window", false).find("Cannot open the game window"),
              std::string::npos)
        << "the reason begins its sentence";
}

}  // namespace
}  // namespace app
