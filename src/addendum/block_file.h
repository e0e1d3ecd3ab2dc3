// Block files: the marked block written as a document file holding one one-string document
// (the header 511, 1; the text line by line, soft line ends as one space (none after a space
// or a hyphen) and paragraph ends as CR LF; then 00h 1Ah), and such a file read back into a
// chain of new lines, word-wrapped.
#pragma once
#include "addendum/block_descriptor.h"
#include "addendum/block_ops.h"

#include <string>

inline constexpr int block_version = 511;

// The bytes of the block's text as the file holds them, header and end mark included.
std::string block_file_bytes(const block_descriptor& b);

// Writes the block to `path`, replacing any old file only once the new one is complete.
// False when the file could not be written (an old file is then left as it was).
bool write_block_file(const char* path, const block_descriptor& b);

enum class block_read {
    done,       // `chain` holds the text (at least one line)
    empty,      // the file holds no text
    not_found,  // missing, or not a block file (first word not 511)
    unreadable, // there but not opened or read through (a host failure): nothing is kept
    pool_full,  // the line pool ran out: nothing is kept
};

// Reads the block file at `path` into a chain of new lines: CR, CR LF or a lone LF ends a
// paragraph, a NUL or 1Ah ends the text, every other byte is a character; a line that reaches
// 78 characters is word-wrapped so that its last word starts the next line. The file is left
// as it was.
block_read read_block_file(const char* path, line_chain& chain);
