// The print menus' diagnostic keys, live while the diagnostic keys are on: the data dump, the
// heap listing, a DOS shell, the built-in colour tables and two test flags.
#pragma once
#include <cstdint>

// Carries out `key` when it is a diagnostic key and answers 1; else 0. Nothing happens, and
// 0 is answered, while the diagnostic keys are off.
int diagnostic_key(uint16_t key);
// Ctrl-D: the print state, the tables, the selected PAK and the page maps, screen by screen.
void data_dump();
