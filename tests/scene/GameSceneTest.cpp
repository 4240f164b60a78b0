#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/Canvas.h"
#include "platform/Driver.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"
#include "scene/GameScene.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"

using namespace platform;

namespace {

// The real game scene, built from the real content, run headless, for a player past the introduction.
struct GameSceneFixture : ::testing::Test {
    std::vector<std::string> problems;
    Driver driver{[this](Engine& engine) {
        PlayerStatsInstance returning;
        returning.actualInformation = 3;
        returning.characterNick = "tester";
        returning.lastTime = FakeClock().UnixSeconds();  // just saved: nothing to pay for time away
        engine.storage().WriteAllText("Save.json", SaveCodec::ToJson(returning));
        problems = GameScene::Build(engine, GameScene::DefaultContentFolder());
    }};
    void SetUp() override {
        ASSERT_TRUE(problems.empty()) << problems.front();
        driver.Load();
        driver.RunFrames(2);
    }
    std::string TextOf(const std::string& name) {
        return driver.FindActive(name)->GetComponent<Text>()->text;
    }
};

}  // namespace

using GameSceneTest = GameSceneFixture;

TEST_F(GameSceneTest, MainScreenShowsTheHudAndSavesFromItsButton) {
    EXPECT_EQ(TextOf("AttentionText"), "0.00");
    EXPECT_EQ(TextOf("CashText"), "$0.00");
    ASSERT_TRUE(driver.Click("SaveButton"));
    EXPECT_TRUE(std::filesystem::exists(driver.engine().storage().PathOf("Save.json")));
    // Told in a notice that takes none of the next taps: no window opens.
    EXPECT_EQ(TextOf("NoticeText"), GameManagear::TranslateText("GameSaved"));
    EXPECT_FALSE(TextOf("NoticeText").empty());
    EXPECT_EQ(GameManagear::Instance->guiActivated, 0);
    EXPECT_EQ(driver.FindActive("GainInformationPanel"), nullptr);
    const int64_t clicks = PlayerStats::Instance->actualClicks;
    GameObject* phone = driver.FindActive("ClickObject");
    ASSERT_NE(phone, nullptr);
    const Vec3 at = phone->WorldPosition();
    EXPECT_EQ(driver.Tap({at.x * kCanvasPixelsPerUnit, at.y * kCanvasPixelsPerUnit}), phone);
    EXPECT_EQ(PlayerStats::Instance->actualClicks, clicks + 1);
}

TEST_F(GameSceneTest, TheCountersShowTheirGainsPerSecondAboveEveryPanel) {
    PlayerStats::Instance->actualAttenionIdleGain = 150;
    PlayerStats::Instance->actualCashIdleGain = 0.05;
    driver.RunFrames(1);
    EXPECT_EQ(TextOf("AttentionPerSecondText"), "+150.00/s");
    EXPECT_EQ(TextOf("CashPerSecondText"), "+$0.05/s");

    // The HUD's canvas is drawn over the main one, where the panels and their dim layers are.
    GameObject* hud = driver.FindActive("HudBar");
    ASSERT_NE(hud, nullptr);
    const Canvas* hudCanvas = hud->parent()->GetComponent<Canvas>();
    ASSERT_NE(hudCanvas, nullptr);
    EXPECT_GT(hudCanvas->sortingOrder,
              driver.engine().scene().mainCanvas->GetComponent<Canvas>()->sortingOrder);
    // No panel reaches under the HUD (it would hide the title) or off the screen.
    const Scene::Rect bar = Scene::CanvasRect(*hud);
    int panels = 0;
    driver.engine().scene().ForEachObject([&](GameObject& o) {
        if (o.tag != "panel") return;
        ++panels;
        const Scene::Rect r = Scene::CanvasRect(o);
        EXPECT_LE(r.y + r.h / 2, bar.y - bar.h / 2 + 0.01f) << o.name;
        EXPECT_GE(r.y - r.h / 2, -540.01f) << o.name;
    });
    EXPECT_GE(panels, 10);
}

TEST_F(GameSceneTest, AClickJokeAppearsBesideThePhoneAndTheNextTapsStillCount) {
    PlayerStats::Instance->actualClicks = 9;
    PlayerStats::Instance->actualClickJoke = 1;  // the joke of the tenth click is next
    ASSERT_TRUE(driver.Press("ClickObject"));
    driver.RunFrames(1);
    ASSERT_NE(driver.FindActive("ClickJokeBubble"), nullptr);
    EXPECT_EQ(TextOf("ClickJokeText"), GameManagear::TranslateText("ClickJoke1"));
    EXPECT_EQ(GameManagear::Instance->guiActivated, 0) << "no panel holds the phone back";
    // A tap on the phone where the bubble is drawn nearest reaches the phone.
    GameObject* phone = driver.FindActive("ClickObject");
    const Vec3 at = phone->WorldPosition();
    EXPECT_EQ(driver.Tap({at.x * kCanvasPixelsPerUnit, at.y * kCanvasPixelsPerUnit}), phone);
    EXPECT_EQ(PlayerStats::Instance->actualClicks, 11);
    driver.Advance(9);  // the bubble goes by itself
    EXPECT_EQ(driver.FindActive("ClickJokeBubble"), nullptr);
}

TEST_F(GameSceneTest, TappingThePanelsCloseButtonClosesIt) {
    Messages::ShowKey("GameLoaded", Messages::Panel::GainInformation);
    GameObject* close = driver.FindActive("GainInformationPanelClose");
    ASSERT_NE(close, nullptr);
    Scene::Rect r = Scene::CanvasRect(*close);
    // Held back for a moment after it opens, and while taps keep coming.
    driver.Tap({r.x, r.y});
    EXPECT_NE(driver.FindActive("GainInformationPanel"), nullptr);
    driver.AdvanceRealtime(0.3);
    driver.Tap({r.x, r.y});
    EXPECT_NE(driver.FindActive("GainInformationPanel"), nullptr);
    driver.AdvanceRealtime(0.5);
    r = Scene::CanvasRect(*close);  // grown to its place by now
    driver.Tap({r.x, r.y});
    EXPECT_EQ(driver.FindActive("GainInformationPanel"), nullptr);
}

TEST(GameSceneContent, CheckContentFindsNoProblemsInTheShippedContent) {
    auto problems = GameScene::CheckContent(GameScene::DefaultContentFolder());
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
}

TEST(GameSceneContent, BrokenContentIsNamedWithItsFile) {
    auto folder = std::filesystem::temp_directory_path() / "as-broken-content";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "locale");
    std::filesystem::copy(GameScene::DefaultContentFolder() / "locale" / "en.json",
                          folder / "locale" / "en.json");
    { std::ofstream(folder / "scene.json") << "{ not json"; }
    auto problems = GameScene::CheckContent(folder);
    ASSERT_GE(problems.size(), 2u);
    bool namesPl = false, namesScene = false;
    for (auto& p : problems) {
        namesPl |= p.find("pl.json") != std::string::npos;
        namesScene |= p.find("scene.json") != std::string::npos;
    }
    EXPECT_TRUE(namesPl);
    EXPECT_TRUE(namesScene);
    std::filesystem::remove_all(folder);
}

// Where a program finds its content: beside itself once installed (wherever the tree was put), the
// source tree's in the build folder, and otherwise the installed place so the error names it.
TEST(GameSceneContent, ContentIsFoundBesideTheProgramOrInTheBuildTree) {
    const auto base = Driver::TemporaryFolders().data.parent_path();
    const auto root = base / "relocated";
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "share" / "attention-span");
    { std::ofstream(root / "share" / "attention-span" / "scene.json") << "{}"; }
    const auto bare = base / "bare" / "bin";
    std::filesystem::create_directories(bare);
    const auto source = std::filesystem::path(AS_CONTENT_DIR);
    const auto buildFolder = platform::ProgramFolder();  // the tests run from the build folder
    ASSERT_FALSE(buildFolder.empty());

    struct Case {
        const char* name;
        std::filesystem::path program, expected;
    };
    std::vector<Case> cases = {
        {"installed tree", root / "bin", root / "share" / "attention-span"},
        {"installed tree, folder spelt with ..", root / "bin" / ".." / "bin",
         root / "share" / "attention-span"},
        {"program without content, outside the build", bare, bare.parent_path() / "share" / "attention-span"},
    };
    // A distribution's build knows no source tree: its binary looks beside itself only.
    if (!source.empty()) {
        cases.push_back({"program in the build folder", buildFolder, source});
        cases.push_back({"program folder unknown", {}, source});
    } else {
        cases.push_back({"program in the build folder", buildFolder,
                         buildFolder.parent_path() / "share" / "attention-span"});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(GameScene::FindContentFolder(c.program).lexically_normal(), c.expected.lexically_normal())
            << c.name;
    }
    std::filesystem::remove_all(base);
}

// Scripts and their readers rely on the object names docs/scripting.md lists: each must be in the scene
// (`Name0`..`Name7` stands for the whole range; names with a placeholder, `<Panel>Close`, are left out).
TEST_F(GameSceneTest, EveryObjectNameTheScriptingPageListsIsInTheScene) {
    std::ifstream page(std::filesystem::path(AS_DOCS_DIR) / "scripting.md");
    ASSERT_TRUE(page) << "cannot read docs/scripting.md";
    std::vector<std::string> names;
    bool inTable = false;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with("## ")) inTable = line == "## Object names";
        if (!inTable || !line.starts_with("| ") || line.starts_with("| Where")) continue;
        const std::string cells = line.substr(line.find('|', 1));  // the names, after the first column
        std::vector<std::string> quoted;
        for (size_t open = cells.find('`'); open != std::string::npos; open = cells.find('`', open)) {
            const size_t close = cells.find('`', open + 1);
            if (close == std::string::npos) break;
            quoted.push_back(cells.substr(open + 1, close - open - 1));
            open = close + 1;
        }
        for (size_t i = 0; i < quoted.size(); ++i) {
            const std::string& name = quoted[i];
            // Commands (`tap`, `click`) are written in small letters; names start with a capital.
            if (name.empty() || !std::isupper(static_cast<unsigned char>(name[0])) ||
                name.find('<') != std::string::npos)
                continue;
            const size_t range = i + 1 < quoted.size() ? cells.find("`" + name + "`..`") : std::string::npos;
            if (range == std::string::npos) {
                names.push_back(name);
                continue;
            }
            // `Name0`..`NameN`: every number from the first to the last.
            const std::string& last = quoted[++i];
            const size_t digits = name.find_first_of("0123456789");
            ASSERT_NE(digits, std::string::npos) << name;
            const std::string stem = name.substr(0, digits);
            for (int n = std::stoi(name.substr(digits)); n <= std::stoi(last.substr(digits)); ++n)
                names.push_back(stem + std::to_string(n));
        }
    }
    ASSERT_GT(names.size(), 100u) << "the object name table was not found";
    for (const std::string& name : names)
        EXPECT_NE(driver.engine().scene().Find(name), nullptr) << name << " is listed but not in the scene";
}
