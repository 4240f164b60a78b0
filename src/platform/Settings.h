#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/Storage.h"

namespace platform {

// Small stored values by key (the chosen language, the last clock value seen, ...), kept in
// settings.json in the config folder. Every change is written at once, atomically; setting a value a
// key already holds writes nothing.
// A settings.json that cannot be read gives one clear message, is kept aside as
// settings.json.unreadable-<unix seconds> (-2, -3, ... when that name is taken), and the game goes on
// with defaults.
class Settings {
  public:
    // A settings file larger than this, or with more keys, is not read (and is kept aside): the game
    // keeps a handful of small values.
    static constexpr std::size_t kMaxFileBytes = 256u * 1024u;
    static constexpr std::size_t kMaxKeys = 1000;

    explicit Settings(std::filesystem::path folder) : storage_(std::move(folder)) {}

    // Reads settings.json; nowUnix names the kept-aside copy of an unreadable file.
    void Load(int64_t nowUnix);

    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    // The stored string, or fallback when the key is absent or holds a number.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    // The stored 32-bit integer, or fallback when the key is absent or holds text.
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    void SetInt(const std::string& key, int32_t value);

    // A 64-bit integer kept as two 32-bit settings, key + "_lowBits" and key + "_highBits".
    int64_t GetLong(const std::string& key, int64_t fallback = 0) const;
    void SetLong(const std::string& key, int64_t value);

    // While held, changes are kept here and written once when released: for a caller that runs game
    // minutes in moments (a script's wait), where a change a minute would be a flushed write every few
    // milliseconds. Each change is written at once otherwise.
    void HoldWrites(bool hold);
    bool writesHeld() const { return held_; }

    Storage& GetStorage() { return storage_; }
    // After a Load that found settings.json unreadable: the name it was kept aside as (or the file's
    // own name, when it could not be moved). Empty when the settings were read.
    const std::string& keptAside() const { return keptAside_; }

  private:
    using Value = std::variant<std::string, int32_t>;
    // Stores a value and writes the file, unless the key already held exactly that value.
    void Put(const std::string& key, Value value);
    void Save();

    Storage storage_;
    std::map<std::string, Value> values_;
    bool reportedWriteError_ = false;
    bool held_ = false;
    bool unsaved_ = false;  // a change made while held
    std::string keptAside_;
};

}  // namespace platform
