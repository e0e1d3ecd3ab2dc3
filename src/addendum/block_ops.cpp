// The block's work on the lines of a section: order of its ends, the columns it holds on each
// line, a chain of lines linked in at the cursor, the copy and the deletion. Neither the copy
// nor the deletion reflows: the lines they leave stay as they are.
#include "addendum/block_ops.h"

#include "form/line_pool.h"

#include <algorithm>
#include <cstring>

namespace {

int length_of(int16_t n) {
    return static_cast<int>(strnlen(pool_ref(n).text, line_text_max));
}

// Whether walking forward from `from` reaches `to` (`from` itself included).
bool reaches(int16_t from, int16_t to) {
    int16_t n = from;
    for (int steps = 0; pool_line(n) && steps < pool_lines; ++steps) {
        if (n == to) return true;
        n = pool_ref(n).next;
    }
    return false;
}

// Points the link that leads to `old` (from `prev`, or the section head) at `target`.
void relink(int section, int16_t prev, int16_t target) {
    if (line_record* p = pool_line(prev))
        p->next = target;
    else
        pool().head[section] = target;
}

// The line before every ruler from `from` to `to` (inclusive, the ruler may follow `to`) gets
// the paragraph end, unless it is a ruler itself.
void end_paragraphs_before_rulers(int16_t from, int16_t to) {
    int16_t n = from;
    for (int steps = 0; pool_line(n) && steps < pool_lines; ++steps) {
        line_record& r = pool_ref(n);
        if (!(r.flags & line_ruler) && is_ruler_line(r.next)) r.flags |= line_para_end;
        if (n == to) break;
        n = r.next;
    }
}

// The characters of line `n` that `b` holds, cut to its text: [from, end).
bool held_text(const block_descriptor& b, int16_t n, int& from, int& end) {
    int to = 0;
    if (!block_columns(b, n, from, to)) return false;
    end = std::min(to + 1, length_of(n));
    if (from > end) from = end;
    return true;
}

} // namespace

bool block_ends_set(const block_descriptor& b) {
    return pool_line(b.begin_line) && pool_line(b.end_line);
}

bool line_in_section(int section, int16_t n) {
    if (section < 0 || section >= section_count) return false;
    return reaches(pool().head[section], n);
}

bool block_in_section(int section, const block_descriptor& b) {
    return block_ends_set(b) && line_in_section(section, b.begin_line) &&
           line_in_section(section, b.end_line);
}

void order_block(block_descriptor& b) {
    if (!block_ends_set(b)) return;
    if (b.begin_line == b.end_line) {
        if (b.end_col < b.begin_col) std::swap(b.begin_col, b.end_col);
        return;
    }
    if (!reaches(b.begin_line, b.end_line)) {
        std::swap(b.begin_line, b.end_line);
        std::swap(b.begin_col, b.end_col);
    }
}

bool block_columns(const block_descriptor& b, int16_t n, int& from, int& to) {
    if (!pool_line(b.begin_line) || !pool_line(n)) return false;
    const bool end_set = pool_line(b.end_line) != nullptr;
    if (!reaches(b.begin_line, n)) return false;
    if (end_set && n != b.end_line && reaches(b.end_line, n)) return false; // after the end
    from = n == b.begin_line ? b.begin_col : 0;
    to = end_set && n == b.end_line ? b.end_col : line_text_max;
    if (from < 0) from = 0;
    if (is_ruler_line(n)) {
        if (from >= line_text_max || to < from) return false;
        from = 0;
        to = line_text_max;
    }
    return to >= from;
}

void free_chain(line_chain& chain) {
    int16_t n = chain.first;
    for (int steps = 0; pool_line(n) && steps < pool_lines; ++steps) {
        const int16_t next = n == chain.last ? no_line : pool_ref(n).next;
        free_line(n);
        n = next;
    }
    chain = line_chain{};
}

bool link_chain_at(int section, int16_t line, int col, const line_chain& chain,
                   chain_split* split) {
    if (!pool_line(line) || !pool_line(chain.first) || !pool_line(chain.last)) return false;
    line_record& l = pool_ref(line);
    const int len = length_of(line);
    if (is_ruler_line(line) && col > 0) col = len;
    if (split) *split = chain_split{};
    if (col > 0 && col < len) {
        const int16_t rest = alloc_line();
        line_record* r = pool_line(rest);
        if (!r) return false;
        std::memcpy(r->text, l.text + col, static_cast<size_t>(len - col) + 1);
        r->flags = l.flags;
        r->spare = 0;
        l.text[col] = 0;
        l.flags &= static_cast<uint8_t>(~line_para_end);
        r->prev = line;
        r->next = l.next;
        if (line_record* after = pool_line(l.next)) after->prev = rest;
        l.next = rest;
        if (split) *split = chain_split{line, col, rest};
    }
    line_record& first = pool_ref(chain.first);
    line_record& last = pool_ref(chain.last);
    int16_t before = line, after = l.next;
    if (col == 0) {
        before = l.prev;
        after = line;
    }
    first.prev = before;
    last.next = after;
    relink(section, before, chain.first);
    if (line_record* a = pool_line(after)) a->prev = chain.last;
    end_paragraphs_before_rulers(pool_line(before) ? before : chain.first, chain.last);
    return true;
}

bool copy_block(int section, block_descriptor& b, int16_t line, int col, chain_split* split) {
    if (!block_ends_set(b) || !pool_line(line)) return false;
    order_block(b);
    const int len = length_of(line);
    if (is_ruler_line(line) && col > 0) col = len;
    // The cursor inside the block: a copy there would copy into itself.
    const bool one_line = b.begin_line == b.end_line;
    bool inside = false;
    if (one_line) {
        inside = line == b.begin_line && col > b.begin_col && col <= b.end_col && col < len;
    } else if (reaches(b.begin_line, line) && !(line != b.end_line && reaches(b.end_line, line))) {
        if (line == b.begin_line)
            inside = col > b.begin_col;
        else if (line == b.end_line)
            inside = col <= b.end_col && col < len;
        else
            inside = true;
    }
    if (inside) return false;

    // A new line for every line of the block, all or none; one more for a split.
    line_chain chain;
    bool short_of_lines = false;
    int16_t n = b.begin_line;
    for (int steps = 0; pool_line(n) && steps < pool_lines; ++steps) {
        int from = 0, end = 0;
        if (held_text(b, n, from, end)) {
            const int16_t c = alloc_line();
            line_record* r = pool_line(c);
            if (!r) {
                short_of_lines = true;
                break;
            }
            std::memcpy(r->text, pool_ref(n).text + from, static_cast<size_t>(end - from));
            r->text[end - from] = 0;
            r->flags = pool_ref(n).flags;
            r->spare = 0;
            r->prev = chain.last;
            r->next = no_line;
            if (line_record* p = pool_line(chain.last))
                p->next = c;
            else
                chain.first = c;
            chain.last = c;
        }
        if (n == b.end_line) break;
        n = pool_ref(n).next;
    }
    if (short_of_lines || chain.first == no_line) {
        free_chain(chain);
        return false;
    }
    if (!link_chain_at(section, line, col, chain, split)) {
        free_chain(chain);
        return false;
    }
    // The copy's end: the end column as it falls on the copied text.
    const int16_t end_col =
        one_line ? static_cast<int16_t>(b.end_col - std::max<int16_t>(b.begin_col, 0)) : b.end_col;
    b.begin_line = chain.first;
    b.begin_col = 0;
    b.end_line = chain.last;
    b.end_col = end_col;
    return true;
}

void follow_copy(block_descriptor& b, const chain_split& split, const block_descriptor& copy) {
    if (split.rest != no_line) {
        auto move = [&](int16_t& line, int16_t& col) {
            if (line == split.line && col >= split.col) {
                line = split.rest;
                col = static_cast<int16_t>(col - split.col);
            }
        };
        move(b.begin_line, b.begin_col);
        move(b.end_line, b.end_col);
        return;
    }
    if (b.begin_line != b.end_line && pool_line(copy.begin_line) && pool_line(copy.end_line) &&
        pool_ref(copy.begin_line).prev == b.begin_line) {
        b.begin_line = pool_ref(copy.end_line).next;
        b.begin_col = 0;
    }
}

int delete_block(int section, block_descriptor& b, int16_t& line) {
    if (!block_in_section(section, b)) {
        clear_block(b);
        return 0;
    }
    order_block(b); // lines may have moved since the ends were marked
    const int16_t first = b.begin_line, last = b.end_line;
    const bool one_line = first == last;
    const int bc = std::max<int>(b.begin_col, 0);
    const int ec = b.end_col;
    // What stays of the two end lines.
    const bool begin_stays = bc > 0 && !(is_ruler_line(first) && bc < line_text_max);
    const bool end_rest = !is_ruler_line(last) && ec + 1 < length_of(last);
    const bool first_stays = one_line ? begin_stays || end_rest : begin_stays;
    const bool last_stays = !one_line && end_rest;

    // The cursor leaves the block: back to the nearest line that stays, or else forward.
    auto in_block = [&](int16_t n) {
        if (!reaches(first, n) || (n != last && reaches(last, n))) return false;
        return !(n == first && first_stays);
    };
    int moved_up = 0;
    int16_t c = line;
    bool at_head = false;
    while (pool_line(c) && in_block(c)) {
        if (pool_ref(c).prev == no_line) {
            at_head = true;
            break;
        }
        c = pool_ref(c).prev;
        ++moved_up;
    }
    if (at_head) {
        moved_up = 0;
        c = (one_line ? first_stays : last_stays) ? last : pool_ref(last).next;
    }

    // The end lines keep what lies outside the block.
    line_record& f = pool_ref(first);
    if (one_line) {
        if (first_stays) {
            const int len = length_of(first);
            const int cut = std::min(bc, len);
            const int after = std::min(ec + 1, len);
            std::memmove(f.text + cut, f.text + after, static_cast<size_t>(len - after) + 1);
        }
    } else {
        if (begin_stays) f.text[std::min(bc, length_of(first))] = 0;
        if (last_stays) {
            line_record& l = pool_ref(last);
            const int len = length_of(last);
            std::memmove(l.text, l.text + ec + 1, static_cast<size_t>(len - ec - 1) + 1);
        }
    }
    // The lines between go, and the end lines that keep nothing.
    const int16_t before = first_stays ? first : f.prev;
    const int16_t after = (one_line ? first_stays : last_stays)
                              ? (one_line ? pool_ref(first).next : last)
                              : pool_ref(last).next;
    int16_t n = first_stays ? f.next : first;
    for (int steps = 0; pool_line(n) && n != after && steps < pool_lines; ++steps) {
        const int16_t next = pool_ref(n).next;
        free_line(n);
        n = next;
    }
    relink(section, before, after);
    if (line_record* a = pool_line(after)) a->prev = before;
    if (is_ruler_line(after) && pool_line(before) && !is_ruler_line(before))
        pool_ref(before).flags |= line_para_end;

    if (pool().head[section] == no_line) {
        const int16_t e = alloc_line();
        if (line_record* r = pool_line(e)) {
            r->text[0] = 0;
            r->flags = 0;
            r->spare = 0;
            pool().head[section] = e;
        }
        c = e;
    } else if (!pool_line(c)) {
        c = pool().head[section];
    }
    line = c;
    clear_block(b);
    return moved_up;
}
