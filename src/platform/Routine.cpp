#include "platform/Routine.h"

#include <exception>
#include <string>

#include "platform/Log.h"

namespace platform {

// A routine that throws ends there; the game goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("a waiting routine failed: ") + e.what());
    } catch (...) {
        Log::Error("a waiting routine failed");
    }
}

}  // namespace platform
