// The number list typed after F6, in the list windows and in the addendum: digits and
// commas, at most 40 characters, no number above 512.
#pragma once

inline constexpr int number_list_max = 40;

struct number_list {
    char text[number_list_max + 1] = {};
    int length = 0;
};

// Appends a digit or a comma when the list holds fewer than 40 characters and its last
// number stays at most 512; answers whether it was taken.
bool number_list_add(number_list& list, char c);
// Removes the last character; false when the list is empty.
bool number_list_backspace(number_list& list);
void number_list_clear(number_list& list);
// The first number of the list (the document number); 0 when the list starts with none.
int number_list_first(const number_list& list);
// The numbers of the list in order (empty places between commas left out), at most `cap`;
// answers how many.
int number_list_numbers(const number_list& list, int* out, int cap);
