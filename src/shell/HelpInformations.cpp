/*
 * Picks the help text or the joke and passes it to Messages, unless the information panel is
 * already open.
 */
#include "shell/HelpInformations.h"

#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"

void HelpInformations::ShowHelpPanel() {
    if (Messages::IsOpen()) return;
    const bool joke = engine().random().Range(0, 25) == 3;
    Messages::Show(GameManagear::TranslateText(joke ? "HelpJoke" : helpKey));
}
