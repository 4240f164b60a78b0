#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/ContentReader.h"

// Small checks the screen builders share when they read their families of items from content.
class ContentChecks {
  public:
    // The objects named prefix followed by a decimal number ("StudyItem0", "StudyItem11", ...), in file
    // order; other names that merely start with prefix are not items.
    static std::vector<std::string> Numbered(const ContentReader& content, const std::string& prefix);
    // Records a problem at where (object.component.field) when value is below minimum.
    static void AtLeast(ContentReader& content, const std::string& where, int64_t value, int64_t minimum);
    // Records a problem when an amount is not a finite number above 0 (Positive) or of 0 or more
    // (NotNegative).
    static void Positive(ContentReader& content, const std::string& where, double value);
    static void NotNegative(ContentReader& content, const std::string& where, double value);
    // Records a problem when an item's index into the record repeats one used by an earlier item.
    static void Unique(ContentReader& content, const std::string& where, int32_t index,
                       std::vector<bool>& used);
};
