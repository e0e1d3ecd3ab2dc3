// Key sources for tests: a list of BIOS keystrokes served in order (with a hook that runs
// before each read, to look at the screen the program shows while it waits), the same list
// typed by a typist slower than the program, and a typist who answers Enter to everything.
#pragma once
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <initializer_list>
#include <thread>

// Keys given in advance are waiting: a program that looks ahead or empties the keyboard
// sees them.
struct fake_keys : plat::key_source {
    std::deque<uint16_t> keys;
    std::function<void()> before_read;
    int waits = 0;
    int reads = 0;
    // Keystrokes that become waiting when the program first waits (a key typed meanwhile).
    std::deque<uint16_t> typed_during_wait;

    fake_keys() { plat::set_key_source(this); }
    fake_keys(std::initializer_list<uint16_t> k) : keys(k) { plat::set_key_source(this); }
    ~fake_keys() override { plat::set_key_source(nullptr); }
    fake_keys(const fake_keys&) = delete;
    fake_keys& operator=(const fake_keys&) = delete;

    bool waiting() override { return !keys.empty(); }
    uint16_t read() override {
        ++reads;
        if (before_read) before_read();
        if (keys.empty()) {
            // A program waiting for a key that the test never gives would hang.
            ADD_FAILURE() << "key list exhausted";
            std::abort();
        }
        uint16_t k = keys.front();
        keys.pop_front();
        return k;
    }
    bool wait(int timeout_ms) override {
        ++waits;
        if (!typed_during_wait.empty()) {
            keys.insert(keys.end(), typed_during_wait.begin(), typed_during_wait.end());
            typed_during_wait.clear();
        }
        if (keys.empty() && timeout_ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
        return !keys.empty();
    }
};

// A typist slower than the program: no key is ever waiting before it is read, so nothing is
// emptied away or looked ahead at (while a field is drawn, or by a question that first
// empties the keyboard).
struct slow_keys : fake_keys {
    using fake_keys::fake_keys;
    bool waiting() override { return false; }
};
using scripted_keys = slow_keys; // the name some tests know it by

// Answers Enter to every read ("Hit RETURN when ready" after a failure). No key is ever
// waiting beforehand, so a program that empties the keyboard first does not read forever.
// Installed by the test (plat::set_key_source); it installs nothing itself.
struct enter_keys : plat::key_source {
    bool waiting() override { return false; }
    uint16_t read() override { return 0x1C0D; }
    bool wait(int) override { return true; }
};
