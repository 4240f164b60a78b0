#include "economy/ShopManagear.h"

ShopManagear* ShopManagear::Instance = nullptr;

void ShopManagear::Awake() {
    Instance = this;
}

void ShopManagear::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShopManagear::ShowGainInformation(const std::string& text) {
    if (gainInformationPanel) gainInformationPanel->SetActive(true);
    if (gainInformationInPanel) gainInformationInPanel->text = text;
}
