#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

// Sets an environment variable for the life of the object, then puts back what was there before.
struct ScopedEnvironment {
    std::string name;
    std::optional<std::string> previous;
    ScopedEnvironment(std::string variable, const char* value) : name(std::move(variable)) {
        if (const char* old = std::getenv(name.c_str())) previous = old;
        setenv(name.c_str(), value, 1);
    }
    ~ScopedEnvironment() {
        if (previous) {
            setenv(name.c_str(), previous->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
};
