#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "economy/IdleGain.h"
#include "economy/ShopManagear.h"
#include "platform/Canvas.h"
#include "platform/Driver.h"
#include "platform/Text.h"
#include "progression/Unlocks.h"
#include "shell/GameManagear.h"
#include "shell/GuiHandle.h"
#include "shell/ShortNotice.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"

// A game run by a test: temporary engine folders (removed afterwards), the driver running the game in
// them, and the save file the game reads at start and writes when it saves.
struct TestGame : ::testing::Test {
    platform::EngineFolders folders = platform::Driver::TemporaryFolders();
    std::unique_ptr<platform::Driver> driver;

    void TearDown() override {
        driver.reset();
        std::filesystem::remove_all(folders.data.parent_path());
    }

    // A save file present before the game starts.
    void WriteSaveText(const std::string& text) {
        std::filesystem::create_directories(folders.data);
        std::ofstream(folders.data / "Save.json", std::ios::binary) << text;
    }
    void WriteSaveRecord(const PlayerStatsInstance& record) { WriteSaveText(SaveCodec::ToJson(record)); }
    std::string ReadSaveText() const {
        std::ifstream in(folders.data / "Save.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Makes the driver, whose build puts the scene together at once, with the clock at unixNow. Nothing
    // runs yet.
    void MakeDriver(std::function<void(platform::Engine&)> build, int64_t unixNow) {
        driver = std::make_unique<platform::Driver>(std::move(build), folders);
        driver->SetClock(unixNow);
    }
    // Makes the driver and starts the scene: every Awake and Start, then the frames.
    void Launch(std::function<void(platform::Engine&)> build, int64_t unixNow, int frames = 1) {
        MakeDriver(std::move(build), unixNow);
        driver->Load();
        driver->RunFrames(frames);
    }
};

// The pieces most test scenes share: the singletons on the "Game" root, the main canvas, and the
// panels the singletons show.
namespace TestScene {

struct Singletons {
    platform::GameObject* root = nullptr;
    PlayerStats* stats = nullptr;
    GameManagear* manager = nullptr;
    ShopManagear* shop = nullptr;  // nullptr without the shop
    Unlocks* unlocks = nullptr;
};

struct SingletonsChoice {
    bool shop = true;                 // ShopManagear
    bool idleGain = false;            // IdleGain, right after ShopManagear
    bool shopAndUnlocksEarly = true;  // ShopManagear and Unlocks run right after the shell, before the rest
    bool music = true;                // GameManagear plays through the engine's music mixer
};

// The "Game" root with PlayerStats, GameManagear, the chosen extras and Unlocks, in that order. The state
// owner and the shell always run first, in the game's order.
inline Singletons AddSingletons(platform::Engine& engine, const SingletonsChoice& choice = {}) {
    platform::Scene& scene = engine.scene();
    scene.SetExecutionOrder<PlayerStats>(-1000);
    scene.SetExecutionOrder<GameManagear>(-900);
    if (choice.shopAndUnlocksEarly) {
        scene.SetExecutionOrder<ShopManagear>(-800);
        scene.SetExecutionOrder<Unlocks>(-700);
    }
    Singletons made;
    made.root = &scene.CreateObject("Game");
    made.stats = &made.root->AddComponent<PlayerStats>();
    made.manager = &made.root->AddComponent<GameManagear>();
    if (choice.music) made.manager->music = &engine.musicMixer();
    if (choice.shop) made.shop = &made.root->AddComponent<ShopManagear>();
    if (choice.idleGain) made.root->AddComponent<IdleGain>();
    made.unlocks = &made.root->AddComponent<Unlocks>();
    return made;
}

// The "Canvas" root, the scene's main canvas and, given the shell, the shell's.
inline platform::GameObject& AddCanvas(platform::Scene& scene, GameManagear* manager = nullptr) {
    platform::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    scene.mainCanvas = &canvas;
    if (manager) manager->main = &canvas;
    return canvas;
}

// A hidden panel; with guarded, counted by the panel guard (a GuiHandle).
inline platform::GameObject& HiddenPanel(platform::GameObject& parent, const std::string& name,
                                         bool guarded = true) {
    platform::GameObject& panel = parent.AddChild(name);
    if (guarded) panel.AddComponent<GuiHandle>();
    panel.SetActive(false);
    return panel;
}

// A panel and the text in it: std::tie(panel, text) = AddInformationPanel(...).
using TextPanel = std::pair<platform::GameObject*, platform::Text*>;

// The hidden "InformationPanel" with its "InformationText", where Unlocks shows its messages.
inline TextPanel AddInformationPanel(platform::GameObject& parent, Unlocks& unlocks, bool guarded = true) {
    platform::GameObject& panel = HiddenPanel(parent, "InformationPanel", guarded);
    platform::Text& text = panel.AddChild("InformationText").AddComponent<platform::Text>();
    unlocks.informationPanel = &panel;
    unlocks.information = &text;
    return {&panel, &text};
}

// The hidden, guarded "GainInformationPanel" with its text, where the shop explains a gain.
inline TextPanel AddGainPanel(platform::GameObject& parent, ShopManagear& shop,
                              const std::string& textName = "GainInformationText") {
    platform::GameObject& panel = HiddenPanel(parent, "GainInformationPanel");
    platform::Text& text = panel.AddChild(textName).AddComponent<platform::Text>();
    shop.gainInformationPanel = &panel;
    shop.gainInformationInPanel = &text;
    return {&panel, &text};
}

// The scene's short notice (a plate with its text) on the canvas; the text it shows.
inline platform::Text& AddShortNotice(platform::GameObject& canvas, platform::GameObject& root) {
    platform::GameObject& plate = canvas.AddChild("Notice");
    platform::Text& text = plate.AddChild("NoticeText").AddComponent<platform::Text>();
    auto& notice = root.AddComponent<ShortNotice>();
    notice.plate = &plate;
    notice.label = &text;
    return text;
}

}  // namespace TestScene
