// The save decoder on any bytes: never crashes; a record it accepts, once in range, writes a save that
// reads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/RecordRanges.h"
#include "state/SaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = SaveCodec::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.record) return 0;
    RecordRanges::Apply(*parsed.record, RecordBounds{}, 1767225600);
    auto again = SaveCodec::FromJson(SaveCodec::ToJson(*parsed.record));
    if (!again.record || SaveCodec::ToJson(*again.record) != SaveCodec::ToJson(*parsed.record)) std::abort();
    return 0;
}
