#pragma once

#include <functional>
#include <string>

namespace platform {

// Messages for the player's terminal and for maintainers: one line each, on stderr, after the program's
// name when the front end has set one ("name: error: ..."). Tests capture them with SetSink.
class Log {
  public:
    static void SetProgramName(std::string name);
    static void Error(const std::string& message);
    static void Info(const std::string& message);
    // Replaces the output (nullptr restores stderr). Returns the previous sink.
    using Sink = std::function<void(const std::string& line)>;
    static Sink SetSink(Sink sink);
};

}  // namespace platform
