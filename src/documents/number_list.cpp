// The number list: entry by its rules and the numbers read back from it.
#include "documents/number_list.h"

#include "documents/document_file.h"

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The value of the digits from `from` up to the next comma or the end, capped above 512.
int value_at(const char* text, int from, int& next) {
    int v = 0;
    int i = from;
    for (; text[i] && text[i] != ','; ++i)
        if (v <= max_docs) v = v * 10 + (text[i] - '0');
    next = i;
    return v;
}

} // namespace

bool number_list_add(number_list& list, char c) {
    if ((!is_digit(c) && c != ',') || list.length >= number_list_max) return false;
    list.text[list.length] = c;
    list.text[list.length + 1] = 0;
    int start = list.length;
    while (start > 0 && list.text[start - 1] != ',') --start;
    int next = 0;
    if (value_at(list.text, start, next) > max_docs) {
        list.text[list.length] = 0;
        return false;
    }
    ++list.length;
    return true;
}

bool number_list_backspace(number_list& list) {
    if (list.length == 0) return false;
    list.text[--list.length] = 0;
    return true;
}

void number_list_clear(number_list& list) {
    list = number_list{};
}

int number_list_first(const number_list& list) {
    int next = 0;
    return value_at(list.text, 0, next);
}

int number_list_numbers(const number_list& list, int* out, int cap) {
    int n = 0;
    for (int i = 0; list.text[i] && n < cap;) {
        int next = 0;
        bool empty = list.text[i] == ',';
        int v = value_at(list.text, i, next);
        if (!empty) out[n++] = v;
        i = list.text[next] ? next + 1 : next;
    }
    return n;
}
