// Fuzz target: any bytes as a block file read into a chain of new lines (for one input in
// five with only three lines of the pool free). A chain that reads must be sound: linked both
// ways, no line past 77 characters, no line end or end mark in its text, no flag but the
// paragraph end; every other answer takes no line. The chain is then written as a block file
// and read back, and must give the same lines (up to the spaces at their ends) and the same
// bytes when written again.
#include "entry_support.h"

#include "addendum/block_file.h"

#include <cstring>
#include <utility>

namespace {

constexpr char first_path[] = "C:\\DOC\\IN.KVD";
constexpr char again_path[] = "C:\\DOC\\AGAIN.KVD";

using lines = std::vector<std::pair<std::string, uint8_t>>;

// The chain's texts and flags, checked as it goes.
lines chain_lines(const line_chain& c) {
    lines out;
    int16_t prev = no_line;
    int16_t n = c.first;
    for (int steps = 0; n != no_line; ++steps) {
        entry::require(steps < pool_lines, "the chain ends");
        const line_record* r = pool_line(n);
        entry::require(r != nullptr && pool().held[n], "every line of the chain is taken");
        entry::require(r->prev == prev, "the chain is linked backwards");
        const size_t len = strnlen(r->text, line_text_size);
        entry::require(len <= static_cast<size_t>(wrap_width), "word wrap keeps lines to 77");
        entry::require(std::strpbrk(r->text, "\r\n\x1a") == nullptr, "no line end in a line");
        entry::require((r->flags & ~line_para_end) == 0, "a read line has no flag but its end");
        out.emplace_back(std::string(r->text, len), r->flags);
        prev = n;
        if (n == c.last) break;
        n = r->next;
    }
    entry::require(n == c.last && pool_ref(n).next == no_line, "the chain ends at its last line");
    return out;
}

// The lines without the spaces at their ends: where a line ends without a paragraph end, the
// file holds the one space that the break stands for, which a line may keep or lose when read
// again (the last line keeps it, as the block runs past its text).
lines trimmed(lines v) {
    for (auto& [text, flags] : v)
        while (!text.empty() && text.back() == ' ') text.pop_back();
    return v;
}

// The block over the whole chain, as the editor marks what it read: to past the last line's
// text.
block_descriptor whole(const line_chain& c) {
    block_descriptor b;
    b.begin_line = c.first;
    b.begin_col = 0;
    b.end_line = c.last;
    b.end_col = static_cast<int16_t>(line_length(c.last));
    b.state = 2;
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry::set_up();
    entry::write_file("DOC/IN.KVD", data, size);
    std::vector<int16_t> held;
    if (size % 5 == 0)
        while (pool().free_count > 3) held.push_back(alloc_line());
    const uint16_t free_before = pool().free_count;

    line_chain chain;
    const block_read got = read_block_file(first_path, chain);
    if (got != block_read::done) {
        entry::require(pool().free_count == free_before, "a read that gives nothing takes nothing");
    } else {
        const lines read = chain_lines(chain);
        const std::string bytes = block_file_bytes(whole(chain));
        entry::require(write_block_file(again_path, whole(chain)), "the block is written");
        free_chain(chain);
        entry::require(pool().free_count == free_before, "a freed chain gives its lines back");
        for (int16_t n : held) free_line(n);
        held.clear();

        line_chain again;
        entry::require(read_block_file(again_path, again) == block_read::done,
                       "a written block reads back");
        const lines reread = chain_lines(again);
        if (trimmed(reread) != trimmed(read)) {
            for (size_t k = 0; k < read.size() || k < reread.size(); ++k)
                std::fprintf(stderr, "line %zu: [%s] then [%s]\n", k,
                             k < read.size() ? read[k].first.c_str() : "-",
                             k < reread.size() ? reread[k].first.c_str() : "-");
        }
        entry::require(trimmed(reread) == trimmed(read),
                       "a written block reads back as the same lines");
        entry::require(block_file_bytes(whole(again)) == bytes,
                       "a block read back writes the same bytes");
        free_chain(again);
    }
    for (int16_t n : held) free_line(n);
    entry::tidy_up();
    return 0;
}
