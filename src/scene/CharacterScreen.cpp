#include "scene/CharacterScreen.h"

#include <string>
#include <vector>

#include "character/CharacterCreate.h"
#include "character/PlayerCard.h"
#include "progression/Unlocks.h"
#include "scene/ContentChecks.h"
#include "scene/UiFactory.h"
#include "shell/GuiHandle.h"
#include "state/SavingBlock.h"
#include "state/TextSaveManagear.h"

using namespace platform;

namespace {

struct CharacterContent {
    std::vector<std::string> portraits{"character0", "character1", "character2", "character3"};
    int32_t nickCharacterLimit = 20;
    int32_t cityCharacterLimit = 30;
};

CharacterContent ReadValues(ContentReader& content) {
    CharacterContent values;
    content.Component("CharacterCreate", "CharacterCreate")
        .ReadAtLeast("portraits", values.portraits, 4)
        .Read("nickCharacterLimit", values.nickCharacterLimit)
        .Read("cityCharacterLimit", values.cityCharacterLimit);
    ContentChecks::AtLeast(content, "CharacterCreate.CharacterCreate.nickCharacterLimit",
                           values.nickCharacterLimit, 1);
    ContentChecks::AtLeast(content, "CharacterCreate.CharacterCreate.cityCharacterLimit",
                           values.cityCharacterLimit, 1);
    return values;
}

}  // namespace

void CharacterScreen::Build(SceneContext& context) {
    CharacterContent values = ReadValues(context.content);

    // The player's face and nick on the main screen, under the rank; a button (the statistics panel
    // opens from it).
    GameObject& cardObject = context.canvas.AddChild("PlayerCard");
    cardObject.transform.position = {-845, 170, 0};
    cardObject.transform.size = {250, 90};
    cardObject.AddComponent<Button>();
    UiFactory::Picture(cardObject, "PlayerCardPlate", {24, 0}, {214, 60}, "hudPlate").preserveAspect = false;
    auto& card = context.game.AddComponent<PlayerCard>();
    card.card = &cardObject;
    card.portraits = values.portraits;
    card.face = &UiFactory::Picture(cardObject, "PlayerCardFace", {-80, 0}, {90, 90}, values.portraits.front());
    card.nick = &UiFactory::Label(cardObject, "PlayerCardNick", {40, 0}, {160, 48}, 28, "", TextAnchor::MiddleLeft,
                                  UiFactory::Ink());
    card.nick->bold = true;
    cardObject.SetActive(false);
    context.objects["PlayerCard"] = &cardObject;

    GameObject& panel =
        UiFactory::Panel(context.canvas, "CreateCharacterPanel", {1400, 920}, "UI_CharacterTitle");
    // No way out but creating a character.
    panel.GetComponent<GuiHandle>()->backButtonDisable = false;
    panel.Find("CreateCharacterPanelClose")->SetActive(false);
    // Nothing is saved before the new game has a character.
    panel.AddComponent<SavingBlock>();
    auto& creator = panel.AddComponent<CharacterCreate>();

    UiFactory::Label(panel, "CharacterWelcome", {0, 300}, {1180, 80}, 34, "Information0");
    UiFactory::Label(panel, "CharacterChoose", {0, 228}, {1180, 56}, 34, "UI_ChooseCharacter");

    const float portraitSize = 200;
    const float spacing = 40;
    const auto count = static_cast<float>(values.portraits.size());
    float left = -(count - 1) * (portraitSize + spacing) / 2;
    for (size_t i = 0; i < values.portraits.size(); ++i) {
        float x = left + static_cast<float>(i) * (portraitSize + spacing);
        Button& portrait = UiFactory::IconButton(panel, "Portrait" + std::to_string(i), {x, 80},
                                                 {portraitSize, portraitSize}, values.portraits[i]);
        int index = static_cast<int>(i);
        portrait.AddListener([&creator, index] { creator.ChoseCharacter(index); });
        creator.characterButtons.push_back(&portrait.gameObject());
    }

    creator.nick = &UiFactory::Field(panel, "NickField", {-150, -90}, {700, 96}, "UI_NickPlaceholder",
                                     values.nickCharacterLimit);
    UiFactory::TextButton(panel, "RandomNickButton", {380, -90}, {320, 96}, "UI_RandomNick", "buttonBlue", 34)
        .AddListener([&creator] { creator.GetRandomName(); });
    creator.city = &UiFactory::Field(panel, "CityField", {-150, -200}, {700, 96}, "UI_CityPlaceholder",
                                     values.cityCharacterLimit);
    creator.information = &UiFactory::Label(panel, "CharacterMessage", {0, -290}, {1180, 64}, 32, "",
                                            TextAnchor::MiddleCenter, Color::Bytes(200, 60, 60));
    creator.create = &UiFactory::TextButton(panel, "CreateCharacterButton", {0, -378}, {380, 100},
                                            "UI_Create", "buttonGreen", 44);
    creator.create->AddListener([&creator] { creator.CreateCharacter(); });
    // A player who already has a game elsewhere (the desktop, another phone) brings it in from here.
    GameObject* game = &context.game;
    UiFactory::TextButton(panel, "CharacterImportButton", {-500, -378}, {300, 84}, "UI_ImportSave", "buttonBlue", 28)
        .AddListener([game] {
            if (auto* textSave = game->GetComponent<TextSaveManagear>()) textSave->ShowTextLoadPanel();
        });

    context.game.GetComponent<Unlocks>()->CreateCharacterPanel = &panel;
    context.objects["CreateCharacterPanel"] = &panel;
}
