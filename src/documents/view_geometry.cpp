// The list windows' geometry: scraps on two rows of 48; a group's fields one below the
// other; a field with a layout over rows of its continuation length; a one-line field on
// one row (two of half its width when it is long). The window is centred, goes below a
// field in the upper half of the screen and above one in the lower half, and is no higher
// than its entries need.
#include "documents/view_geometry.h"

#include "documents/field_groups.h"
#include "form/lookups.h"

#include <algorithm>

namespace {

constexpr int min_width = 40, max_width = 79;
constexpr int wide = 70;      // wider entries are split
constexpr int split_len = 65; // the rows of a split layout
constexpr int long_line = 66; // a one-line field this long takes two rows of half its width
constexpr int middle_row = 13;
constexpr int last_window_row = 23;
constexpr int no_field_width = 78; // an addendum section that names no field

struct sizing {
    int width;
    entry_part part;
};

const layout_def* layout_of(const field_def& f, const layout_def* layouts) {
    if (!layouts || f.link == 0 || f.link >= max_layouts) return nullptr;
    const layout_def& l = layouts[f.link];
    return l.screen_len2 > 0 ? &l : nullptr;
}

// One field of a group: through its layout, or on one row (two when wider than 70).
sizing group_member(const field_def& f, const layout_def* l) {
    if (l) {
        int len = l->screen_len2;
        int rows = std::max(1, f.width / len);
        if (len + 5 > wide) {
            len = split_len;
            rows = f.width / split_len + 1;
        }
        return {std::min(l->screen_len2 + 5, wide),
                entry_part{0, std::min<int>(l->screen_len, len), len, rows, f.width}};
    }
    if (f.width > wide) {
        int half = (f.width + 1) / 2;
        return {f.width / 2 + 5, entry_part{0, half, half, 2, f.width}};
    }
    return {f.width, entry_part{0, f.width, f.width, 1, f.width}};
}

void one_line(view_geometry& g, int width) {
    g.right = width + 9;
    g.capacity = width;
    if (width >= long_line) {
        int half = (width + 1) / 2;
        g.part[0] = {0, half, half, 2, width};
        g.rows = 2;
    } else {
        g.part[0] = {0, width, width, 1, width};
        g.rows = 1;
    }
}

// Width (in g.right for now), rows and parts from the field.
void size_for_field(view_geometry& g, const char* id) {
    int screen = 0, number = 0;
    const field_def* f = find_field(id, &screen, &number);
    if (!f) {
        one_line(g, no_field_width);
        return;
    }
    const field_def* fields = screen_table()[screen].fields;
    const layout_def* layouts = screen_table()[screen].layouts;
    const int i = number - 1;
    const int group = group_size(id);
    if (group > 1) {
        int width = 0, rows = 0;
        g.parts = 0;
        for (int k = 0; k < group && k < max_doc_strings && fields[i + k].ftype != ftype_end; ++k) {
            sizing s = group_member(fields[i + k], layout_of(fields[i + k], layouts));
            s.part.row = rows;
            g.part[g.parts++] = s.part;
            rows += s.part.rows;
            width = std::max(width, s.width);
        }
        g.right = 9 + width;
        g.rows = rows + 1;
        g.capacity = f->width;
        return;
    }
    if (const layout_def* l = layout_of(*f, layouts)) {
        int width = std::max<int>(l->screen_len, l->screen_len2 + 14);
        g.part[0] = {0, l->screen_len, l->screen_len2, f->width / l->screen_len2, f->width};
        if (width > max_width) {
            width = max_width;
            g.part[0] = {0, split_len, split_len, f->width / split_len + 1, f->width};
        }
        g.part[0].rows = std::max(1, g.part[0].rows);
        g.right = width;
        g.rows = g.part[0].rows + 1;
        g.capacity = l->total;
        return;
    }
    one_line(g, f->width);
}

// The box around `row`, no higher than the entries need, the entries centred in it.
void place(view_geometry& g, int row) {
    const bool below = row < middle_row;
    g.top = below ? row + 1 : 0;
    g.bottom = below ? last_window_row : row - 2;
    int height = g.bottom - g.top + 1;
    int avail = std::max(1, height - g.margin - 1);
    g.rows = std::clamp(g.rows, 1, avail);
    for (int k = 0; k < g.parts; ++k) {
        entry_part& p = g.part[k];
        p.rows = std::max(0, std::min(p.rows, g.rows - p.row));
    }
    g.per_page = avail / g.rows;
    int need = g.rows * g.per_page + g.margin + 3;
    if (height > need) {
        if (below)
            g.bottom = g.top + need - 1;
        else
            g.top = g.bottom - need + 1;
        height = need;
    }
    int left_over = height - g.margin - 1 - g.rows * g.per_page;
    g.margin += std::max(0, left_over) / 2;
}

} // namespace

view_geometry list_geometry(bool scraps, const char* field, int row) {
    view_geometry g;
    g.parts = 1;
    if (scraps) {
        g.right = 62;
        g.rows = 3;
        g.part[0] = {0, 48, 48, 2, 96};
        g.capacity = 96;
    } else {
        size_for_field(g, field ? field : "");
    }
    const int width = std::clamp(g.right, min_width, max_width);
    g.left = (80 - width) / 2;
    g.right = g.left + width - 1;
    // No string runs past the box's right edge.
    const int room = width - entry_text_col - 1;
    for (int k = 0; k < g.parts; ++k) {
        g.part[k].first = std::clamp(g.part[k].first, 1, room);
        g.part[k].next = std::clamp(g.part[k].next, 1, room);
    }
    place(g, std::clamp(row, 0, 24));
    return g;
}
