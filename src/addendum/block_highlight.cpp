// Drawing the shown block over a text row: the characters of the line that the block holds,
// from the begin column on the begin line, up to the end column on the end line, all of every
// line between; with only the begin marked, on to the section's end.
#include "addendum/block_highlight.h"

#include "addendum/addendum_editor.h"
#include "addendum/block_ops.h"
#include "form/line_pool.h"

#include <algorithm>
#include <cstring>

void draw_block_highlight(int row, int16_t n) {
    const addendum_editor_state& e = addendum_editor();
    const line_record* r = pool_line(n);
    if (e.block.state == 0 || !r) return;
    int from = 0, to = 0;
    if (!block_columns(e.block, n, from, to)) return;
    const int len = static_cast<int>(strnlen(r->text, row_cells));
    for (int c = from; c <= std::min(to, len - 1); ++c)
        put_char_at(row, text_col + c, static_cast<uint8_t>(r->text[c]), block_colour);
}
