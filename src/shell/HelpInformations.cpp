#include "shell/HelpInformations.h"

#include "platform/Engine.h"
#include "progression/Unlocks.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"

void HelpInformations::ShowHelpPanel() {
    Unlocks* unlocks = Unlocks::Instance;
    if (unlocks && unlocks->informationPanel && unlocks->informationPanel->activeInHierarchy()) return;
    const bool joke = engine().random().Range(0, 25) == 3;
    Messages::Show(GameManagear::TranslateText(joke ? "HelpJoke" : helpKey));
}
