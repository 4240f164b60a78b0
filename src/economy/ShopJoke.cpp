#include "economy/ShopJoke.h"

#include "platform/Engine.h"
#include "shell/Messages.h"

namespace {
constexpr int kFriday = 5;  // LocalDateTime.weekday counts from Sunday = 0
}

void ShopJoke::OnEnable() {
    // The draw comes first; the day is looked at only when it hits.
    if (engine().random().Range(0, 101) != 2) return;
    if (engine().clock().LocalNow().weekday != kFriday) return;
    Messages::ShowKey("ShopJoke");
}
