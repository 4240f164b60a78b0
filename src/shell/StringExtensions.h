#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Text lookup as a free function, for code that reads better with it.
class StringExtensions {
  public:
    static std::string Localize(const std::string& key);
    // The text with "{0}", "{1}", ... replaced by the values in that order, so that each language puts
    // the numbers where its sentence needs them. Other braces are kept as they are.
    static std::string Fill(std::string_view text, std::initializer_list<std::string> values);
    // Fill with the looked-up text of a key.
    static std::string LocalizeFill(const std::string& key, std::initializer_list<std::string> values);
    // The looked-up text of a key in bold, as a heading; nothing for a missing text.
    static std::string Heading(const std::string& key);
    // The texts that are not empty, one to a line (a missing text leaves no blank line).
    static std::string Lines(std::initializer_list<std::string> lines);
    // The texts that are not empty, the separator between them.
    static std::string JoinNonEmpty(std::initializer_list<std::string> parts, char separator);
};
