// The key table of the field editor: what a key typed on (or handed back by the text field
// editor from) the current field does: the next, previous or same field, leaving the screen,
// saving, the calculator, and the commands of later layers.
#pragma once

struct key_result {
    int field; // the field to go on with, -1 to leave the screen
    bool tail; // false: the field is edited again at once, without leaving it
};

// Acts on `key` typed on field `i` of the screen being edited (edit_loop()). The key may be
// changed: F3 for Esc, -1 for a move back out of the screen, 0 for a printable key that a
// choice field took.
key_result field_key(int i, int& key);

// The field before `i` that the cursor can stop on; -1 (with `key` -1) when there is none, so
// that the screen before is shown.
int previous_field(int i, int& key);
// The next field on the same value row as `i`, going round the list; `i` when there is none.
int tab_field(int i);
// The same backwards; from field 0 it goes round from the stop count.
int back_tab_field(int i);
