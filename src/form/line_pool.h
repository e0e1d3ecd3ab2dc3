// The addendum's line pool: 400 line records linked into sections by 16-bit line numbers,
// the line flags, the table of section names, allocation and freeing of lines, the free
// count, and the two section queries (first text line, number of print lines).
#pragma once
#include <cstdint>

inline constexpr int pool_lines = 400;
inline constexpr int line_text_size = 80; // text bytes of a record, NUL included
inline constexpr int line_text_max = 78;  // most characters a line ever stores
inline constexpr int wrap_width = 77;     // word wrap keeps lines to this many
inline constexpr int16_t no_line = -1;

// Line flags.
inline constexpr uint8_t line_para_end = 0x01; // hard return: the paragraph ends here
inline constexpr uint8_t line_mark_a = 0x02;   // paragraph mark A (Alt-M, first default paragraph)
inline constexpr uint8_t line_default = 0x08;  // loaded from the DEFAULTS addendum file
inline constexpr uint8_t line_ruler = 0x10;    // a tab ruler, not text
inline constexpr uint8_t line_mark_b = 0x20;   // paragraph mark B (Alt-C)

// The character of a ruler line where it has no tab stop (the stops are 'L', 'R' and 'D');
// also the ruler row's fill.
inline constexpr char no_stop = static_cast<char>(249);

struct line_record {
    int16_t prev; // previous line of the section, -1 for the first
    int16_t next; // next line of the section, -1 for the last
    char text[line_text_size];
    uint8_t flags;
    uint8_t spare; // carried through the addendum file; 0 on lines the editor makes
};
static_assert(sizeof(line_record) == 86, "line records are 86 bytes");

// The form's addendum sections, in file order; the table ends at the first empty name.
inline constexpr int section_name_size = 10;
inline constexpr int section_count = 10;
struct addendum_section {
    char name[section_name_size]; // the TEXT field whose overflow it holds ("1", "2": none)
    const char* menu_text;        // the line of the sections menu
};
extern const addendum_section section_table[section_count + 1];

// Index of the section named `name` (the field id), or -1.
int find_section(const char* name);

// The pool and the section heads. A line is free when both links are -1, it is no section's
// head and it has not been handed out by alloc_line since it was last freed.
struct line_pool {
    line_record* line[pool_lines] = {}; // record of each line number; null while no pool
    int16_t head[section_count] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    uint16_t free_count = 0; // remaining lines
    int16_t last_alloc = pool_lines - 1;
    bool held[pool_lines] = {}; // handed out by alloc_line, not yet freed
    line_record* records = nullptr;
};

// The module's pool (state of the whole run).
line_pool& pool();

// Sets every head to -1 and allocates 400 empty records, all free; a pool created before
// is released first. Answers false when the memory cannot be had: the pool then has no
// records and every operation below refuses (no line, nothing counted). Program start-up
// calls it and registers release_pool with add_exit_release.
bool create_pool();
// Sets every head to -1 and frees the records.
void release_pool();

// The record of line `n`, or null when `n` is not a line of a created pool.
line_record* pool_line(int n);
// The record of line `n`, which the caller knows to be a line of the pool.
line_record& pool_ref(int n);
// Whether line `n` is a ruler line (false for no line).
bool is_ruler_line(int n);
// The characters of line `n`'s text (at most 78).
int line_length(int n);
// Whether line `n` is the head of some section.
bool is_section_head(int n);

// A free line, searched cyclically from one past the line returned last time, or -1 after
// 400 probes. Its record comes cleared: no links, empty text, no flags.
int16_t alloc_line();
// Frees line `n`: links -1, text, flags and spare cleared, one more remaining line. The
// caller unlinks it first. Freeing a line that is already free changes nothing.
void free_line(int16_t n);

// Links line `e` after line `n`.
void link_line_after(int16_t n, int16_t e);
// Links line `e` before line `n` of `section` (moving the section's head when `n` was it).
void link_line_before(int section, int16_t n, int16_t e);
// Takes line `n` out of the chain of `section` (moving the head when it was the head); its
// links become -1.
void unlink_line(int section, int16_t n);
// The first line of the paragraph that holds line `n`: the line after the previous line that
// ends a paragraph, or the chain's first.
int16_t paragraph_start(int16_t n);
// The last line of the chain from line `n` on (a damaged, cyclic chain ends after as many
// steps as the pool has lines).
int16_t last_in_chain(int16_t n);

// Recounts the remaining lines and answers them: every line that no section's chain reaches
// is made free. Call it only while no chain is being built outside the sections (the
// addendum editor does so when it starts).
uint16_t recount_free_lines();

// The first line of the section that is neither a ruler nor default text, or -1. A ruler or
// default-text line at the section's end gets an empty line linked after it first (-1 when
// none is free). With `paragraph`, a default-text line that ends a paragraph ends the search:
// the answer is the first following line that has text and is not a ruler (or -1).
int16_t first_text_line(int section, bool paragraph);

// Whether the section holds text of the report's own: its first text line has text or a
// line after it.
bool section_holds_text(int section);

// Number of non-ruler lines of the section up to and including its last non-ruler line
// with text; 0 for an empty section.
int count_print_lines(int section);
