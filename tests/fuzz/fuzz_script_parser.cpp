// The script language on any text: every line is a command or an error naming its line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::ScriptParseResult result =
        app::Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const app::ScriptCommand& command : result.commands) {
        if (command.line < 1) std::abort();
        if (command.op == app::ScriptOp::ClockAdvance &&
            !(std::abs(command.seconds) <= app::Script::kMaxClockJumpSeconds))
            std::abort();
    }
    return 0;
}
