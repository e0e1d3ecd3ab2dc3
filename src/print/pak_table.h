// The block table of the loaded PAK file: loading a PAK with every format check, the page
// order NORM, ALT or INV, and reading only the head of a PAK for the menu.
#pragma once
#include "print/pak_lines.h"

#include <cstdint>

inline constexpr int pak_blocks_max = 105;     // blocks 0-104
inline constexpr int pak_command_slots = 36;   // room for 34 commands, the fatal 35th and a null
inline constexpr int pak_lines_per_block = 35; // non-comment lines after the N line: 34 and "*"

// One block: its title (null ends the table), the N line and its commands, each beginning
// with its type character, with their modifier masks.
struct pak_block {
    char* title = nullptr;
    int16_t hidden = 0;
    int16_t ord = 0;
    int16_t rep = 0;
    int16_t pagetype = 0;
    int16_t draft_ptype = 0;
    int16_t final_ptype = 0;
    char* com[pak_command_slots] = {};
    uint8_t mod1[pak_command_slots] = {};
    uint8_t mod2[pak_command_slots] = {};
};

struct pak_table_state {
    pak_block block[pak_blocks_max + 1]; // and the end marker
    char path[pak_path_size] = {};       // the PAK last loaded, quoted by run faults
};

pak_table_state& pak_table();
// Frees every text of the table and clears it.
void free_pak_table();

// Empties the table, reads the PAK at `path` into it and applies set_pakorder. Every fault
// in the file ends the program with its message and line; a missing file ends it with
// "loadpak() PAK file [%s] not found".
void loadpak(const char* path);
// Reorders the loaded blocks by st.order_f: N as in the file, I reversed, A by their ord
// numbers with the blocks of ord 0 emptied.
void set_pakorder();
// Reads the head of a PAK: answers its title (release with heap_release), or null when the
// file cannot be opened; `printer` becomes the first printer entry whose paper is the first
// block's final paper type, or -902 when none is. Faults in the head end the program.
char* read_pak_title(const char* path, int16_t& printer);

// The number of loaded blocks (those with a rep of 1 or more).
int pak_block_count();
