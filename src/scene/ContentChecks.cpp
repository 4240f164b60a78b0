/*
 * Shared validators for content that has already been read. A broken rule is recorded in the
 * ContentReader as a problem, and the caller carries on, so one pass can report several faults.
 * Nothing is corrected here.
 */
#include "scene/ContentChecks.h"

#include <algorithm>
#include <cctype>
#include <cmath>

std::vector<std::string> ContentChecks::Numbered(const ContentReader& content, const std::string& prefix) {
    std::vector<std::string> names = content.ObjectsStartingWith(prefix);
    std::erase_if(names, [&](const std::string& name) {
        // The bare prefix has to go explicitly, because all_of is true for an empty range. With
        // prefix "StudyItem", "StudyItem" and "StudyItem3b" are dropped and "StudyItem11" stays.
        if (name.size() == prefix.size()) return true;
        return !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                            [](unsigned char c) { return std::isdigit(c) != 0; });
    });
    return names;
}

void ContentChecks::AtLeast(ContentReader& content, const std::string& where, int64_t value,
                            int64_t minimum) {
    if (value < minimum) {
        content.AddProblem(
            where, std::to_string(value) + " is below the least allowed value " + std::to_string(minimum));
    }
}

void ContentChecks::Unique(ContentReader& content, const std::string& where, int32_t index,
                           std::vector<bool>& used) {
    if (index < 0) return;
    // The caller's list may start empty: index 3 grows it to four entries, the new ones false.
    if (used.size() <= static_cast<size_t>(index)) used.resize(static_cast<size_t>(index) + 1);
    if (used[static_cast<size_t>(index)]) {
        content.AddProblem(where, "index " + std::to_string(index) + " is already used by another item");
    }
    used[static_cast<size_t>(index)] = true;
}

void ContentChecks::Positive(ContentReader& content, const std::string& where, double value) {
    // Infinity passes the comparison, so isfinite has to reject it.
    if (!(std::isfinite(value) && value > 0))
        content.AddProblem(where, "must be above 0, got " + std::to_string(value));
}

void ContentChecks::NotNegative(ContentReader& content, const std::string& where, double value) {
    if (!(std::isfinite(value) && value >= 0))
        content.AddProblem(where, "must be 0 or more, got " + std::to_string(value));
}
