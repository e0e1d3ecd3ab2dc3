// The stateline: the one-line text that carries the print state between processes. Building
// it from the state, checking it, taking the state from it, and replaying its menu keys.
#pragma once
#include <cstdint>

// The stateline of a queued report: menu letter A, or C when letter C is offered.
inline constexpr const char* default_stateline_a =
    "F~A1~0101NF1F01TN0000FFFF~1~130~F000100~FF~01@@@@@@@@@@@@@@@@@@@@@@@@@@~4";
inline constexpr const char* default_stateline_c =
    "F~C1~0101NF1F01TN0000FFFF~1~130~F000100~FF~01@@@@@@@@@@@@@@@@@@@@@@@@@@~4";

// Two upper-case hexadecimal digits of a value 0-255 (a static text, valid until the next
// call); any other value ends the program.
const char* to_hex(int value);
// Rebuilds st.stateline from the state with function character `function`, and checks it.
void build_stateline(char function);
// Checks st.stateline: at most 74 characters from "!" to "~"; unless its function is K, at
// least eight "~" and the version "4" after the eighth. Every fault ends the program.
void ck_stateline();
// Checks st.stateline and fills the state from its sections 2-7; with PRINT_KRB in the
// environment, also turns on the PAK trace and diagnostic keys and unlocks the locked flags.
void get_stateline_data();
// Checks st.stateline and pushes the keys of its section 1 so that they are read first, in
// their written order.
void replay_keys();
// Sets st.stateline from a text (cut to the buffer; an oversized one still shows as such).
void set_stateline(const char* text);
// Every locked flag upper-cased; copies unlocked.
void unlock_flags();
