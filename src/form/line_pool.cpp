// The addendum's line pool: creation and release, the section table, cyclic allocation,
// freeing and recounting of lines, and the first-text-line and print-line queries.
#include "form/line_pool.h"

#include <cstring>
#include <new>

// Keeps a fixed array of 400 line records and chains them by line number into doubly linked
// sections, one head per section. create_pool must succeed before a line can be had. alloc_line
// then hands out a cleared, held line, a link function puts it into a chain, and unlink_line
// followed by free_line gives it back. All of this works on the one object that pool() returns.
// The loops that follow links are bounded by the pool size, so a cyclic chain cannot hang them.
const addendum_section section_table[section_count + 1] = {
    {"1", "1  1. <Beginning Addenda>"},
    {"B-1-1", "B  B. Building Interior"},
    {"B-1-3", "B  B. Building Exterior"},
    {"B-2-1", "B  B. Site"},
    {"B-2-3", "B  B. Major Appliances"},
    {"C-1-3", "C  C. Plumbing and Electrical Comments"},
    {"C-1-6", "C  C. Workmanship and Materials Comments"},
    {"C-2-3", "C  C. Economic Conditions Comments"},
    {"C-2-6", "C  C. Significant Changes Comments"},
    {"2", "2  2. <Ending Addenda>"},
    {"", ""},
};

namespace {

void clear_record(line_record& r) {
    r.prev = no_line;
    r.next = no_line;
    std::memset(r.text, 0, sizeof r.text);
    r.flags = 0;
    r.spare = 0;
}

// The held flag covers a line that alloc_line gave out but nobody has linked yet; the head test
// covers a section's only line, whose links are both -1 as well.
bool is_free(int n) {
    const line_pool& p = pool();
    const line_record& r = *p.line[n];
    return !p.held[n] && r.prev == no_line && r.next == no_line && !is_section_head(n);
}

// Links an empty line after `n`, the last line of its section.
bool append_empty_line(int16_t n) {
    int16_t e = alloc_line();
    if (e == no_line) return false;
    link_line_after(n, e);
    return true;
}

bool valid_section(int section) {
    return section >= 0 && section < section_count;
}

} // namespace

line_pool& pool() {
    static line_pool p;
    return p;
}

int find_section(const char* name) {
    for (int s = 0; s < section_count && section_table[s].name[0]; ++s)
        if (std::strcmp(section_table[s].name, name) == 0) return s;
    return -1;
}

bool create_pool() {
    // Releasing first resets the heads and counts, so a failed allocation below leaves an empty
    // pool rather than a half-built one.
    release_pool();
    line_pool& p = pool();
    p.records = new (std::nothrow) line_record[pool_lines];
    if (!p.records) return false;
    for (int n = 0; n < pool_lines; ++n) {
        p.line[n] = &p.records[n];
        clear_record(p.records[n]);
        p.held[n] = false;
    }
    p.free_count = pool_lines;
    // The search starts one past this number, so the first line handed out is (399 + 1) % 400 = 0.
    p.last_alloc = pool_lines - 1;
    return true;
}

void release_pool() {
    line_pool& p = pool();
    for (int16_t& h : p.head) h = no_line;
    delete[] p.records;
    p.records = nullptr;
    for (int n = 0; n < pool_lines; ++n) {
        p.line[n] = nullptr;
        p.held[n] = false;
    }
    p.free_count = 0;
    p.last_alloc = pool_lines - 1;
}

line_record* pool_line(int n) {
    if (n < 0 || n >= pool_lines) return nullptr;
    return pool().line[n];
}

// Dereferences without a test: the number must be 0 to 399 and the pool must exist. Where either
// is in doubt, use pool_line and check for null.
line_record& pool_ref(int n) {
    return *pool_line(n);
}

bool is_ruler_line(int n) {
    const line_record* r = pool_line(n);
    return r && (r->flags & line_ruler);
}

int line_length(int n) {
    return static_cast<int>(strnlen(pool_ref(n).text, line_text_max));
}

bool is_section_head(int n) {
    for (int16_t h : pool().head)
        if (h == n) return true;
    return false;
}

int16_t alloc_line() {
    line_pool& p = pool();
    if (!p.records) return no_line;
    int n = p.last_alloc;
    for (int probe = 0; probe < pool_lines; ++probe) {
        n = (n + 1) % pool_lines;
        if (!is_free(n)) continue;
        // Held until freed, so that a line not yet linked anywhere is not handed out twice.
        p.held[n] = true;
        clear_record(*p.line[n]);
        p.last_alloc = static_cast<int16_t>(n);
        if (p.free_count > 0) --p.free_count;
        return static_cast<int16_t>(n);
    }
    return no_line;
}

void free_line(int16_t n) {
    line_record* r = pool_line(n);
    if (!r) return;
    clear_record(*r);
    line_pool& p = pool();
    // Only a held line raises the count, so freeing the same line twice does not count it twice.
    if (!p.held[n]) return;
    p.held[n] = false;
    if (p.free_count < pool_lines) ++p.free_count;
}

void link_line_after(int16_t n, int16_t e) {
    line_record& r = pool_ref(n);
    line_record& x = pool_ref(e);
    x.prev = n;
    x.next = r.next;
    // r.next must still name the old successor here; if it were set to e first, e would become its
    // own predecessor.
    if (line_record* q = pool_line(r.next)) q->prev = e;
    r.next = e;
}

void link_line_before(int section, int16_t n, int16_t e) {
    line_record& r = pool_ref(n);
    line_record& x = pool_ref(e);
    x.prev = r.prev;
    x.next = n;
    // Without a previous line, n was the first of its chain, so the section's head moves to e.
    // With a section number out of range only the links change.
    if (line_record* p = pool_line(r.prev))
        p->next = e;
    else if (valid_section(section))
        pool().head[section] = e;
    r.prev = e;
}

void unlink_line(int section, int16_t n) {
    line_record& r = pool_ref(n);
    if (line_record* p = pool_line(r.prev))
        p->next = r.next;
    else if (valid_section(section))
        pool().head[section] = r.next;
    if (line_record* x = pool_line(r.next)) x->prev = r.prev;
    // The held flag stays as it was, so a line from alloc_line can be linked elsewhere and is not
    // handed out again before free_line or a recount.
    r.prev = r.next = no_line;
}

int16_t paragraph_start(int16_t n) {
    for (int steps = 0; steps < pool_lines; ++steps) {
        const line_record* p = pool_line(pool_ref(n).prev);
        if (!p || (p->flags & line_para_end)) break;
        n = pool_ref(n).prev;
    }
    return n;
}

int16_t last_in_chain(int16_t n) {
    for (int steps = 0; pool_ref(n).next != no_line && steps < pool_lines; ++steps)
        n = pool_ref(n).next;
    return n;
}

uint16_t recount_free_lines() {
    line_pool& p = pool();
    if (!p.records) return p.free_count = 0;
    bool reached[pool_lines] = {};
    for (int16_t h : p.head) {
        // A chain is never longer than the pool; the bound also ends a damaged, cyclic one.
        int steps = 0;
        for (int16_t n = h; pool_line(n) && !reached[n] && steps < pool_lines; ++steps) {
            reached[n] = true;
            // Linked lines become held even if alloc_line never gave them out, so that a later
            // free_line counts them.
            p.held[n] = true;
            n = p.line[n]->next;
        }
    }
    uint16_t count = 0;
    for (int n = 0; n < pool_lines; ++n) {
        if (reached[n]) continue;
        clear_record(*p.line[n]);
        p.held[n] = false;
        ++count;
    }
    return p.free_count = count;
}

int16_t first_text_line(int section, bool paragraph) {
    if (!valid_section(section)) return no_line;
    int16_t c = pool().head[section];
    for (int steps = 0; pool_line(c); ++steps) {
        if (steps > pool_lines) return no_line; // a damaged, cyclic chain
        line_record& r = *pool_line(c);
        if (!(r.flags & (line_ruler | line_default))) return c;
        const uint8_t default_end = line_default | line_para_end;
        // Only a default line that also carries the hard return ends the search; other default
        // lines are passed over.
        if (paragraph && (r.flags & default_end) == default_end && !(r.flags & line_ruler)) {
            // The default paragraph ends here: the first line with text after it, if any.
            int16_t d = r.next;
            for (int k = 0; pool_line(d) && k < pool_lines; ++k, d = pool_line(d)->next) {
                const line_record& t = *pool_line(d);
                if (!(t.flags & line_ruler) && t.text[0]) return d;
            }
            return no_line;
        }
        // This query can change the chain: it may use up a free line to put an empty one after a
        // closing ruler or default line. r refers to the record itself, so r.next is then the new
        // line.
        if (r.next == no_line && !append_empty_line(c)) return no_line;
        c = r.next;
    }
    return no_line;
}

bool section_holds_text(int section) {
    // An empty line that the search has just appended has neither text nor a successor, so such a
    // section still answers false.
    const line_record* r = pool_line(first_text_line(section, false));
    return r && (r->text[0] != 0 || r->next != no_line);
}

int count_print_lines(int section) {
    if (!valid_section(section)) return 0;
    int count = 0, printed = 0;
    int16_t c = pool().head[section];
    for (int steps = 0; pool_line(c) && steps < pool_lines; ++steps) {
        const line_record& r = *pool_line(c);
        if (!(r.flags & line_ruler)) {
            ++count;
            // Remembers the count at the latest line with text, which drops trailing blank lines
            // but keeps inner ones: text, blank, text, blank gives count 4 and printed 3.
            if (r.text[0]) printed = count;
        }
        c = r.next;
    }
    return printed;
}
