#include "economy/ShopItemUnlocks.h"

#include <algorithm>

#include "state/PlayerStats.h"

void ShopItemUnlocks::OnEnable() {
    if (!PlayerStats::Instance || prestigeTotalItemsUnlocked.empty()) return;
    int64_t resets = PlayerStats::Instance->deletedAccounts;
    if (resets < 1) return;
    // More resets than the list covers keep the last entry's reveal instead of reading past the list.
    size_t entry = static_cast<size_t>(std::min<int64_t>(resets, prestigeTotalItemsUnlocked.size())) - 1;
    int64_t count =
        std::clamp<int64_t>(prestigeTotalItemsUnlocked[entry], 0, static_cast<int64_t>(shopItems.size()));
    for (int64_t j = 0; j < count; ++j) {
        if (shopItems[j]) shopItems[j]->SetActive(true);
    }
}
