// The text import's reading on any pasted text: Base64 or raw JSON, then the record and its ranges.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/GameManagear.h"
#include "shell/StringExtensions.h"
#include "state/RecordRanges.h"
#include "state/SaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string pasted = StringExtensions::Trim(std::string(reinterpret_cast<const char*>(data), size));
    auto parsed = SaveCodec::FromJson(StringExtensions::Trim(GameManagear::Base64Decode(pasted)));
    if (!parsed.record) return 0;
    RecordRanges::Apply(*parsed.record, RecordBounds{}, 1767225600);
    if (RecordRanges::CharacterCount(parsed.record->characterNick) > RecordRanges::kNickCharacters)
        std::abort();
    // What was imported exports again as a text that imports.
    const std::string exported = GameManagear::Base64Encode(SaveCodec::ToJson(*parsed.record));
    if (!SaveCodec::FromJson(GameManagear::Base64Decode(exported)).record) std::abort();
    return 0;
}
