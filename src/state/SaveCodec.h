#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "state/PlayerStatsInstance.h"

// Converts the player's record to and from the save text: one compact JSON object with one key per
// field of PlayerStatsInstance, named exactly like the field and in the field order. The same text is
// written to Save.json and, in Base64, is the text save the player can copy to another device.
//
// Writing:
// - ints and longs as JSON integers, doubles as the shortest text that reads back to the same double,
//   floats as the shortest text that reads back (through double) to the same float; every number reads
//   back bit for bit, including -0.
// - NaN is written as 0, +inf and -inf as the largest and lowest finite value of the field's type, so
//   the file always stays readable (JSON has no form for them).
// - Strings are always JSON strings; a string without a value is written as "". Bytes that are not
//   valid UTF-8 are written as U+FFFD.
//
// Reading starts from a fresh record: missing keys keep their defaults and unknown keys are ignored. A
// string may also be null, read as empty. Anything else that does not fit the record rejects the whole
// text with a message naming the key and the problem: invalid or truncated JSON, a top level that is not
// an object, a value of the wrong type, an array of the wrong length, a number that is not whole for an
// integer field, or out of range of the field's type, and a text longer than kMaxTextBytes.
class SaveCodec {
  public:
    // Far above a real save (about 2 KiB); caps the memory a damaged or hostile file can cost.
    static constexpr std::size_t kMaxTextBytes = 16u * 1024u * 1024u;

    struct ParseResult {
        std::unique_ptr<PlayerStatsInstance> record;  // null when the text was rejected
        std::string error;                            // empty on success
        std::size_t keysFound = 0;                    // how many of the record's keys the text held
    };

    // Fewer of the record's keys than this, and the JSON is some other file (settings.json, a bare
    // {}): no save. A save of an older version of the game may lack the few keys added since.
    static constexpr std::size_t kMinSaveKeys = 48;

    static std::string ToJson(const PlayerStatsInstance& record);

    // Never throws.
    static ParseResult FromJson(std::string_view text);
    // What the game takes as a save, from its file or pasted: FromJson, and a text with fewer than
    // kMinSaveKeys of the record's keys is rejected too. Never throws.
    static ParseResult FromSave(std::string_view text);
};
