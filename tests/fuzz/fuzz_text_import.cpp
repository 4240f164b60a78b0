// The text import's reading on any pasted text: Base64 or raw JSON, then the record and its ranges.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Base64.h"
#include "platform/Strings.h"
#include "state/RecordRanges.h"
#include "state/SaveCodec.h"

using platform::Base64;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string pasted = platform::Trim(std::string(reinterpret_cast<const char*>(data), size));
    // Raw JSON is not Base64, so it comes through the decoding unchanged, as in the import.
    auto parsed = SaveCodec::FromSave(platform::Trim(Base64::DecodeOrKeep(pasted)));
    if (!parsed.record) return 0;
    RecordRanges::Apply(*parsed.record, RecordBounds{}, 1767225600);
    if (RecordRanges::CharacterCount(parsed.record->characterNick) > RecordRanges::kNickCharacters)
        std::abort();
    // What was imported exports again as a text that imports.
    const std::string exported = Base64::Encode(SaveCodec::ToJson(*parsed.record));
    if (!SaveCodec::FromSave(Base64::DecodeOrKeep(exported)).record) std::abort();
    return 0;
}
