// The print program's dispatch points that later work fills: the page command and the
// screens of the print menus. Each has a default that keeps a run going: the page command
// warns as an unknown command does, and the menu screens are drawn in their least form.
#pragma once
#include <cstdint>

struct print_hooks_state {
    // A P command as stored: "P", the page number byte and the indent byte.
    void (*page_command)(const char* command);
    // The main menu screen (the offered letters, the selected one, the key prompt).
    void (*show_main_menu)();
    // The progress line: copy `copy` of `copies` (digits).
    void (*show_progress)(char copy, char copies);
    // Diagnostic keys of the menus while they are on: 1 when the key was one of them.
    int (*diagnostic_key)(uint16_t key);
    void (*help_screen)();
    void (*info_screen)();
    // The configuration and single-page menus: ESC or F3.
    uint16_t (*config_menu)();
    uint16_t (*single_page_menu)();

    // The last values shown on the progress line.
    char progress_copy = '1';
    char progress_copies = '1';
};

print_hooks_state& print_hooks();
// The progress line: shows copy `copy` of `copies` and keeps them.
void show_progress(char copy, char copies);
// The progress line again with its last values (after the alignment prompt).
void show_progress_again();
// Tests: the defaults again.
void reset_print_hooks();
