/*
 * Holds settings in memory as a sorted map of text and 32-bit integers, loaded from one JSON file
 * and written back whole. The setters pass through Put, which calls Save only when a value really
 * changes. While writes are held, Save just notes that one is due, and releasing the hold performs
 * it. A file that cannot be used is set aside and the getters then return their fallbacks.
 */
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace platform {

namespace {
constexpr const char* kFileName = "settings.json";
}

void Settings::Load(int64_t nowUnix) {
    values_.clear();
    keptAside_.clear();
    ReadResult read = storage_.ReadAllText(kFileName, kMaxFileBytes);
    // A missing file is no error: the settings simply start empty.
    if (!read.exists) return;
    std::string problem = read.error;
    std::map<std::string, std::variant<std::string, int32_t>> loaded;
    if (read.ok) {
        // The last argument turns exceptions off, so bad text gives a discarded value instead.
        nlohmann::json json = nlohmann::json::parse(read.text, nullptr, false);
        if (json.is_discarded()) {
            problem = "it is not valid JSON";
        } else if (!json.is_object()) {
            problem = "it is not a JSON object";
        } else if (json.size() > kMaxKeys) {
            problem = "it holds " + std::to_string(json.size()) + " keys, more than the limit of " +
                      std::to_string(kMaxKeys);
        } else {
            // The parsed object is sorted like values_, so every key goes in at the end.
            for (auto& [key, value] : json.items()) {
                if (value.is_string()) {
                    loaded.emplace_hint(loaded.end(), key, value.get<std::string>());
                } else if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
                           value.get<int64_t>() <= INT32_MAX) {
                    loaded.emplace_hint(loaded.end(), key, static_cast<int32_t>(value.get<int64_t>()));
                } else {
                    // One unusable value, such as 2147483648 or a nested object, rejects the whole
                    // file; values_ is filled only when everything was read.
                    problem = "the value of \"" + key + "\" is neither text nor a 32-bit integer";
                    break;
                }
            }
        }
    }
    if (problem.empty()) {
        values_ = std::move(loaded);
        return;
    }
    std::optional<std::string> aside = storage_.KeepAside(kFileName, nowUnix);
    // If the file could not be set aside, its own name is recorded instead.
    keptAside_ = aside.value_or(kFileName);
    Log::Error("cannot read settings " + storage_.PathOf(kFileName).string() + ": " + problem +
               (aside ? "; kept it as " + *aside : "") + "; using default settings");
}

void Settings::DeleteKey(const std::string& key) {
    if (values_.erase(key)) Save();
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A value stored with the other type counts as absent, so the fallback is returned.
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return fallback;
}

void Settings::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

int32_t Settings::GetInt(const std::string& key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* number = std::get_if<int32_t>(&it->second)) return *number;
    return fallback;
}

void Settings::SetInt(const std::string& key, int32_t value) {
    Put(key, value);
}

int64_t Settings::GetLong(const std::string& key, int64_t fallback) const {
    if (!HasKey(key + "_lowBits") || !HasKey(key + "_highBits")) return fallback;
    // Going through uint32_t prevents sign extension: a stored -1 must become 0xffffffff, or it
    // would overwrite the high half when combined.
    uint64_t low = static_cast<uint32_t>(GetInt(key + "_lowBits"));
    uint64_t high = static_cast<uint32_t>(GetInt(key + "_highBits"));
    return static_cast<int64_t>((high << 32) | low);
}

void Settings::SetLong(const std::string& key, int64_t value) {
    uint64_t bits = static_cast<uint64_t>(value);
    const bool wasHeld = held_;
    held_ = true;  // both halves in one write
    // The value 4294967297 is stored as low 1 and high 1, and -2 as low -2 and high -1.
    Put(key + "_lowBits", static_cast<int32_t>(static_cast<uint32_t>(bits & 0xffffffffu)));
    Put(key + "_highBits", static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)));
    // Restores the caller's hold, so within a larger batch nothing is written yet.
    HoldWrites(wasHeld);
}

void Settings::Put(const std::string& key, Value value) {
    auto [it, added] = values_.try_emplace(key, value);
    if (!added) {
        // The comparison includes the type, so replacing the text 5 with the number 5 counts as a
        // change.
        if (it->second == value) return;  // nothing to write
        it->second = std::move(value);
    }
    Save();
}

void Settings::HoldWrites(bool hold) {
    held_ = hold;
    if (!hold && unsaved_) Save();
}

void Settings::Save() {
    if (held_) {
        unsaved_ = true;
        return;
    }
    unsaved_ = false;
    // values_ is sorted, and so is the JSON object: every key goes in at the end, in one pass.
    nlohmann::json json = nlohmann::json::object();
    auto& object = json.get_ref<nlohmann::json::object_t&>();
    for (auto& [key, value] : values_) {
        const std::string& name = key;  // a lambda may not capture a structured binding on every compiler
        std::visit([&](auto& v) { object.emplace_hint(object.end(), name, v); }, value);
    }
    std::string text = json.dump(2) + "\n";
    WriteResult written;
    // What is written must load back.
    if (values_.size() > kMaxKeys || text.size() > kMaxFileBytes) {
        written.error = "the settings have grown past their limits (" + std::to_string(values_.size()) +
                        " keys, " + std::to_string(text.size()) + " bytes)";
    } else {
        written = storage_.WriteAllText(kFileName, text);
    }
    // Only the first failure is logged, as each later change would otherwise repeat the message.
    if (!written.ok && !reportedWriteError_) {
        reportedWriteError_ = true;
        Log::Error("cannot save settings: " + written.error);
    }
}

}  // namespace platform
