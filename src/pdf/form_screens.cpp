// Drawing the screens of the form through the editor as it arrives on each of them, and
// reading the addendum sections out of the line pool.
#include "pdf/form_screens.h"

#include "editor/editor_state.h"
#include "editor/screen_prep.h"
#include "form/form_tables.h"
#include "form/line_pool.h"
#include "platform/video.h"

#include <cstring>

namespace pdf {
namespace {

// Whether every field of the screen is hidden (the custom page without a definition file).
bool all_hidden(const screen_def& s) {
    for (const field_def* f = s.fields; f && f->ftype != ftype_end; ++f)
        if (kind_of(*f) != HIDDEN) return false;
    return true;
}

} // namespace

std::vector<screen_picture> draw_form_screens() {
    std::vector<screen_picture> out;
    editor_state& e = editor();
    for (int s = 0; s < screen_count; ++s) {
        const screen_def& def = screen_table()[s];
        if (def.letter == 'H' && all_hidden(def)) continue;
        e.page_letter = def.letter;
        e.screen_number = screen_number(s) - 1;
        e.field = -1;
        draw_screen(s);
        screen_picture p;
        p.id = std::string(1, def.letter) + "-" + std::to_string(screen_number(s));
        std::memcpy(p.cells.data(), plat::video_memory(), p.cells.size());
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<section_text> addendum_sections() {
    std::vector<section_text> out;
    for (int s = 0; s < section_count && section_table[s].name[0]; ++s) {
        // Text of the report's own, as the editor's "ADDEND" mark tells it: a first line
        // after any default text that holds text or is followed by more.
        if (!section_holds_text(s)) continue;
        const int count = count_print_lines(s);
        if (count == 0) continue;
        section_text t;
        t.name = section_table[s].name;
        const char* title = section_table[s].menu_text;
        t.title = std::strlen(title) > 3 ? title + 3 : title;
        for (int16_t n = pool().head[s]; n >= 0 && static_cast<int>(t.lines.size()) < count;) {
            const line_record* l = pool_line(n);
            if (!l) break;
            if (!(l->flags & line_ruler)) t.lines.emplace_back(l->text);
            n = l->next;
        }
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace pdf
