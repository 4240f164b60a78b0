#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"

// The one place that tells the player something. Two shared panels carry the messages: the information
// panel (stories, jokes, ranks, outcomes; Unlocks.informationPanel with its label Unlocks.information) and
// the gain information panel (details, progress, prizes, saves; ShopManagear.gainInformationPanel with
// ShopManagear.gainInformationInPanel). A message opens its panel and replaces the text shown; result
// lines may then be added to it; only the player closes a panel. Until its owner has attached it (Unlocks
// when it starts, ShopManagear when it wakes) a panel takes no messages.
class Messages {
  public:
    enum class Panel { Information, GainInformation };

    // The owner hands over its two fields; the service reads them at each message, so a scene may set
    // them later. Detach (from the owner's OnDestroy) forgets them, if they are still the attached ones.
    static void Attach(Panel which, platform::GameObject* const& panel, platform::Text* const& label);
    static void Detach(Panel which, platform::GameObject* const& panel);

    // Shows the text as given (already looked up, with its markup).
    static void Show(const std::string& text, Panel which = Panel::Information);
    // Shows the text of a key in the current language.
    static void ShowKey(const std::string& textKey, Panel which = Panel::Information);
    // Adds to the text shown (a result line under a story); does not open the panel.
    static void Append(const std::string& more, Panel which = Panel::Information);
    // The panel is attached and has both its object and its label.
    static bool Ready(Panel which = Panel::Information);
    // The panel is open in the scene.
    static bool IsOpen(Panel which = Panel::Information);
};
