#pragma once

#include <cstdint>
#include <string>

// The "done / total" message that study items and jobs show in the shared gain information panel, between
// the name of the course or job and what it does and needs.
class ProgressInformation {
  public:
    // The text of titleKey in orange, then done in green over total in red, in small print.
    static std::string Text(const std::string& titleKey, int32_t done, int32_t total);
    // Writes that text into the gain information panel and shows it, with the name of what it is about
    // (looked up, in bold) above it and the details below; nothing without a shop manager.
    static void Show(const std::string& titleKey, int32_t done, int32_t total, const std::string& nameKey,
                     const std::string& details);
};
