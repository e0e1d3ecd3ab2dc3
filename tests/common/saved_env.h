// An environment variable put back as it was when the test ends.
#pragma once
#include <cstdlib>
#include <string>

struct saved_env {
    const char* name;
    std::string value;
    bool had;
    explicit saved_env(const char* n) : name(n) {
        const char* v = std::getenv(n);
        had = v != nullptr;
        value = v ? v : "";
    }
    ~saved_env() {
        if (had)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    }
    saved_env(const saved_env&) = delete;
    saved_env& operator=(const saved_env&) = delete;
};
