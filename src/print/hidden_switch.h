// The hidden switches that turn the diagnostic keys on: an environment variable whose name
// the program holds only in inverted form, and a key sequence typed in the main menu.
#pragma once
#include <cstdint>

// Whether the diagnostic environment variable is set.
bool diagnostic_variable_set();
// The three letters (upper case) that follow character 255 or 254 in the main menu.
inline constexpr char hidden_key_letters[] = {'Z', 'Q', 'X', '\0'};
// The name of the diagnostic variable, restored from its inverted form (for tests and docs).
const char* diagnostic_variable_name();
