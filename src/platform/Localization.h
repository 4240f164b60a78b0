#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// Text tables per language code ("en", "pl"), each a flat JSON object key -> text in
// content/locale/<code>.json.
class Localization {
  public:
    // Loads every *.json in the folder. Returns one message per unreadable table (naming the file and
    // what is wrong); those tables are skipped. Starts in "en" when it exists.
    std::vector<std::string> LoadDirectory(const std::filesystem::path& folder);
    // Adds or replaces one table from JSON text; returns an error message, empty when it loaded.
    std::string LoadTable(const std::string& code, const std::string& jsonText);
    // Takes the tables another localization loaded (on a thread, say), as if they had been loaded here;
    // with no language chosen yet, the one shown there is shown. The other is left empty.
    void TakeTables(Localization&& loaded);

    bool HasLanguage(const std::string& code) const { return tables_.count(code) != 0; }
    std::vector<std::string> Languages() const;
    // Switches to a loaded table; a code without a table changes nothing and returns false.
    bool SetLanguage(const std::string& code);
    const std::string& CurrentCode() const { return current_; }
    // The text of a key in the current language; empty text for a missing key.
    const std::string& Get(const std::string& key) const;
    bool Has(const std::string& key) const;
    // Every key of a table, in order (for content checks).
    std::vector<std::string> Keys(const std::string& code) const;

    // The device's language code: the first language of LANGUAGE ("pl:en") that has a table, else the
    // environment's locale (LC_ALL, LC_MESSAGES, LANG), e.g. "pl" for pl_PL.UTF-8; "en" for C, POSIX or
    // nothing. SetDeviceLanguage overrides it.
    std::string DeviceLanguage() const;
    void SetDeviceLanguage(std::string code) { deviceLanguage_ = std::move(code); }
    // The decimal separator of the current language: "," for languages that write decimal commas ("pl"),
    // "." otherwise, whatever the environment's locale says, so numbers read as the texts around them.
    // SetDecimalSeparator overrides it.
    const std::string& DecimalSeparator() const;
    void SetDecimalSeparator(std::string separator) {
        decimalSeparator_ = std::move(separator);
        ++revision_;
    }

    // The language part of a locale name: "pl_PL.UTF-8" -> "pl", "C" -> "".
    static std::string LanguageOfLocale(const std::string& locale);

    // Counts language switches, table loads and separator changes: a label built from texts and numbers
    // is still right while this has not moved.
    uint64_t revision() const { return revision_; }
    // Moves the revision for a change made outside the tables that alters how those labels read (how
    // the program writes its numbers), so they are built again.
    void TextsChanged() { ++revision_; }

  private:
    using Table = std::unordered_map<std::string, std::string>;
    // Makes `code` the current language (a loaded one).
    void Select(const std::string& code);
    // Keeps a language's table; the first one kept is shown until another is chosen.
    void Keep(const std::string& code, Table table);

    std::map<std::string, Table> tables_;
    std::string current_;
    const Table* currentTable_ = nullptr;  // the table of current_, looked up once per switch
    uint64_t revision_ = 0;
    std::string deviceLanguage_;
    std::string decimalSeparator_;  // set by SetDecimalSeparator, else from the language
};

}  // namespace platform
