// Writing the block as a block file and reading a block file into new lines. A file that is
// read may be any file of the user's: it is taken byte by byte into lines of at most 78
// characters, word-wrapped as typed text is, and given up whole when the pool runs out.
#include "addendum/block_file.h"

#include "addendum/reflow.h"
#include "common/replacing_file.h"
#include "form/line_pool.h"
#include "platform/dos_files.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int chunk_size = 80; // the file is read in chunks of this many bytes
constexpr char cr = 0x0D, lf = 0x0A, end_of_text = 0x1A;

void put_word(std::string& out, int w) {
    out += static_cast<char>(w & 0xFF);
    out += static_cast<char>((w >> 8) & 0xFF);
}

// Frees a chain that may already have lines before `first` (added by a wrap): from the
// first line reached backwards from `last`.
void free_whole_chain(int16_t last) {
    line_chain chain{last, last};
    for (int steps = 0; pool_line(pool_ref(chain.first).prev) && steps < pool_lines; ++steps)
        chain.first = pool_ref(chain.first).prev;
    free_chain(chain);
}

// A new empty line after `prev` (or a first line): -1 when the pool has none.
int16_t new_line(int16_t prev) {
    const int16_t n = alloc_line();
    line_record* r = pool_line(n);
    if (!r) return no_line;
    r->text[0] = 0;
    r->flags = 0;
    r->spare = 0;
    r->prev = prev;
    r->next = no_line;
    if (line_record* p = pool_line(prev)) p->next = n;
    return n;
}

// Whether one line is free, for the split that a wrap makes.
bool line_to_spare() {
    const int16_t n = alloc_line();
    if (n == no_line) return false;
    free_line(n);
    return true;
}

// Whether a line ending in `c` is written joined to the next without a space.
bool joins_bare(char c) {
    return c == ' ' || c == '-';
}

// Puts a space in front of line `n`'s text (which has room for it).
void put_leading_space(int16_t n) {
    line_record& r = pool_ref(n);
    const size_t len = std::strlen(r.text);
    if (len + 1 > static_cast<size_t>(line_text_max)) return;
    std::memmove(r.text + 1, r.text, len + 1);
    r.text[0] = ' ';
}

// Word-wraps the full line `cur`: its last word moves on to `cur`, the text before it to a new
// line before. The space that the break took stays when that line ends in a space or a
// hyphen, which is written joined to the next without one: at the line's end while word wrap
// leaves it room, else in front of the word moved.
void wrap_full_line(int16_t cur) {
    char before[line_text_size];
    std::memcpy(before, pool_ref(cur).text, sizeof before);
    const int16_t old_prev = pool_ref(cur).prev;
    reflow(-1, cur, reflow_local, nullptr);
    if (pool_ref(cur).prev == old_prev) return; // no word moved
    line_record* p = pool_line(pool_ref(cur).prev);
    if (!p) return;
    const size_t k = std::strlen(p->text);
    // An empty line is written as nothing at all, so it needs the space as much.
    if ((k > 0 && !joins_bare(p->text[k - 1])) || before[k] != ' ' ||
        std::strncmp(p->text, before, k) != 0)
        return;
    if (k < static_cast<size_t>(wrap_width)) {
        p->text[k] = ' ';
        p->text[k + 1] = 0;
    } else {
        put_leading_space(cur);
    }
}

} // namespace

std::string block_file_bytes(const block_descriptor& b) {
    std::string out;
    put_word(out, block_version);
    put_word(out, 1);
    int16_t n = b.begin_line;
    for (int steps = 0; pool_line(n) && steps < pool_lines; ++steps) {
        const line_record& r = pool_ref(n);
        int from = 0, to = 0;
        // A ruler line is no text of the block.
        if (!(r.flags & line_ruler) && block_columns(b, n, from, to)) {
            const int len = static_cast<int>(strnlen(r.text, line_text_max));
            const int end = std::min(to + 1, len);
            if (from < end) out.append(r.text + from, static_cast<size_t>(end - from));
            // After the last line only when the block runs past its text.
            if (n != b.end_line || to >= len) {
                if (r.flags & line_para_end)
                    out += "\r\n";
                else if (from < end && !joins_bare(r.text[end - 1]))
                    out += ' '; // a line ending in a space or a hyphen joins without one
            }
        }
        if (n == b.end_line) break;
        n = r.next;
    }
    out += '\0';
    out += end_of_text;
    return out;
}

bool write_block_file(const char* path, const block_descriptor& b) {
    if (!block_ends_set(b)) return false;
    const std::string bytes = block_file_bytes(b);
    replacing_file out;
    if (!out.open(path)) return false;
    out.put(bytes.data(), bytes.size());
    return out.finish() == 0;
}

block_read read_block_file(const char* path, line_chain& chain) {
    chain = line_chain{};
    int handle = -1;
    if (const int rc = plat::dos_open(path, plat::open_read | plat::share_deny_write, handle)) {
        const bool missing = rc == plat::err_file_not_found || rc == plat::err_path_not_found ||
                             rc == plat::err_invalid_drive;
        return missing ? block_read::not_found : block_read::unreadable;
    }
    uint8_t head[4];
    size_t got = 0;
    if (plat::dos_read(handle, head, sizeof head, got) != plat::dos_ok) {
        plat::dos_close(handle);
        return block_read::unreadable;
    }
    if (got != sizeof head || (head[0] | head[1] << 8) != block_version) {
        plat::dos_close(handle);
        return block_read::not_found;
    }

    int16_t cur = new_line(no_line);
    bool full = cur == no_line;
    bool ended = false;
    bool after_cr = false;
    bool failed = false; // a read failed before the end: a part of the text is no block
    uint8_t buf[chunk_size];
    while (!full && !ended) {
        if (plat::dos_read(handle, buf, sizeof buf, got) != plat::dos_ok) {
            failed = true;
            break;
        }
        if (got == 0) break;
        for (size_t i = 0; i < got && !full && !ended; ++i) {
            const char c = static_cast<char>(buf[i]);
            const bool line_end = c == cr || (c == lf && !after_cr);
            after_cr = c == cr;
            if (c == 0 || c == end_of_text) {
                ended = true; // the end of the block's one string
            } else if (line_end) {
                // CR, CR LF and a lone LF end a paragraph.
                pool_ref(cur).flags |= line_para_end;
                const int16_t n = new_line(cur);
                full = n == no_line;
                if (!full) cur = n;
            } else if (c != lf) {
                line_record& r = pool_ref(cur);
                const size_t len = std::strlen(r.text);
                if (c == ' ' && len == static_cast<size_t>(wrap_width)) {
                    // A space after a full line is the break itself: the next word starts
                    // the next line. After a space or a hyphen it starts that line itself,
                    // since such a line is written joined to the next without one.
                    const int16_t n = new_line(cur);
                    full = n == no_line;
                    if (!full) {
                        cur = n;
                        if (joins_bare(r.text[len - 1])) put_leading_space(cur);
                    }
                    continue;
                }
                r.text[len] = c;
                r.text[len + 1] = 0;
                if (len + 1 == static_cast<size_t>(line_text_max)) {
                    // The line is full: its last word moves on to the next line, which the
                    // text goes on in.
                    full = !line_to_spare();
                    if (!full) wrap_full_line(cur);
                }
            }
        }
    }
    plat::dos_close(handle);
    if (full || failed) {
        if (pool_line(cur)) free_whole_chain(cur);
        return full ? block_read::pool_full : block_read::unreadable;
    }
    // The last line ends here; one that received nothing goes.
    int16_t last = cur;
    if (pool_ref(cur).text[0] == 0) {
        last = pool_ref(cur).prev;
        if (line_record* p = pool_line(last)) p->next = no_line;
        free_line(cur);
    }
    if (!pool_line(last)) return block_read::empty;
    chain.last = last;
    chain.first = last;
    for (int steps = 0; pool_line(pool_ref(chain.first).prev) && steps < pool_lines; ++steps)
        chain.first = pool_ref(chain.first).prev;
    return block_read::done;
}
