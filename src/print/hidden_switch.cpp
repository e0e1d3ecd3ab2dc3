// The diagnostic environment variable's name, kept inverted so that it does not show in the
// program file, and its test.
#include "print/hidden_switch.h"

#include "platform/process.h"

#include <cstddef>

namespace {

// Every byte complemented.
constexpr unsigned char inverted_name[] = {0xAF, 0xB4, 0xA9, 0xAB, 0xA0,
                                           0xBD, 0xBA, 0xB1, 0xBC, 0xB7};

} // namespace

const char* diagnostic_variable_name() {
    static char name[sizeof inverted_name + 1];
    for (size_t i = 0; i < sizeof inverted_name; ++i)
        name[i] = static_cast<char>(~inverted_name[i] & 0xFF);
    name[sizeof inverted_name] = '\0';
    return name;
}

bool diagnostic_variable_set() {
    return plat::dos_getenv(diagnostic_variable_name()) != nullptr;
}
