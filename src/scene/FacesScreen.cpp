/*
 * Builds the scrolling collection of faces from content and connects it to the statistics panel.
 * For each numbered face object, Build adds a tile with its LennyFace component, fills that
 * component from content, and then gives the card its locked look, which depends on the picture
 * name just read. The list of used indices is shared by all faces, so that a repeated one is
 * noticed. The statistics panel must already be registered when this runs, or its control is left
 * without a panel to open.
 */
#include "scene/FacesScreen.h"

#include <vector>

#include "progression/LennyFace.h"
#include "progression/Statistics.h"
#include "scene/ContentChecks.h"
#include "scene/ListScreen.h"
#include "scene/UiFactory.h"

using namespace platform;

namespace {

// Reads one face. Only the conditions in use are listed in content; each brings its own thresholds.
void ReadFace(ContentReader& content, const std::string& name, LennyFace& face, std::vector<bool>& used) {
    ContentReader::Fields fields = content.Component(name, "LennyFace");
    // The six condition flags are optional and keep the component's own default when content
    // leaves them out. The index, picture name and text key are required.
    fields.ReadIndex("lennyIndex", face.lennyIndex, LennyFace::kFaceSlots)
        .Read("imageColor", face.imageColor)
        .Read("informationKey", face.informationKey)
        .Optional("cashIdleGainUnlock", face.cashIdleGainUnlock)
        .Optional("clickAttentionGainUnlock", face.clickAttentionGainUnlock)
        .Optional("idleAttentionGainUnlock", face.idleAttentionGainUnlock)
        .Optional("idleBoostUnlock", face.idleBoostUnlock)
        .Optional("workDoneUnlock", face.workDoneUnlock)
        .Optional("otherUnlock", face.otherUnlock);
    // A threshold is read only when its flag is on, so content may omit it for an unused
    // condition, while a condition in use without its threshold is a problem. workIndex uses
    // ReadIndex's default limit, 0 to 24.
    if (face.cashIdleGainUnlock) fields.Read("cashIdle", face.cashIdle);
    if (face.clickAttentionGainUnlock) fields.Read("clickAttention", face.clickAttention);
    if (face.idleAttentionGainUnlock) fields.Read("idleAttention", face.idleAttention);
    if (face.idleBoostUnlock) fields.Read("idleBoost", face.idleBoost);
    if (face.workDoneUnlock) fields.ReadIndex("workIndex", face.workIndex).Read("workDone", face.workDone);
    if (face.otherUnlock) fields.Read("otherIdUnlock", face.otherIdUnlock);
    // After a failed read some fields still hold their old values, so the checks below would
    // report faults that are not in content. Such a face also does not enter its index in the used
    // list.
    if (!fields.ok()) return;

    const std::string where = name + ".LennyFace";
    if (face.imageColor.empty()) content.AddProblem(where + ".imageColor", "needs a picture name");
    if (face.informationKey.empty()) content.AddProblem(where + ".informationKey", "needs a text key");
    if (face.otherUnlock && !LennyFace::IsKnownSpecialCondition(face.otherIdUnlock)) {
        content.AddProblem(where + ".otherIdUnlock",
                           "unknown special condition " + std::to_string(face.otherIdUnlock));
    }
    // Thresholds alone do not count here: a face that lists cashIdle but leaves cashIdleGainUnlock
    // off still has no condition.
    if (!face.cashIdleGainUnlock && !face.clickAttentionGainUnlock && !face.idleAttentionGainUnlock &&
        !face.idleBoostUnlock && !face.workDoneUnlock && !face.otherUnlock) {
        content.AddProblem(where, "no unlock condition in use: the face could never be collected");
    }
    ContentChecks::Unique(content, where + ".lennyIndex", face.lennyIndex, used);
}

// A tile in the next free cell of the grid: the card picture (a button) with the emoticon label on its
// light middle panel.
LennyFace& AddTile(ScrollRect& grid, const std::string& name, int cell) {
    // With tiles of 232 and gaps of 24, a step is 256. Five columns span 5 * 256 - 24 = 1256, so
    // the first tile's centre is at -628 + 116 = -512 and the others follow at -256, 0, 256 and
    // 512, which centres the row.
    constexpr float step = FacesScreen::kTileSize + FacesScreen::kTileGap;
    constexpr float left =
        -(FacesScreen::kColumns * step - FacesScreen::kTileGap) / 2 + FacesScreen::kTileSize / 2;
    // Cells fill row by row from 0. Cell 7 is row 1, column 2: x is 0 and y is -(256 + 116) =
    // -372, as rows go downwards from 0.
    const int row = cell / FacesScreen::kColumns, column = cell % FacesScreen::kColumns;

    GameObject& content = *grid.content;
    GameObject& tile = content.AddChild(name);
    tile.transform.position = {left + static_cast<float>(column) * step,
                               -(static_cast<float>(row) * step + FacesScreen::kTileSize / 2), 0};
    tile.transform.size = {FacesScreen::kTileSize, FacesScreen::kTileSize};
    Image& card = tile.AddComponent<Image>();
    Button& button = tile.AddComponent<Button>();
    // The label is one line high, so that shrinking to fit never breaks an emoticon at its spaces.
    Text& emoticon = UiFactory::Label(tile, name + "Face", {0, 0},
                                      {FacesScreen::kTileSize * 0.76f, FacesScreen::kTileSize * 0.2f}, 32);
    emoticon.minSize = 24;
    // The height ends at the bottom edge of this tile's row, without a gap after it: 488 for cell
    // 7. Each tile overwrites the last value, so tiles must be added in rising cell order.
    grid.contentHeight = static_cast<float>(row) * step + FacesScreen::kTileSize;
    content.transform.size.y = grid.contentHeight;

    auto& face = tile.AddComponent<LennyFace>();
    face.actualImage = &card;
    face.lenny = &emoticon;
    face.informationShow = &button;
    button.AddListener([&face] { face.ShowUnlockInformation(); });
    return face;
}

}  // namespace

void FacesScreen::Build(SceneContext& context) {
    GameObject& panel =
        UiFactory::Panel(context.canvas, "FacesPanel", ListScreen::kPanelSize, "UI_FacesTitle");
    UiFactory::Picture(panel, "FacesIcon", {-580, 240}, {88, 88}, "iconFaces");
    UiFactory::BodyText(panel, "FacesPanelHint", {0, 168}, {1240, 44}, 28, "UI_FacesHint");
    ScrollRect& grid = ListScreen::List(panel, "FacesGrid", 140);
    // The spacing here must stay equal to the step used in AddTile, or a notch would stop between
    // rows.
    grid.rowHeight = kTileSize + kTileGap;  // a wheel notch is one row of tiles

    std::vector<bool> used;
    int cell = 0;
    for (const std::string& name : ContentChecks::Numbered(context.content, "LennyFace")) {
        // The tile comes first because ReadFace writes into the component on it. A face with
        // faulty values still takes its cell, so the grid has no holes.
        LennyFace& face = AddTile(grid, name, cell++);
        ReadFace(context.content, name, face, used);
        // The locked picture's name is the face's own with a suffix: "cardRed" would give
        // "cardRedLocked". This has to follow ReadFace, which supplies imageColor.
        face.actualImage->picture = face.imageColor + "Locked";
        face.actualImage->color = Color::Bytes(255, 255, 255, LennyFace::kLockedAlpha);
    }
    context.objects["FacesPanel"] = &panel;

    // The statistics panel's faces control opens the collection.
    if (auto it = context.objects.find("StatisticsPanel"); it != context.objects.end()) {
        if (auto* statistics = it->second->GetComponent<Statistics>()) statistics->lennyPanel = &panel;
    }
}
