#include "platform/Log.h"

#include <cstdio>

namespace platform {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void Write(const std::string& line) {
    if (auto& sink = CurrentSink()) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
}  // namespace

void Log::Error(const std::string& message) {
    Write("attention-span: error: " + message);
}

void Log::Info(const std::string& message) {
    Write("attention-span: " + message);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

}  // namespace platform
