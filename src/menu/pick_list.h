// The pick-list menu: a box of items, one highlighted, moved with the cursor keys or the
// items' hot keys and chosen with Enter.
#pragma once

// Shows `items` (null-terminated; each item's first character is its hot key, the rest is
// shown) in a box with `title`, the item `first` highlighted. Up, ^E, F5 and Down, ^X, F9
// move by one, Home and End to the ends, a character 33 to 122 to the first item with that
// hot key (letters in upper case). Answers the chosen index on Enter, -1 on Esc or F3. The
// screen under the box and its shadow is restored.
int pick_list(int left, int top, int right, int bottom, const char* title, const char* const* items,
              int first);
