#include "shell/StringExtensions.h"

#include "shell/GameManagear.h"

std::string StringExtensions::Localize(const std::string& key) {
    return GameManagear::TranslateText(key);
}
