#pragma once

#include <cstdint>
#include <string>

// The "done / total" message that study items and jobs show in the shared gain information panel.
class ProgressInformation {
  public:
    // The text of titleKey in orange, then done in green over total in red, in small print.
    static std::string Text(const std::string& titleKey, int32_t done, int32_t total);
    // Writes that text into the gain information panel and shows it; nothing without a shop manager.
    static void Show(const std::string& titleKey, int32_t done, int32_t total);
};
