// The field action tables: which actions run after a key on a field (leave actions), when a
// field is about to become current (entry actions) and after a screen is drawn (screen
// actions), chosen by page letter, screen number and field index.
#pragma once
#include <cstdint>

// An action takes the next field index and the key, and answers a field index.
using field_action = int (*)(int next, int key);
using screen_action = void (*)();

// Matches the current page letter and screen number (from 0) and a field index from `first`
// to `last`. Letter 0 ends a table.
struct action_row {
    char letter;
    uint8_t screen;
    uint8_t first;
    uint8_t last;
    field_action action;
};
struct screen_action_row {
    char letter;
    uint8_t screen;
    screen_action action;
};

// Every row matching the current field runs, in table order, each on the answer of the one
// before; an answer below -2 or above the stop count gives way to the index it was handed.
// `next` is where the editor would go after the key typed on the current field.
int leave_actions(int next, int key);
// The rows matching `field`, the field about to become current.
int entry_actions(int field, int key);
// The drawn-screen action of a screen, when the table has one.
void screen_actions(int screen_number, char letter);
