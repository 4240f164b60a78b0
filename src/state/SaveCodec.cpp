/*
 * Turns the player's record into JSON text and back, driven by one table, kFields, that pairs a
 * key with a write and a read function for each field. Writing walks the table and passes each
 * member through the ToValue overload for its type. Reading parses the text, looks up each table
 * key and passes its value to the matching FromValue, which returns a problem text instead of
 * throwing. The record being read is a new one, handed over only after the last field has passed,
 * so a rejected text leaves nothing half loaded. FromSave adds a minimum number of keys on top of
 * FromJson.
 */
#include "state/SaveCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "platform/Compat.h"

namespace {

using Record = PlayerStatsInstance;
using WriteJson = nlohmann::ordered_json;  // keeps the keys in field order
using ReadJson = nlohmann::json;

// ---- Writing -------------------------------------------------------------------------------------

template <class T>
T Finite(T value) {
    if (std::isnan(value)) return T{0};
    // The limits are those of T, so an infinite float becomes the largest float; the largest
    // double would be refused when the float field is read back.
    if (std::isinf(value))
        return value > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
    return value;
}

WriteJson ToValue(int32_t value) {
    return value;
}
WriteJson ToValue(int64_t value) {
    return value;
}
WriteJson ToValue(bool value) {
    return value;
}
WriteJson ToValue(const std::string& value) {
    return value;
}
WriteJson ToValue(double value) {
    return Finite(value);
}

// JSON numbers are read as doubles. A float widened to double would read back exactly but print as
// noise (0.3f as 0.30000001192092896), so the shortest text that reads back to the same float is
// written instead, unless going through double would round it to a neighbouring float.
WriteJson ToValue(float value) {
    const float finite = Finite(value);
    char text[32];
    const auto written = platform::FloatToChars(text, text + sizeof text, finite);
    double shortest = 0;
    const auto read = platform::DoubleFromChars(text, written.ptr, shortest);
    // Bits are compared because == would treat -0 and 0 as equal. For 0.3f the text is "0.3", the
    // double 0.3 narrows to the same float bits, and 0.3 is what gets written.
    const bool exact =
        written.ec == std::errc{} && read.ec == std::errc{} &&
        platform::BitCast<uint32_t>(static_cast<float>(shortest)) == platform::BitCast<uint32_t>(finite);
    return exact ? shortest : static_cast<double>(finite);
}

// The element overloads must stay declared above this template: for built-in element types the
// call inside finds only functions declared before it.
template <class T, std::size_t N>
WriteJson ToValue(const std::array<T, N>& values) {
    WriteJson array = WriteJson::array();
    array.get_ref<WriteJson::array_t&>().reserve(N);
    for (const T& value : values) array.push_back(ToValue(value));
    return array;
}

// ---- Reading -------------------------------------------------------------------------------------
// Each FromValue checks one JSON value against a field's type and stores it; it returns what is wrong,
// or an empty text when the value was taken.

std::string Got(const ReadJson& json) {
    // Numbers are quoted with their value, other values only by type, so a long string or array
    // never ends up in the message.
    if (json.is_number()) return "got the number " + json.dump();
    return std::string("got ") + json.type_name();
}

// Serves the 32-bit and 64-bit fields. bool counts as an integral type too, so it is excluded and
// left to its own overload, which takes no numbers.
template <class Int>
std::string FromValue(const ReadJson& json, Int& out) requires std::is_integral_v<Int> &&
    (!std::is_same_v<Int, bool>) {
    using Limits = std::numeric_limits<Int>;
    const auto outOfRange = [&] {
        return json.dump() + " is out of range (" + std::to_string(Limits::min()) + " to " +
               std::to_string(Limits::max()) + ")";
    };
    // Must come before the is_number_integer test, which is also true for unsigned values: one
    // above the int64_t maximum would turn negative there. The parser stores whole numbers without
    // a minus sign as unsigned, so 3000000000 for a 32-bit field is refused here.
    if (json.is_number_unsigned()) {
        const auto value = json.get<uint64_t>();
        if (value > static_cast<uint64_t>(Limits::max())) return outOfRange();
        out = static_cast<Int>(value);
        return {};
    }
    if (json.is_number_integer()) {
        const auto value = json.get<int64_t>();
        if (value < Limits::min() || value > Limits::max()) return outOfRange();
        out = static_cast<Int>(value);
        return {};
    }
    if (json.is_number_float()) {
        // Integers too long for 64 bits arrive here as doubles.
        const double value = json.get<double>();
        // The upper bound is written as -min because min is a power of two and exact as a double,
        // while the int64_t maximum is not. For 32 bits, 2147483648.0 is out of range and 1.5 gets
        // the message below. Both are refused, and so is 1.0; only the wording differs.
        if (!std::isfinite(value) || value < static_cast<double>(Limits::min()) ||
            value >= -static_cast<double>(Limits::min()))
            return outOfRange();
        return "expected an integer (no fraction or exponent), " + Got(json);
    }
    return "expected an integer, " + Got(json);
}

std::string FromValue(const ReadJson& json, double& out) {
    if (!json.is_number()) return "expected a number, " + Got(json);
    // Whole numbers are taken too, so a balance written as 5 reads as 5.0.
    const double value = json.get<double>();
    // The parser already refuses literals beyond the double range; no infinity may enter the record.
    if (!std::isfinite(value)) return "number is out of range for a double";
    out = value;
    return {};
}

std::string FromValue(const ReadJson& json, float& out) {
    if (!json.is_number()) return "expected a number, " + Got(json);
    const double value = json.get<double>();
    // Numbers up to half a step above the largest float round to it (the shortest text of the largest
    // float, 3.4028235e+38, is such a number); anything beyond would become infinity.
    constexpr double kRoundsToMaxFloat = 0x1.ffffffp+127;
    if (!std::isfinite(value)) return "number is out of range for a float";
    if (std::fabs(value) >= kRoundsToMaxFloat) return json.dump() + " is out of range for a float";
    constexpr double kMaxFloat = std::numeric_limits<float>::max();
    // The clamp comes before the cast because converting a double beyond the largest float is
    // undefined. 3.4028235e+38 lies slightly above that float, passes the check and is clamped to
    // it.
    out = static_cast<float>(std::clamp(value, -kMaxFloat, kMaxFloat));
    return {};
}

std::string FromValue(const ReadJson& json, bool& out) {
    // 0 and 1 are refused, not converted.
    if (!json.is_boolean()) return "expected true or false, " + Got(json);
    out = json.get<bool>();
    return {};
}

// null is taken as a string without a value.
std::string FromValue(const ReadJson& json, std::string& out) {
    if (json.is_null()) {
        out.clear();
        return {};
    }
    if (!json.is_string()) return "expected a string, " + Got(json);
    out = json.get_ref<const std::string&>();
    return {};
}

template <class T, std::size_t N>
std::string FromValue(const ReadJson& json, std::array<T, N>& out) {
    if (!json.is_array()) return "expected an array of " + std::to_string(N) + " elements, " + Got(json);
    // The length must match exactly before the loop indexes the JSON array; a shorter or longer
    // one is not padded or cut.
    if (json.size() != N)
        return "expected an array of " + std::to_string(N) + " elements, got " + std::to_string(json.size()) +
               " elements";
    for (std::size_t i = 0; i < N; ++i) {
        // Elements before a bad one are already stored when this returns, which does no harm
        // because FromJson then drops the whole record. The index goes in front, giving for
        // example: element 3: expected an integer, got string.
        std::string problem = FromValue(json[i], out[i]);
        if (!problem.empty()) return "element " + std::to_string(i) + ": " + problem;
    }
    return {};
}

// ---- The field table -----------------------------------------------------------------------------

struct Field {
    // Points at a string literal made by SAVE_FIELD, so it stays valid for the whole run.
    std::string_view key;
    WriteJson (*write)(const Record&);
    std::string (*read)(const ReadJson& value, Record&);
};

// The member pointer is a template argument, so each field gets its own plain function whose
// address fits the table, and the member's type picks the overload at compile time.
template <auto Member>
WriteJson WriteMember(const Record& record) {
    return ToValue(record.*Member);
}

template <auto Member>
std::string ReadMember(const ReadJson& value, Record& record) {
    return FromValue(value, record.*Member);
}

// The key is the member's name turned into text, so renaming a member also renames its key, and
// the value in existing saves would then be skipped as unknown.
#define SAVE_FIELD(name)                                                   \
    Field {                                                                \
#name, &WriteMember < &Record::name>, &ReadMember < &Record::name> \
    }

// Every field of the record, in declaration order: the save file's keys and their order.
constexpr std::array kFields{
    SAVE_FIELD(actuaCashLimitDay),
    SAVE_FIELD(actualAttenionIdleGain),
    SAVE_FIELD(actualAttention),
    SAVE_FIELD(actualAttentionClickGain),
    SAVE_FIELD(actualBirdDay),
    SAVE_FIELD(actualCash),
    SAVE_FIELD(actualCashIdleGain),
    SAVE_FIELD(actualClickJoke),
    SAVE_FIELD(actualClicks),
    SAVE_FIELD(actualDecision),
    SAVE_FIELD(actualInformation),
    SAVE_FIELD(actualQuest),
    SAVE_FIELD(actualQuestion),
    SAVE_FIELD(actualRank),
    SAVE_FIELD(birdJoke),
    SAVE_FIELD(boughtAnswer),
    SAVE_FIELD(cashEarnedLimit),
    SAVE_FIELD(characterCity),
    SAVE_FIELD(characterId),
    SAVE_FIELD(characterNick),
    SAVE_FIELD(clickAttentionBooster),
    SAVE_FIELD(dailyRewardDay),
    SAVE_FIELD(daysPlayed),
    SAVE_FIELD(deletedAccounts),
    SAVE_FIELD(DoneRisikActions),
    SAVE_FIELD(gameLanguage),
    SAVE_FIELD(gender),
    SAVE_FIELD(givedLennyBoost),
    SAVE_FIELD(givedMaxUpgradeLevels),
    SAVE_FIELD(idleAttentionBooster),
    SAVE_FIELD(lastPlayDay),
    SAVE_FIELD(lastRisikActionDay),
    SAVE_FIELD(lastTime),
    SAVE_FIELD(lennyUnlock),
    SAVE_FIELD(lowerSettings),
    SAVE_FIELD(maxIdeGainDay),
    SAVE_FIELD(menuFade),
    SAVE_FIELD(musicVolume),
    SAVE_FIELD(nightClickMultipler),
    SAVE_FIELD(particlesEnabled),
    SAVE_FIELD(playerAbuse),
    SAVE_FIELD(questionAnswerDay),
    SAVE_FIELD(ratedGame),
    SAVE_FIELD(savedCheatTime),
    SAVE_FIELD(secondsInWorkLeft),
    SAVE_FIELD(secretUnlock),
    SAVE_FIELD(sfxVolume),
    SAVE_FIELD(shopGivedAttentionClickGain),
    SAVE_FIELD(shopGivedAttentionIdleGain),
    SAVE_FIELD(shopGivedCashIdleGain),
    SAVE_FIELD(shopPriceMultipler),
    SAVE_FIELD(shopProgress),
    SAVE_FIELD(shopProgressMultipler),
    SAVE_FIELD(showedDonut),
    SAVE_FIELD(showedOnion),
    SAVE_FIELD(showedOrange),
    SAVE_FIELD(showedPlusTip),
    SAVE_FIELD(showedSatan),
    SAVE_FIELD(studyProgress),
    SAVE_FIELD(totalDoneRisikActions),
    SAVE_FIELD(totalWorkProgress),
    SAVE_FIELD(workInProgress),
    SAVE_FIELD(workProgress),
    SAVE_FIELD(wrritedPosts),
};

#undef SAVE_FIELD

// Counts the record's fields at compile time (the largest number of initialisers its aggregate
// initialisation accepts), so that a field added to the record without a row above stops the build.
struct AnyValue {
    // Declared without a body: it is used only inside a requires expression, which is checked but
    // never run.
    template <class T>
    operator T() const;
};

template <class T, class... Values>
constexpr std::size_t CountFields() {
    // Adds one initialiser per step until the braces no longer compile. For a struct of two
    // fields, one and two values fit, three do not, and the result is 2. An AnyValue converts to a
    // whole std::array, so an array field counts once.
    if constexpr (requires { T{Values{}..., AnyValue{}}; })
        return CountFields<T, Values..., AnyValue>();
    else
        return sizeof...(Values);
}

// Only the number of rows is compared; their order has to be kept by hand.
static_assert(CountFields<Record>() == kFields.size(), "every field of the record needs a row in kFields");

std::string ParseErrorMessage(const nlohmann::json::parse_error& error, std::size_t size) {
    // The parser counts the end of input as one more byte, so a 10-byte text cut short reports
    // byte 11, while a bad character inside it reports at most 10.
    if (error.byte > size) return "the save text is not valid JSON: it ends too early (truncated?)";
    return "the save text is not valid JSON (error at byte " + std::to_string(error.byte) + " of " +
           std::to_string(size) + ")";
}

}  // namespace

std::string SaveCodec::ToJson(const PlayerStatsInstance& record) {
    WriteJson object = WriteJson::object();
    object.get_ref<WriteJson::object_t&>().reserve(kFields.size());
    for (const Field& field : kFields) {
        object.emplace(field.key, field.write(record));
    }
    return object.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

SaveCodec::ParseResult SaveCodec::FromJson(std::string_view text) {
    try {
        // Checked before parsing, since the parsed document takes memory in proportion to the
        // text.
        if (text.size() > kMaxTextBytes)
            return {nullptr, "the save text is " + std::to_string(text.size()) +
                                 " bytes, more than the limit of " + std::to_string(kMaxTextBytes) +
                                 " (16 MiB)"};
        // These four are the whitespace characters of JSON. Without this check a blank file would
        // be reported as truncated.
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
            return {nullptr, "the save text is empty"};

        ReadJson document;
        try {
            document = ReadJson::parse(text.begin(), text.end());
        } catch (const nlohmann::json::parse_error& error) {
            return {nullptr, ParseErrorMessage(error, text.size())};
        } catch (const nlohmann::json::out_of_range&) {
            // A literal such as 1e999 is valid JSON but raises this other exception type, so it
            // gets its own message.
            return {nullptr, "the save text holds a number too large for a double"};
        }
        if (!document.is_object())
            return {nullptr, std::string("the save text must be a JSON object, got ") + document.type_name()};

        auto record = std::make_unique<Record>();
        std::size_t keysFound = 0;
        // Looping over the table and not over the document is what lets unknown keys pass
        // unnoticed and missing ones keep the defaults.
        for (const Field& field : kFields) {
            const auto found = document.find(field.key);
            if (found == document.end()) continue;
            ++keysFound;
            std::string problem = field.read(*found, *record);
            // The first bad value ends the read, and keysFound in this result stays 0 however many
            // keys came before.
            if (!problem.empty()) return {nullptr, "key \"" + std::string(field.key) + "\": " + problem};
        }
        return {std::move(record), {}, keysFound};
    } catch (const std::exception& error) {
        return {nullptr, std::string("the save text could not be read: ") + error.what()};
    } catch (...) {
        return {nullptr, "the save text could not be read"};
    }
}

SaveCodec::ParseResult SaveCodec::FromSave(std::string_view text) {
    ParseResult parsed = FromJson(text);
    // The record test comes first because a rejected text also has keysFound 0, and its own
    // message would be replaced by this one. A bare {} passes FromJson with 0 keys and is stopped
    // here; 47 keys are refused, 48 accepted.
    if (parsed.record && parsed.keysFound < kMinSaveKeys)
        return {nullptr,
                "it holds " + std::to_string(parsed.keysFound) + " of the save's " +
                    std::to_string(kFields.size()) + " keys; it is not a save",
                parsed.keysFound};
    return parsed;
}
