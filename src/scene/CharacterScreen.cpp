/*
 * Builds the player card of the main screen and the panel in which a new character is made.
 * Content values are read first, and the same portrait list feeds both, so an index chosen in the
 * panel means the same face on the card. The panel's controls hand their input to CharacterCreate,
 * and the panel itself is handed to Unlocks, which opens it as the first step of the introduction.
 */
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

// These values stand when the content gives no others. At least four portraits are asked for, and
// each character limit must be 1 or more.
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

    // The player's face and nick on the main screen, under the rank in the left column; a button (the
    // statistics panel opens from it) a finger covers.
    GameObject& cardObject = context.canvas.AddChild("PlayerCard");
    cardObject.transform.position = {-820, 245, 0};
    cardObject.transform.size = {270, 88};
    cardObject.AddComponent<Button>();
    UiFactory::Picture(cardObject, "PlayerCardPlate", {10, 0}, {250, 84}, "hudPlate").preserveAspect = false;
    // The component lives on the game object while the card it drives starts hidden, so hiding the
    // card does not switch off the component as well.
    auto& card = context.game.AddComponent<PlayerCard>();
    card.card = &cardObject;
    card.portraits = values.portraits;
    // front() needs a list that is not empty, which the minimum of four portraits provides for.
    card.face = &UiFactory::Picture(cardObject, "PlayerCardFace", {-95, 0}, {80, 80}, values.portraits.front());
    card.nick = &UiFactory::Label(cardObject, "PlayerCardNick", {45, 0}, {180, 66}, 28, "", TextAnchor::MiddleLeft,
                                  UiFactory::Ink());
    card.nick->bold = true;
    card.nick->minSize = UiFactory::kSmallestText;  // a long nick takes two lines
    cardObject.SetActive(false);
    context.objects["PlayerCard"] = &cardObject;

    GameObject& panel = UiFactory::Panel(context.canvas, "CreateCharacterPanel", UiFactory::kPanelMaxSize,
                                         "UI_CharacterTitle");
    // No way out but creating a character.
    panel.GetComponent<GuiHandle>()->backButtonDisable = false;
    // The factory names the close button after its panel, with "Close" added. The result of Find
    // is used untested, so renaming the panel means changing this name too.
    panel.Find("CreateCharacterPanelClose")->SetActive(false);
    // Nothing is saved before the new game has a character.
    panel.AddComponent<SavingBlock>();
    auto& creator = panel.AddComponent<CharacterCreate>();

    // The welcome under the title; the faces on the left, the nick and the city on the right; the
    // message and the buttons across the bottom.
    UiFactory::BodyText(panel, "CharacterWelcome", {0, 160}, {1220, 56}, 32, "Information0");
    UiFactory::Label(panel, "CharacterChoose", {-330, 100}, {600, 44}, 30, "UI_ChooseCharacter");

    const float portraitSize = 140;
    const float spacing = 16;
    const auto count = static_cast<float>(values.portraits.size());
    // Centres the row of faces on x -330. Four faces have a step of 156, so the first lies at -330
    // - 3 * 156 / 2 = -564 and the last at -96. Its right edge is at -26, just short of the nick
    // field, which begins at 0.
    float left = -330 - (count - 1) * (portraitSize + spacing) / 2;
    for (size_t i = 0; i < values.portraits.size(); ++i) {
        float x = left + static_cast<float>(i) * (portraitSize + spacing);
        Button& portrait = UiFactory::IconButton(panel, "Portrait" + std::to_string(i), {x, 5},
                                                 {portraitSize, portraitSize}, values.portraits[i]);
        // The listener keeps its own copy of the index, as the loop variable is gone when the
        // button is pressed. Buttons are pushed in the same order, so position i in
        // characterButtons belongs to portrait i.
        int index = static_cast<int>(i);
        portrait.AddListener([&creator, index] { creator.ChoseCharacter(index); });
        creator.characterButtons.push_back(&portrait.gameObject());
    }

    // The nick field spans 0 to 420 and the random button 430 to 640, so together they are as wide
    // as the city field below, which spans 0 to 640.
    creator.nick = &UiFactory::Field(panel, "NickField", {210, 55}, {420, 96}, "UI_NickPlaceholder",
                                     values.nickCharacterLimit);
    UiFactory::TextButton(panel, "RandomNickButton", {535, 55}, {210, 96}, "UI_RandomNick", "buttonBlue", 28)
        .AddListener([&creator] { creator.GetRandomName(); });
    creator.city = &UiFactory::Field(panel, "CityField", {320, -55}, {640, 96}, "UI_CityPlaceholder",
                                     values.cityCharacterLimit);
    // Created without a text entry; CharacterCreate gets the pointer so that it can fill the line.
    creator.information = &UiFactory::BodyText(panel, "CharacterMessage", {0, -148}, {1240, 72}, 30);
    creator.information->color = Color::Bytes(200, 60, 60);
    creator.create = &UiFactory::TextButton(panel, "CreateCharacterButton", {0, -245}, {380, 100},
                                            "UI_Create", "buttonGreen", 44);
    creator.create->AddListener([&creator] { creator.CreateCharacter(); });
    // A player who already has a game elsewhere (the desktop, another phone) brings it in from here.
    GameObject* game = &context.game;
    UiFactory::TextButton(panel, "CharacterImportButton", {-460, -245}, {320, 96}, "UI_ImportSave",
                          "buttonBlue", 28)
        .AddListener([game] {
            // Looked up at the press and not during the build, so TextSaveManagear may be added to
            // the game object after this screen; without it the button does nothing.
            if (auto* textSave = game->GetComponent<TextSaveManagear>()) textSave->ShowTextLoadPanel();
        });

    // Unlocks must already be on the game object, because the pointer is used untested. Its step 0
    // shows this panel.
    context.game.GetComponent<Unlocks>()->CreateCharacterPanel = &panel;
    context.objects["CreateCharacterPanel"] = &panel;
}
