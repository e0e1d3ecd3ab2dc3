// Screen preparation: clearing, frame and dividers of a screen of the screen table, then
// draw_page over them.
#include "editor/screen_prep.h"

#include "common/colours.h"
#include "common/frames.h"
#include "common/screen.h"
#include "editor/draw_page.h"
#include "form/form_tables.h"

namespace {} // namespace

void prepare_screen(int screen) {
    clear_screen(colour_background);
    if (screen < 0 || screen >= screen_count) return;
    const screen_def& s = screen_table()[screen];
    if (s.frame) {
        const frame_box& b = *s.frame;
        draw_frame(window_rect{b.top, b.left, b.bottom, b.right});
    }
    divider_list d = screen_dividers(screen);
    for (int i = 0; i < d.count; ++i) draw_divider(d.items[i]);
}

void draw_screen(int screen) {
    prepare_screen(screen);
    if (screen < 0 || screen >= screen_count) return;
    screen_def& s = screen_table()[screen];
    draw_page(s.texts, s.fields, s.layouts);
}
