/*
 * Turns JSON texts into key-to-text tables, keeps them by language code and answers lookups from
 * the one that is current. A text goes through the parser's events into a fresh table, which is
 * stored only when the whole parse succeeded. Storing ends in a selection, which points the cached
 * table pointer at the current language's entry and moves the revision. Lookups use that pointer
 * alone, so a step that stores or clears tables must select again afterwards. The device's
 * language is only reported here and is not switched to.
 */
#include "platform/Localization.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

namespace platform {

namespace {

// A variable that is set but empty counts as unset, so the next name is tried.
std::string FirstEnv(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

// Reads a table of key -> text straight from the parser's events into the table, without building the
// whole document first (the tables are read at every start). Any value that is not text stops it.
class TableReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit TableReader(std::unordered_map<std::string, std::string>& table) : table_(table) {}
    const std::string& error() const { return error_; }

    bool null() override { return NotText(); }
    bool boolean(bool) override { return NotText(); }
    bool number_integer(number_integer_t) override { return NotText(); }
    bool number_unsigned(number_unsigned_t) override { return NotText(); }
    bool number_float(number_float_t, const string_t&) override { return NotText(); }
    bool binary(binary_t&) override { return NotText(); }
    bool string(string_t& text) override {
        if (!inTable_) return NotText();
        // A key that occurs twice in the object keeps its last text.
        table_[key_] = std::move(text);
        return true;
    }
    bool start_object(std::size_t) override {
        // Only one object, the outermost, may open: a nested one arrives with inTable_ set and is
        // refused under the key that holds it.
        if (inTable_ || started_) return NotText();
        started_ = inTable_ = true;
        return true;
    }
    bool key(string_t& key) override {
        key_ = std::move(key);
        return true;
    }
    bool end_object() override {
        inTable_ = false;
        return true;
    }
    bool start_array(std::size_t) override { return NotText(); }
    bool end_array() override { return NotText(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        if (error_.empty()) error_ = "not valid JSON";
        return false;
    }

  private:
    bool NotText() {
        // Inside the table the fault names its key: {"a": 1} gives: the value of "a" is not text.
        // Returning false makes the parser stop.
        error_ = inTable_ ? "the value of \"" + key_ + "\" is not text" : "not a JSON object of key -> text";
        return false;
    }

    std::unordered_map<std::string, std::string>& table_;
    std::string key_;
    std::string error_;
    bool started_ = false;
    bool inTable_ = false;
};

// The table of a JSON text; an error saying what is wrong with it, or empty.
std::string ParseTable(const std::string& jsonText, std::unordered_map<std::string, std::string>& table) {
    TableReader reader(table);
    if (nlohmann::json::sax_parse(jsonText, &reader)) return "";
    return reader.error().empty() ? "not valid JSON" : reader.error();
}

// The whole file in one read.
bool ReadWhole(const std::filesystem::path& path, std::string& text) {
    // Opened at its end, so that tellg gives the size; binary mode keeps that size equal to the
    // bytes read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(text.data(), size));
}

}  // namespace

std::vector<std::string> Localization::LoadDirectory(const std::filesystem::path& folder) {
    std::vector<std::string> errors;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        errors.push_back("locale folder " + folder.string() + " does not exist");
        return errors;
    }
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting fixes the order of the messages and which table is
    // kept first, the one shown when there is no "en".
    std::sort(files.begin(), files.end());
    // In the order of their names (a caller that wants the tables beside other work reads them on a
    // thread of its own: see TakeTables).
    for (auto& path : files) {
        std::string text;
        Table table;
        std::string error = ReadWhole(path, text) ? ParseTable(text, table) : "cannot read the file";
        if (!error.empty()) {
            errors.push_back(path.string() + ": " + error);
            continue;
        }
        Keep(path.stem().string(), std::move(table));
    }
    // This replaces a language chosen before the load, too.
    if (HasLanguage("en")) Select("en");
    if (files.empty()) errors.push_back("locale folder " + folder.string() + " has no tables");
    return errors;
}

std::string Localization::LoadTable(const std::string& code, const std::string& jsonText) {
    Table table;
    // A faulty text returns before Keep, so an earlier table for the code stays as it was.
    if (std::string error = ParseTable(jsonText, table); !error.empty()) return error;
    Keep(code, std::move(table));
    return "";
}

void Localization::TakeTables(Localization&& loaded) {
    // A copy, taken first, because clearing the other's selection below overwrites its current_.
    const std::string shown = current_.empty() ? loaded.current_ : current_;
    for (auto& [code, table] : loaded.tables_) tables_[code] = std::move(table);
    loaded.tables_.clear();
    // Its cached pointer still refers to a table just cleared away; selecting with no tables left
    // sets it to null.
    loaded.Select("");
    if (!shown.empty()) Select(shown);
}

void Localization::Keep(const std::string& code, Table table) {
    tables_[code] = std::move(table);
    // Selecting again even when the language stays the same moves the revision, since the table
    // replaced may be the one shown.
    Select(current_.empty() ? code : current_);
}

void Localization::Select(const std::string& code) {
    current_ = code;
    auto table = tables_.find(code);
    // Map entries stay in place when others are added, so the pointer holds until its own entry is
    // erased.
    currentTable_ = table == tables_.end() ? nullptr : &table->second;
    ++revision_;
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> codes;
    for (auto& [code, table] : tables_) codes.push_back(code);
    return codes;
}

bool Localization::SetLanguage(const std::string& code) {
    if (!HasLanguage(code)) return false;
    // Choosing the current language again leaves the revision alone, so labels are not rebuilt for
    // nothing.
    if (code != current_) Select(code);
    return true;
}

const std::string& Localization::Get(const std::string& key) const {
    // Static, because a reference to it is returned. A key whose text is empty looks the same as a
    // missing one here; Has tells them apart.
    static const std::string empty;
    if (!currentTable_) return empty;
    auto it = currentTable_->find(key);
    return it == currentTable_->end() ? empty : it->second;
}

bool Localization::Has(const std::string& key) const {
    return currentTable_ && currentTable_->count(key) != 0;
}

std::vector<std::string> Localization::Keys(const std::string& code) const {
    std::vector<std::string> keys;
    auto table = tables_.find(code);
    if (table == tables_.end()) return keys;
    for (auto& [key, text] : table->second) keys.push_back(key);
    // The table is unordered, so the keys are sorted here.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string Localization::LanguageOfLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        // The cast matters: tolower is undefined for negative char values.
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C.UTF-8" is cut at the dot and lowered to "c", which names no language.
    if (code == "c" || code == "posix") return "";
    return code;
}

std::string Localization::DeviceLanguage() const {
    if (!deviceLanguage_.empty()) return deviceLanguage_;
    // LANGUAGE is the desktop's list of preferred languages ("pl:en"): the first one with a table wins,
    // before the locale's own language.
    const std::string preferred = FirstEnv({"LANGUAGE"});
    for (size_t start = 0; start < preferred.size();) {
        // For "pl:en" the first pass takes 0 to 2, "pl"; the second finds no colon, so end is the
        // size, 5, and it takes "en".
        size_t end = std::min(preferred.find(':', start), preferred.size());
        std::string code = LanguageOfLocale(preferred.substr(start, end - start));
        if (!code.empty() && HasLanguage(code)) return code;
        start = end + 1;
    }
    // The first variable set decides alone: LC_ALL=C gives "en" even when LANG is pl_PL. Unlike
    // above, the code may have no table.
    std::string code = LanguageOfLocale(FirstEnv({"LC_ALL", "LC_MESSAGES", "LANG"}));
    return code.empty() ? "en" : code;
}

const std::string& Localization::DecimalSeparator() const {
    if (!decimalSeparator_.empty()) return decimalSeparator_;
    // Languages whose everyday number format uses a decimal comma.
    static const std::set<std::string> comma = {"pl", "de", "fr", "es", "it", "pt", "ru", "uk", "cs", "sk",
                                                "nl", "da", "sv", "nb", "nn", "fi", "tr", "el", "hu", "ro",
                                                "bg", "hr", "sl", "sr", "lt", "lv", "et", "id", "vi", "be"};
    static const std::string decimalComma = ",", decimalPoint = ".";
    // Follows the language shown, not the device's; with none chosen it is the point.
    return comma.count(current_) ? decimalComma : decimalPoint;
}

}  // namespace platform
