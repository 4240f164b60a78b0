#pragma once

#include <cstdlib>
#include <string>
#include <utility>

// Sets an environment variable for the life of the object.
struct ScopedEnvironment {
    std::string name;
    ScopedEnvironment(std::string variable, const char* value) : name(std::move(variable)) {
        setenv(name.c_str(), value, 1);
    }
    ~ScopedEnvironment() { unsetenv(name.c_str()); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
};
