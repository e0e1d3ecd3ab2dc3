// The form's tables: the record types of screens, static texts, fields, layouts, frames and
// dividers, the field kinds, and the one mutable copy of the screen table that both
// programs use (value buffers, custom-page changes and the scratch layout live in it).
#pragma once
#include "common/screen.h"

#include <cstddef>
#include <cstdint>

// ---- limits ----------------------------------------------------------------------------
inline constexpr int screen_count = 12;
inline constexpr int value_count = 235; // every field of every screen, in table order
inline constexpr int max_layouts = 3;   // per screen: scratch record 0 and up to two more
inline constexpr int custom_field_count = 20;
inline constexpr int custom_label_size = 26; // 25 characters and the NUL
inline constexpr int field_id_size = 8;      // "G-3-43" and the NUL, with room to spare

// The editor's page letters: the form proper, and one letter per screen of the extra pages.
inline constexpr const char form_letters[] = "ABCD";
inline constexpr const char extra_letters[] = "EFGGGH";
inline constexpr char last_form_letter = form_letters[sizeof form_letters - 2];

// Whether a key value (or a letter read from a file) is one of the letters of `letters`.
constexpr bool in_letters(int key, const char* letters) {
    for (const char* p = letters; *p; ++p)
        if (key == *p) return true;
    return false;
}
constexpr bool is_form_letter(int key) {
    return in_letters(key, form_letters);
}
constexpr bool is_extra_letter(int key) {
    return in_letters(key, extra_letters);
}

// ---- field kinds (ftype & 0x0F) --------------------------------------------------------
enum field_kind : uint8_t {
    TEXT = 0,
    HOT_BOX = 1,
    CHOICE = 2,
    CHOICE_TEXT = 3,
    MEMBER = 4,
    NUMBER = 5,
    CALC = 6,
    CALC_ALT = 7,
    MENU = 8,
    ADJUST = 9,
    CODE = 10,
    HIDDEN = 11,
    RTEXT = 13,
};
inline constexpr uint8_t ftype_end = 0xFE;  // ends a field list
inline constexpr uint8_t colour_end = 0xFE; // ends a static text list

// ---- records ---------------------------------------------------------------------------
// A static text: position, text and colour index (titles 0, plain texts 1, questions 4).
struct text_item {
    uint8_t row;
    uint8_t col;
    const char* text;
    uint8_t colour;
};

// One field. `ftype`: low nibble the kind, high nibble the zero-text index. `attr`: low
// nibble the value's colour index, high nibble the decimals code. `link`: the layout of a
// multi-line TEXT-like field (0 = single line), or the member count of a choice head.
struct field_def {
    uint8_t lrow;
    uint8_t lcol;
    const char* label; // "" = no label
    uint8_t ftype;
    uint8_t vrow;
    uint8_t vcol;
    int16_t width;
    uint8_t attr;
    uint8_t link;
    char* value; // width + 1 bytes, NUL-terminated; null before alloc_values
};

// How a long text value flows over the screen (record 0 of a screen's list is scratch).
struct layout_def {
    uint16_t total;
    uint8_t row;
    uint8_t col;
    uint16_t print_len;
    uint16_t screen_len;
    uint8_t row2;
    uint8_t col2;
    uint16_t print_len2;
    uint16_t screen_len2;
};

// Frame box: all four zero = no frame.
struct frame_box {
    uint8_t top;
    uint8_t left;
    uint8_t bottom;
    uint8_t right;
};

// A divider over the frame: kind 1 horizontal, anything else vertical. The record is the
// screen layer's `divider` (row, column, kind, length), which draw_divider takes.
inline constexpr uint8_t divider_horizontal = 1;
inline constexpr uint8_t divider_vertical = 0;
struct divider_list {
    const divider* items;
    int count;
};

struct screen_def {
    char letter; // 'A' to 'H'
    const text_item* texts;
    field_def* fields;
    const frame_box* frame;
    layout_def* layouts;
};

// ---- field accessors -------------------------------------------------------------------
inline field_kind kind_of(const field_def& f) {
    return static_cast<field_kind>(f.ftype & 0x0F);
}
inline int zero_text_of(const field_def& f) {
    return f.ftype >> 4;
}
inline int colour_of(const field_def& f) {
    return f.attr & 0x0F;
}
inline int decimals_of(const field_def& f) {
    return f.attr >> 4;
}
// Kinds that the cursor passes over when it moves from field to field.
inline bool cursor_skips(uint8_t kind) {
    return kind == MEMBER || kind == CALC || kind == CALC_ALT || kind == HIDDEN;
}
// The kinds shown through a layout.
inline bool text_like(uint8_t kind) {
    return kind == TEXT || kind == NUMBER || kind == ADJUST || kind == CODE || kind == RTEXT;
}

// Accepted selection keys of a choice head, by its member count (`link`).
inline constexpr int choice_key_entries = 5;
inline constexpr char choice_keys[choice_key_entries][16] = {"YNyn", "12", "123", "1234", "12345"};

// The word the data-entry program's status line shows for the current field's kind; null
// for the kinds that are never current and for invalid codes.
const char* status_word(uint8_t kind);

// ---- the tables ------------------------------------------------------------------------
// The one mutable copy of the form. Built from the constant definition on first use and by
// reset_form(); labels and static texts are absent until attach_form_texts() (data-entry
// program only), so the print program holds fields without labels and texts.
struct form_state {
    screen_def screens[screen_count];
    field_def fields[value_count + screen_count]; // each screen's list and its end record
    layout_def layouts[screen_count][max_layouts];
    char custom_labels[custom_field_count][custom_label_size];
};

form_state& form();
// Back to the built-in definition: value buffers released, no labels, no static texts.
void reset_form();

// The screen table in report order.
inline screen_def* screen_table() {
    return form().screens;
}
// The dividers drawn over a screen's frame (F-1 and the G screens have some).
divider_list screen_dividers(int screen);
// Number of fields in a screen's list (its end record not counted); 0 for no such screen.
int field_count(int screen);
// Global index of the screen's first value (screen_count gives the total, 235).
int first_value(int screen);
// Number of the screen within its letter, from 1 ("B-2" is 2); 0 for no such screen.
int screen_number(int screen);

// Labels and static texts of the data-entry program: puts every built-in label into its
// field and every screen's text list into the screen table. The custom screen's labels
// come from the definition file and are left alone.
void attach_form_texts();
