// The form's built-in definition as constant tables, shared by the files that hold them:
// per screen its field list and layouts (both programs) and its labels and static texts
// (data-entry program only). form() is built from these.
#pragma once
#include "form/form_tables.h"

// A field record of the definition: no label, no value buffer yet.
constexpr field_def fld(uint8_t lrow, uint8_t lcol, uint8_t kind, uint8_t vrow, uint8_t vcol,
                        int16_t width, uint8_t attr = 0, uint8_t link = 0) {
    return field_def{lrow, lcol, "", kind, vrow, vcol, width, attr, link, nullptr};
}
// attr of a value: decimals code in the high nibble, colour index in the low one.
constexpr uint8_t dec_col(int decimals, int colour) {
    return static_cast<uint8_t>(decimals << 4 | colour);
}

// A screen's built-in fields, layouts (record 0 included) and frame.
struct screen_definition {
    char letter;
    const field_def* fields;
    int field_count;
    const layout_def* layouts;
    int layout_count;
    frame_box frame;
};
extern const screen_definition screen_definitions[screen_count];

// Field lists and layouts, by screen.
extern const field_def fields_a1[6];
extern const field_def fields_b1[4];
extern const field_def fields_b2[5];
extern const field_def fields_c1[6];
extern const field_def fields_c2[7];
extern const field_def fields_d1[6];
extern const field_def fields_e1[35];
extern const field_def fields_f1[17];
extern const field_def fields_g[43]; // G-1, G-2 and G-3 alike
extern const field_def fields_h1[20];

extern const layout_def layouts_single[1];
extern const layout_def layouts_b1[3];
extern const layout_def layouts_b2[3];
extern const layout_def layouts_c1[3];
extern const layout_def layouts_c2[3];
extern const layout_def layouts_d1[2];

// Labels (one per field, "" for none) and static texts (ended by colour_end), by screen:
// A-1 to D-1 (the form proper), E-1 to H-1 (the extra pages). The custom screen has no
// built-in labels (`labels` null).
struct screen_texts {
    const char* const* labels;
    int label_count;
    const text_item* texts;
};
extern const screen_texts form_page_texts[6];
extern const screen_texts extra_page_texts[6];

// Every screen's text list starts with the form's name and the screen's title line.
constexpr text_item form_name{0, 31, "REINSPECTION FORM", 0};
constexpr text_item title(uint8_t col, const char* text) {
    return {1, col, text, 0};
}
constexpr text_item texts_end{0, 0, "", colour_end};
