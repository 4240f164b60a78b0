#include "scene/GameScene.h"

#include <cstdlib>
#include <numeric>
#include <typeinfo>

#include "character/CharacterCreate.h"
#include "economy/IdleGain.h"
#include "economy/PrestigeSystem.h"
#include "economy/ShiftEndWatch.h"
#include "economy/ShopItem.h"
#include "economy/ShopManagear.h"
#include "economy/StudyItem.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Driver.h"
#include "platform/Engine.h"
#include "platform/ProgramFolder.h"
#include "platform/ScreenEdge.h"
#include "progression/RankRules.h"
#include "progression/Unlocks.h"
#include "scene/AchievementsScreen.h"
#include "scene/AdsSetup.h"
#include "scene/CharacterScreen.h"
#include "scene/ClickSetup.h"
#include "scene/ContentReader.h"
#include "scene/DailyRewardScreen.h"
#include "scene/DecisionScreen.h"
#include "scene/FacesScreen.h"
#include "scene/GameContent.h"
#include "scene/ImportConfirmScreen.h"
#include "scene/MainScreen.h"
#include "scene/OfflineGainScreen.h"
#include "scene/PrestigeScreen.h"
#include "scene/ProgressionScreen.h"
#include "scene/QuestScreen.h"
#include "scene/QuizScreen.h"
#include "scene/RatingScreen.h"
#include "scene/RiskyScreen.h"
#include "scene/SceneContext.h"
#include "scene/SettingsScreen.h"
#include "scene/ShopScreen.h"
#include "scene/StatisticsScreen.h"
#include "scene/StudyScreen.h"
#include "scene/TreasuresSetup.h"
#include "scene/UiFactory.h"
#include "scene/VisitorsSetup.h"
#include "scene/WorkScreen.h"
#include "services/AnalitycsManagear.h"
#include "shell/GameManagear.h"
#include "shell/PanelQueue.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

// The order in which the singletons wake and start: the state owner first, then the shell, then the
// parts whose start steps read what the earlier ones set up.
void DeclareExecutionOrder(Scene& scene) {
    scene.SetExecutionOrder<PlayerStats>(-1000);
    scene.SetExecutionOrder<GameManagear>(-900);
    scene.SetExecutionOrder<ShopManagear>(-800);
    scene.SetExecutionOrder<Unlocks>(-700);
    scene.SetExecutionOrder<IdleGain>(-600);
    scene.SetExecutionOrder<AnalitycsManagear>(-500);
    // After the jobs: a shift that a repeat continues in the same frame is not called over.
    scene.SetExecutionOrder<ShiftEndWatch>(100);
}

// What the built scene lets the record hold: a loaded or pasted record is brought inside it.
// Compares exact types, not with dynamic_cast: a scene has about two thousand components and none of
// these four has a subclass.
void GatherBounds(const GameObject& object, RecordBounds& bounds) {
    const auto inTable = [](int32_t index) { return index >= 0 && index < 25; };
    for (const auto& owned : object.components()) {
        const Component* component = owned.get();
        const std::type_info& type = typeid(*component);
        if (type == typeid(ShopItem)) {
            auto& item = static_cast<const ShopItem&>(*component);
            if (inTable(item.itemIndex)) bounds.shopMaxLevel[item.itemIndex] = std::max(0, item.maxLevel);
        } else if (type == typeid(StudyItem)) {
            // A study item at level maxLevel can still be bought once more.
            auto& course = static_cast<const StudyItem&>(*component);
            if (inTable(course.itemIndex))
                bounds.studyMaxLevel[course.itemIndex] = std::max(0, course.maxLevel + 1);
        } else if (type == typeid(PrestigeSystem)) {
            auto& prestige = static_cast<const PrestigeSystem&>(*component);
            bounds.maxDeletedAccounts = std::max(0, prestige.maxDeletedAccounts);
            bounds.maxUpgradeLevels = std::max(
                0, std::accumulate(prestige.givedMaxLevels.begin(), prestige.givedMaxLevels.end(), 0));
        } else if (type == typeid(CharacterCreate)) {
            auto& creation = static_cast<const CharacterCreate&>(*component);
            bounds.characterCount = static_cast<int32_t>(creation.characterButtons.size());
        }
    }
    for (const auto& child : object.children()) GatherBounds(*child, bounds);
}

RecordBounds BoundsOf(const Scene& scene) {
    RecordBounds bounds;
    bounds.shopMaxLevel.fill(0);
    bounds.studyMaxLevel.fill(0);
    // One walk over the scene, in tree order (where two objects disagree, the later one counts).
    for (const auto& root : scene.roots()) GatherBounds(*root, bounds);
    bounds.highestRank = RankRules::kHighestRank;
    bounds.maxIdleDays = 1 + RankRules::AddedIdleDays();
    return bounds;
}

// A help button on every panel that has a help text, and the HUD's icons explain themselves.
void AddHelpButtons(SceneContext& context) {
    const std::pair<const char*, const char*> panels[] = {
        {"ShopPanel", "UI_HelpTextShop"},
        {"StudyPanel", "UI_HelpTextStudy"},
        {"WorkPanel", "UI_HelpTextWork"},
        {"PrestigePanel", "UI_HelpTextPrestige"},
        {"RisikActionsPanel", "UI_HelpTextRisky"},
        {"QuizPanel", "UI_HelpTextQuiz"},
        {"QuestPanel", "UI_HelpTextQuests"},
        {"PrizePanel", "UI_HelpTextDailyReward"},
        {"StatisticsPanel", "UI_HelpTextStatistics"},
        {"FacesPanel", "UI_HelpTextFaces"},
        {"IdleGainPanel", "UI_HelpTextOffline"},
        {"TextSavePanel", "UI_HelpTextTextSave"},
        {"TextLoadPanel", "UI_HelpTextTextSave"},
        {"SettingsPanel", "UI_HelpTextSettings"},
    };
    for (auto [name, key] : panels) {
        if (GameObject* panel = context.Find(name)) UiFactory::HelpButton(*panel, key);
    }
    GameObject& hud = context.Get("HudBar");
    UiFactory::MakeHelp(*hud.Find("AttentionIcon"), "UI_HelpTextAttention");
    UiFactory::MakeHelp(*hud.Find("CashIcon"), "UI_HelpTextCash");
    if (GameObject* moon = context.Find("NightIcon")) UiFactory::MakeHelp(*moon, "UI_HelpTextNight");
    if (GameObject* badge = context.Find("RankBadge")) {
        // At the badge's upper right, clear of the HUD's plate.
        GameObject& help =
            UiFactory::IconButton(*badge->parent(), "RankHelp", {10, 97}, {56, 56}, "iconHelp").gameObject();
        UiFactory::MakeHelp(help, "UI_HelpTextRanks");
    }
}

// On a screen of another shape than 16:9, or one that shows only the middle of the canvas (a phone),
// the HUD, the side columns and the feature bar keep to the edges (inside a notched phone's safe
// area), and the background stretches to leave no bars. The left column (rank, player card, night
// list, the moon, the shift) hangs from the top-left corner, the events' column from the top right,
// the feature bar stands at the bottom left; they are laid out to fit side by side on the smallest
// view, 1334x750.
void KeepToScreenEdges(Scene& scene) {
    const std::pair<const char*, Vec2> pinned[] = {
        {"HudBar", {0, 1}},       {"SaveButton", {1, 1}},      {"SettingsButton", {1, 1}},
        {"EventColumn", {1, 1}},  {"RankDisplay", {-1, 1}},    {"PlayerCard", {-1, 1}},
        {"NightIcon", {-1, 1}},   {"NightList", {-1, 1}},      {"ShiftIndicator", {-1, 1}},
        {"FeatureBar", {-1, -1}},
    };
    for (const auto& [name, edge] : pinned) {
        if (GameObject* object = scene.Find(name)) object->AddComponent<ScreenEdge>().edge = edge;
    }
    if (GameObject* background = scene.Find("Background"))
        background->AddComponent<ScreenEdge>().fillScreen = true;
    // Every panel stays whole under the HUD, drawn smaller where the screen shows less than it needs.
    if (GameObject* canvas = scene.mainCanvas) {
        for (const auto& child : canvas->children()) {
            if (child->tag != "panel") continue;
            auto& whole = child->AddComponent<ScreenEdge>();
            whole.keepWhole = true;
            whole.topLimit = UiFactory::kPanelTopLimit;
        }
    }
}

}  // namespace

std::filesystem::path GameScene::DefaultContentFolder() {
    if (const char* dir = std::getenv("ATTENTION_SPAN_CONTENT"); dir && *dir) return dir;
    return FindContentFolder(platform::ProgramFolder());
}

std::filesystem::path GameScene::FindContentFolder(const std::filesystem::path& programFolder) {
    const std::filesystem::path source = AS_CONTENT_DIR;
    if (programFolder.empty()) return source;
    std::error_code ec;
    std::filesystem::path installed = (programFolder / AS_INSTALLED_CONTENT).lexically_normal();
    if (std::filesystem::is_regular_file(installed / "scene.json", ec) || source.empty()) return installed;
    std::error_code buildEc, programEc;
    const std::filesystem::path build = std::filesystem::weakly_canonical(AS_BUILD_DIR, buildEc);
    const std::filesystem::path program = std::filesystem::weakly_canonical(programFolder, programEc);
    const std::filesystem::path inBuild = program.lexically_relative(build);
    bool inBuildTree = !buildEc && !programEc && !inBuild.empty() && *inBuild.begin() != "..";
    return inBuildTree ? source : installed;
}

std::vector<std::string> GameScene::CheckContent(const std::filesystem::path& contentFolder) {
    // Folders of its own, so that checks running side by side (CTest runs several) never share one.
    const EngineFolders folders = Driver::TemporaryFolders();
    std::vector<std::string> problems;
    {
        Engine engine(folders);
        problems = Build(engine, contentFolder);
    }
    std::error_code ec;
    std::filesystem::remove_all(folders.data.parent_path(), ec);
    return problems;
}

std::vector<std::string> GameScene::Build(Engine& engine, const std::filesystem::path& contentFolder) {
    GameContent content(contentFolder, false);  // waited for at once: read here
    return Build(engine, content);
}

std::vector<std::string> GameScene::Build(Engine& engine, GameContent& read) {
    if (!read.Problems().empty()) return read.Problems();
    read.GiveTablesTo(engine.localization());
    ContentReader& content = read.reader();

    Scene& scene = engine.scene();
    DeclareExecutionOrder(scene);

    GameObject& game = scene.CreateObject("Game");
    game.AddComponent<PlayerStats>();
    auto& manager = game.AddComponent<GameManagear>();
    manager.music = &engine.musicMixer();
    game.AddComponent<ShopManagear>();
    game.AddComponent<Unlocks>();
    game.AddComponent<IdleGain>();
    game.AddComponent<AnalitycsManagear>();
    game.AddComponent<PanelQueue>();

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    scene.mainCamera = &cameraObject.AddComponent<Camera>();
    GameObject& world = scene.CreateObject("World");
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    scene.mainCanvas = &canvas;
    manager.main = &canvas;

    GameObject& featureBar = canvas.AddChild("FeatureBar");
    // From the left edge to short of the events' column on the smallest view.
    featureBar.transform.position = {-50, -440, 0};
    featureBar.transform.size = {1800, 170};

    SceneContext context{engine, content, game, world, canvas, featureBar, {}};
    MainScreen::Build(context);
    // Feature screens
    ProgressionScreen::Build(context);
    CharacterScreen::Build(context);
    ShopScreen::Build(context);
    ClickSetup::Build(context);
    StudyScreen::Build(context);
    WorkScreen::Build(context);
    AchievementsScreen::Build(context);  // before the settings panel that opens it
    SettingsScreen::Build(context);
    ImportConfirmScreen::Build(context);
    OfflineGainScreen::Build(context);
    StatisticsScreen::Build(context);
    PrestigeScreen::Build(context);
    RatingScreen::Build(context);
    // After ClickSetup and the progression screen: fills only the templates they left empty.
    VisitorsSetup::Build(context);
    // After the statistics panel that opens the collection and the panels that hide treasures.
    FacesScreen::Build(context);
    TreasuresSetup::Build(context);
    // After the progression screen, whose quest and quiz controls they connect.
    DecisionScreen::Build(context);
    QuizScreen::Build(context);
    QuestScreen::Build(context);
    RiskyScreen::Build(context);
    DailyRewardScreen::Build(context);
    AdsSetup::Build(context);

    AddHelpButtons(context);
    KeepToScreenEdges(scene);

    // The shared message panels are drawn over every feature screen.
    for (const char* name : {"CreateCharacterPanel", "IdleGainPanel", "GainInformationPanel", "ConfirmPanel",
                             "InformationPanel", "AdErrorPanel", "AdLoadingIcon", "ExitNotice"}) {
        context.Get(name).SetAsLastSibling();
    }
    if (auto* stats = game.GetComponent<PlayerStats>()) stats->bounds = BoundsOf(scene);
    return content.problems();
}

void GameScene::Autosave() {
    if (PlayerStats::Save) PlayerStats::Save->SavePlayerStats();
}
