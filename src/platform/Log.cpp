/*
 * Puts the program name, if set, before each message and hands the line to the sink, or to stderr
 * when none is set.
 */
#include "platform/Log.h"

#include <cstdio>

namespace platform {

namespace {
Log::Sink& CurrentSink() {
    // Built on first use, so logging also works during static initialisation.
    static Log::Sink sink;
    return sink;
}

std::string& ProgramName() {
    static std::string name;
    return name;
}

void Write(const std::string& message) {
    const std::string line = ProgramName().empty() ? message : ProgramName() + ": " + message;
    if (auto& sink = CurrentSink()) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
}  // namespace

void Log::SetProgramName(std::string name) {
    ProgramName() = std::move(name);
}

void Log::Error(const std::string& message) {
    Write("error: " + message);
}

void Log::Info(const std::string& message) {
    Write(message);
}

Log::Sink Log::SetSink(Sink sink) {
    // The moved-from sink has an unspecified value until the next line assigns it.
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

}  // namespace platform
