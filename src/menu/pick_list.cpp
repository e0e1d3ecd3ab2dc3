// The pick-list menu: its box, its items and the keys that move the highlight.
#include "menu/pick_list.h"

#include "common/colours.h"
#include "common/frames.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/text.h"
#include "common/windows.h"

#include <cstring>

namespace {

// Item `i` at its row, what follows its hot key padded with blanks to `width`.
void show_item(int left, int top, const char* item, int i, int width, bool selected) {
    // Room for a full row of 80 characters and the closing null; the width is held to 0 to 80
    // before anything is copied.
    char line[81];
    if (width > 80) width = 80;
    if (width < 0) width = 0;
    // An empty item has no hot key to skip, and stepping past its first character would run beyond
    // its end.
    const char* shown = *item ? item + 1 : item;
    size_t n = strnlen(shown, static_cast<size_t>(width));
    std::memcpy(line, shown, n);
    // Padding to the full width makes the highlight a bar of even length whatever the item's text.
    std::memset(line + n, ' ', static_cast<size_t>(width) - n);
    line[width] = 0;
    put_text(top + 3 + i, left + 2, line, selected ? colour_highlight : colour_label);
}

// The first item whose hot key is `key` (letters in upper case), or -1.
int hot_item(const char* const* items, int count, uint16_t key) {
    // With duplicate hot keys the first item wins; a later one is reached with the cursor keys.
    // The cast keeps characters above 127 from turning negative.
    for (int i = 0; i < count; ++i)
        if (to_upper(static_cast<uint8_t>(items[i][0])) == to_upper(key)) return i;
    return -1;
}

} // namespace

int pick_list(int left, int top, int right, int bottom, const char* title, const char* const* items,
              int first) {
    int count = 0;
    while (items[count]) ++count;
    // Items start at left + 2. With left 18 and right 62 the width is 41, so they fill columns 20
    // to 60 and stop short of the right edge.
    int width = right - left - 3;
    int sel = first < 0 || first >= count ? 0 : first;

    // One row and one column more than the box, so that its shadow is saved too. This must happen
    // before the box is drawn.
    window_rect saved{static_cast<uint8_t>(top), static_cast<uint8_t>(left),
                      static_cast<uint8_t>(bottom + 1), static_cast<uint8_t>(right + 1)};
    save_window(saved);
    draw_box(left, top, right, bottom, title, colour_background);
    for (int i = 0; i < count; ++i) show_item(left, top, items[i], i, width, i == sel);

    int answer = -1;
    for (;;) {
        uint16_t k = get_key();
        int next = sel;
        if (k == key_up || k == key_ctrl_e || k == key_f5) {
            if (sel > 0) next = sel - 1;
        } else if (k == key_down || k == key_ctrl_x || k == key_f9) {
            if (sel < count - 1) next = sel + 1;
        } else if (k == key_home) {
            next = 0;
        } else if (k == key_end) {
            next = count > 0 ? count - 1 : 0;
        } else if (k == key_enter) {
            // With an empty list Enter does nothing, and only Esc or F3 leaves.
            if (count > 0) {
                answer = sel;
                break;
            }
        } else if (k == key_esc || k == key_f3) {
            break;
        } else if (k >= 33 && k <= 122) {
            // A hot key just moves the highlight; Enter is still needed to choose.
            int hit = hot_item(items, count, k);
            if (hit >= 0) next = hit;
        }
        // Only the two rows that change are drawn again.
        if (next != sel) {
            show_item(left, top, items[sel], sel, width, false);
            show_item(left, top, items[next], next, width, true);
            sel = next;
        }
    }
    restore_window(saved);
    return answer;
}
