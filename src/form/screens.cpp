// The screen table: the twelve screens in report order with their frames and dividers, and
// the one mutable copy of the form (form()) that is built from the constant definition.
#include "form/definition.h"
#include "form/values.h"

#include <iterator>

namespace {
// Builds one row of the screen table. The field and layout counts are deduced from the array
// types, so they follow the tables when entries are added or removed.
template <size_t F, size_t L>
constexpr screen_definition screen(char letter, const field_def (&fields)[F],
                                   const layout_def (&layouts)[L], frame_box frame) {
    return {letter, fields, static_cast<int>(F), layouts, static_cast<int>(L), frame};
}
} // namespace

// The position in this table is the screen index used by the functions below: 0 is A-1, 7 is F-1,
// 8 to 10 are the three G screens and 11 is H-1. The G screens share one constant field table, but
// build() copies it once for each, so every G screen has fields of its own.
const screen_definition screen_definitions[screen_count] = {
    screen('A', fields_a1, layouts_single, {6, 15, 17, 64}),
    screen('B', fields_b1, layouts_b1, {3, 0, 21, 79}),
    screen('B', fields_b2, layouts_b2, {3, 0, 21, 79}),
    screen('C', fields_c1, layouts_c1, {4, 0, 21, 79}),
    screen('C', fields_c2, layouts_c2, {2, 0, 23, 79}),
    screen('D', fields_d1, layouts_d1, {5, 0, 20, 79}),
    screen('E', fields_e1, layouts_single, {1, 0, 23, 79}),
    screen('F', fields_f1, layouts_single, {2, 0, 23, 79}),
    screen('G', fields_g, layouts_single, {1, 0, 23, 79}),
    screen('G', fields_g, layouts_single, {1, 0, 23, 79}),
    screen('G', fields_g, layouts_single, {1, 0, 23, 79}),
    screen('H', fields_h1, layouts_single, {2, 0, 23, 79}),
};

namespace {

constexpr divider dividers_f1[] = {
    {13, 0, divider_horizontal, 79},
    {15, 0, divider_horizontal, 79},
};
// Both verticals start on the row of the horizontal line and split the area below it into three
// columns.
constexpr divider dividers_g[] = {
    {8, 0, divider_horizontal, 79},
    {8, 26, divider_vertical, 16},
    {8, 53, divider_vertical, 16},
};

// Without the data-entry program's texts every screen has an empty text list.
constexpr text_item no_texts[] = {texts_end};

// Lays the fields of all screens one after another in f.fields, each run closed by an end mark.
// With 6 fields in the first screen, they take slots 0 to 5, the mark takes slot 6 and the next
// screen starts at slot 7.
void build(form_state& f) {
    field_def* next = f.fields;
    for (int s = 0; s < screen_count; ++s) {
        const screen_definition& d = screen_definitions[s];
        screen_def& sc = f.screens[s];
        sc.letter = d.letter;
        sc.texts = no_texts;
        sc.fields = next;
        sc.frame = &d.frame; // nothing ever changes a frame
        sc.layouts = f.layouts[s];
        for (int i = 0; i < d.field_count; ++i) *next++ = d.fields[i];
        *next++ = field_def{0, 0, "", ftype_end, 0, 0, 0, 0, 0, nullptr};
        // Unused layout slots are cleared too, so a rebuild leaves nothing from before.
        for (int i = 0; i < max_layouts; ++i)
            f.layouts[s][i] = i < d.layout_count ? d.layouts[i] : layout_def{};
    }
    for (auto& label : f.custom_labels) label[0] = 0;
}

} // namespace

form_state& form() {
    static form_state f = [] {
        form_state fresh{};
        build(fresh);
        return fresh;
    }();
    return f;
}

// The buffers are released first because build() overwrites the field entries that point to them.
// Afterwards the fields need alloc_values() again before they can hold text.
void reset_form() {
    free_values();
    build(form());
}

divider_list screen_dividers(int screen) {
    if (screen == 7) return {dividers_f1, static_cast<int>(std::size(dividers_f1))};
    if (screen >= 8 && screen <= 10) return {dividers_g, static_cast<int>(std::size(dividers_g))};
    return {nullptr, 0};
}

int field_count(int screen) {
    if (screen < 0 || screen >= screen_count) return 0;
    const field_def* f = form().screens[screen].fields;
    int n = 0;
    while (f[n].ftype != ftype_end) ++n;
    return n;
}

// Counts values without the end marks, so screen 3 starts at slot first_value(3) + 3 of the field
// array. An index equal to screen_count is allowed and gives the total number of values.
int first_value(int screen) {
    if (screen < 0 || screen > screen_count) return -1;
    int index = 0;
    for (int s = 0; s < screen; ++s) index += screen_definitions[s].field_count;
    return index;
}

// Counts from 1 within the letter: index 9 finds one earlier G, at index 8, and answers 2. An
// index out of range answers 0.
int screen_number(int screen) {
    if (screen < 0 || screen >= screen_count) return 0;
    int n = 1;
    for (int s = 0; s < screen; ++s)
        if (screen_definitions[s].letter == screen_definitions[screen].letter) ++n;
    return n;
}
