#include "shell/Fade.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "state/PlayerStats.h"

using namespace platform;

void Fade::OnEnable() {
    if (!PlayerStats::Instance || !PlayerStats::Instance->menuFade) return;
    // The object's renderer is shared by whatever it draws, so every graphic on it starts faint.
    for (auto& component : gameObject().components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) graphic->SetAlpha(0.1f);
    }
    Graphic* element = nullptr;
    if (nameFade == "image") element = gameObject().GetComponent<Image>();
    if (nameFade == "text") element = gameObject().GetComponent<Text>();
    if (element) element->CrossFadeAlpha(1.0f, 0.8f, true);
}
