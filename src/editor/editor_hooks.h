// The form editor's seams: what the program installs at start-up from the modules that the
// editor does not call itself (the text field editor, the addendum sections, the document
// store, extraction, the draw-program menu, the save of the report), each with a stand-in of
// the editor's own until it is filled. Help (Alt-H) goes through the common layer's seam.
#pragma once
#include "editor/calculator_line.h"
#include "editor/draw_layout.h"
#include "form/form_tables.h"

// The stand-in text editing: the whole text (up to the layout's capacity) loaded into the
// simple line input's buffer and shown along the layout; typing works on the first row.
line_editing plain_field_editing();
void plain_field_prepare(const layout_def& layout, const char* text);

struct editor_hooks_state {
    // Field mode of the text field editor on the shared line buffer: `prepare` is
    // SCREEN_CONVERT of the layout and INIT_TEXT of the text, `edit` is EDIT_TEXT from a
    // cursor index, which pushes the key it hands back. Stand-in: plain single-line input on
    // the layout's first row (the line buffer shared with the calculator's own input).
    line_editing text;
    // The calculator's input line: the text field editor in prompt mode. Stand-in: the simple
    // line input.
    line_editing calculator;
    // Shows a field's text through its layout: the text field editor's flow. Stand-in: the
    // text written plainly along the layout.
    text_drawer draw_text_field;

    // Whether the field id names an addendum section: -1 no, 0 an empty one, 1 one that holds
    // text. Stand-in: no field names a section.
    int (*section_state)(const char* id);
    // F6 on field `i`: the document commands; answers the field to go on with.
    // Stand-in: beep and stay.
    int (*apply_document)(field_def* fields, int i);
    // Alt-X: the page's values taken from another report. Stand-in: beep.
    void (*extract)();
    // Alt-O: the draw-program menu. Stand-in: beep.
    void (*draw_menu)();
    // Leaving a field: gives up this station's claim on the field's document file or the
    // scrap file, when it holds one. Stand-in: no claims are held.
    void (*release_claims)();
    // Saves the report and its addendum file, asking while one cannot be written: 0 saved,
    // 1 given up. Stand-in: nothing is written (1).
    int (*save_files)();
    // Whether the text field editor is in addendum mode (the addendum editor is open).
    // Stand-in: never.
    bool (*addendum_mode)();
};

editor_hooks_state& editor_hooks();
// Tests: every seam at its stand-in.
void reset_editor_hooks();
