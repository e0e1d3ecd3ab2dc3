// Word wrap of the addendum's paragraphs: an overlong line is split by taking a new line
// before it, and each line pulls up as much of the following line of its paragraph as fits.
#include "addendum/reflow.h"

#include "form/line_pool.h"

#include <algorithm>
#include <cstring>

namespace {

// Ends the bound of one reflow on a damaged (cyclic) chain; a sound chain needs far fewer.
constexpr int pass_limit = 8 * pool_lines;

bool is_break(char c) {
    return c == ' ' || c == '-';
}

void clear_if_end(block_descriptor* block, int16_t n) {
    if (block && (block->begin_line == n || block->end_line == n)) clear_block(*block);
}

// Points the link that led to `old` (the next link of `prev`, or the section head) at
// `target`. A chain that belongs to no section (`prev` -1 and `old` no head) has no such link.
void relink(int section, int16_t prev, int16_t old, int16_t target) {
    if (line_record* p = pool_line(prev)) {
        p->next = target;
    } else if (section >= 0 && section < section_count && pool().head[section] == old) {
        pool().head[section] = target;
    }
}

// How many leading characters of `f` join a line of `clen` characters. A break is a space
// or a hyphen: the text before the last break that fits moves with the break character; a
// first character that is a break moves alone; an empty line takes 77 characters of a text
// without any break (a forced break).
size_t take_count(size_t clen, const char* f, bool c_empty, bool& forced) {
    size_t j = 0;
    while (clen + j < wrap_width && f[j]) ++j;
    size_t o = j;
    while (o > 0 && !(f[o] == 0 || f[o] == ' ' || (f[o] == '-' && clen + o < wrap_width))) --o;
    if (o > 0) return f[o] ? o + 1 : o;
    if (is_break(f[0])) return 1;
    if (c_empty && j == wrap_width) {
        forced = true;
        return wrap_width;
    }
    return 0;
}

// Joins the front of `f` to the end of `c`, with one space between unless `c` ends in a
// break or the previous pass made a forced break. Answers whether this one was forced. A join
// that would leave `c` over 78 characters (a full line taking a leading space or hyphen) is
// not made.
bool join_front(line_record& c, line_record& f, bool after_forced) {
    char joined[2 * line_text_size];
    size_t clen = std::strlen(c.text);
    std::memcpy(joined, c.text, clen + 1);
    bool spaced = false;
    if (!after_forced && clen > 0 && !is_break(joined[clen - 1])) {
        joined[clen++] = ' ';
        spaced = true;
    }
    bool forced = false;
    size_t moved = take_count(clen, f.text, c.text[0] == 0, forced);
    std::memcpy(joined + clen, f.text, moved);
    clen += moved;
    joined[clen] = 0;
    if ((moved > 0 || spaced) && clen > 0 && joined[clen - 1] == ' ') joined[--clen] = 0;
    if (clen > static_cast<size_t>(line_text_max)) return false;
    std::memcpy(c.text, joined, clen + 1);
    std::memmove(f.text, f.text + moved, std::strlen(f.text) - moved + 1);
    return forced;
}

} // namespace

int16_t reflow(int section, int16_t line, int steps, block_descriptor* block) {
    line_record* start = pool_line(line);
    if (!start || (start->flags & line_ruler)) return line;
    int16_t result = line;
    int16_t c = line;
    bool after_forced = false;
    for (int pass = 0; pass < pass_limit && steps != 0; ++pass) {
        line_record* cr = pool_line(c);
        if (!cr || (cr->flags & line_ruler)) break;
        cr->text[line_text_size - 1] = 0;
        bool split = false;
        if (std::strlen(cr->text) > static_cast<size_t>(wrap_width)) {
            int16_t h = alloc_line();
            if (h == no_line) {
                cr->text[line_text_max] = 0;
            } else {
                // The new line goes before the overlong one and takes its front.
                line_record& hr = *pool_line(h);
                hr.prev = cr->prev;
                hr.next = c;
                hr.flags = cr->flags & ~line_para_end;
                relink(section, cr->prev, c, h);
                cr->prev = h;
                if (result == c) result = h;
                clear_if_end(block, c);
                c = h;
                cr = &hr;
                split = true;
            }
        }
        if (cr->next == no_line || (cr->flags & line_para_end)) break;
        int16_t f = cr->next;
        line_record* fr = pool_line(f);
        // A ruler is never joined, even after a line that lacks its paragraph end.
        if (!fr || (fr->flags & line_ruler)) break;
        fr->text[line_text_size - 1] = 0;
        if (cr->text[0] == 0 && !split) {
            // An empty line inside a paragraph goes.
            relink(section, cr->prev, c, f);
            fr->prev = cr->prev;
            clear_if_end(block, c);
            free_line(c);
            if (result == c) result = f;
            c = f;
            --steps;
            after_forced = false;
            continue;
        }
        after_forced = join_front(*cr, *fr, after_forced);
        if (fr->text[0]) {
            // After a split the rest is joined on with the next line when both fit together.
            const line_record* after = pool_line(fr->next);
            bool again = split && !(fr->flags & line_para_end) && after &&
                         std::strlen(fr->text) + std::strlen(after->text) < wrap_width;
            c = f;
            if (!again) --steps;
        } else {
            clear_if_end(block, f);
            cr->flags |= fr->flags & line_para_end;
            cr->next = fr->next;
            if (line_record* a = pool_line(fr->next)) a->prev = c;
            free_line(f);
            --steps;
        }
    }
    return result;
}

int16_t store_text(int section, int16_t line, const char* text, block_descriptor* block) {
    line_record* r = pool_line(line);
    if (!r) return line;
    int16_t first = line;
    size_t len = std::strlen(text);
    while (len > static_cast<size_t>(line_text_max)) {
        bool forced = false;
        const size_t moved = take_count(0, text, true, forced);
        size_t keep = moved;
        if (text[keep - 1] == ' ') --keep;
        if (keep > 0) {
            int16_t h = alloc_line();
            line_record* hr = pool_line(h);
            if (!hr) break;
            std::memcpy(hr->text, text, keep);
            hr->text[keep] = 0;
            hr->flags = r->flags & ~line_para_end;
            hr->prev = r->prev;
            hr->next = line;
            relink(section, r->prev, line, h);
            r->prev = h;
            if (first == line) first = h;
            clear_if_end(block, line);
        }
        text += moved;
        len -= moved;
    }
    len = std::min(len, static_cast<size_t>(line_text_max));
    std::memcpy(r->text, text, len);
    r->text[len] = 0;
    return first;
}
