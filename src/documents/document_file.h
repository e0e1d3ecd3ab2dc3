// The document file and the scrap file: a header (version 511, count) and up to 512
// documents of one to ten NUL-terminated strings, each ended by a 1Ah byte; counting,
// reading, writing (replace or append), tail moves, renumbering and alphabetizing.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int doc_version = 511;
inline constexpr int max_docs = 512;
inline constexpr int max_doc_strings = 10;
inline constexpr int doc_buffer_size = 4096;
inline constexpr uint8_t end_of_doc = 0x1A;

// The reading buffer every scan goes through: the bytes read ahead of the file position,
// `fill` of them, of which those from `pos` on are still unread.
struct document_file_state {
    uint8_t buf[doc_buffer_size] = {};
    int fill = 0;
    int pos = 0;
    // A read of the file failed (not its end): set by every scan, cleared by read_doc and by
    // each write, so that a document that could not be read is not taken for a missing one.
    bool read_failed = false;
    // Test seam: called with the new file's path when a rewrite is complete, just before it
    // takes the old file's place.
    void (*before_replace)(const char* new_path) = nullptr;
};

document_file_state& document_file();
// Tests: an empty buffer and no seam.
void reset_document_file();

// The count from the header; 0 when the file cannot be opened, the header is short or the
// version is not 511.
int count_docs(const char* path);

// Document `n` (from 1) as a null-terminated array of at most 10 strings, each allocated, in
// an allocated array (free with free_doc). Null when the file cannot be opened, the header is
// short, the version is wrong (after the bad-version message) or the document is not in the
// file; an empty array for n below 1. After a null answer, document_file().read_failed says
// that the file could not be opened or read, rather than that it does not hold the document.
char** read_doc(const char* path, int n);
// Frees every string of a document from read_doc and then the array.
void free_doc(char** doc);

// Writes the strings (null-terminated array, at most 10 used) as document n when n is one
// of the documents that read back (1 <= n <= count, as far as the file holds them), else
// appends them after those. Answers the document's 0-based index (the number that reads the
// strings back, less one), -1 when nothing was written, -2 when the file was missing and could
// not be created. A write that is not a plain append to a sound file writes a new file that
// takes the old one's place only when complete (dropping what lay beyond the sound
// documents); a failed append is cut off again, so the file is never left half-written.
// A file that is there but cannot be opened ends the program with "write_doc - ERROR #%d"
// (code 2), after saving the report while it is being edited.
int write_doc(const char* path, const char* const* strings, int n);

// Creates a missing document file holding no documents (hidden, that is claimed, on a shared
// locking drive): 0 when created, 1 when it exists already, -2 when it cannot be created.
int create_doc_file(const char* path);

// Moves everything from `offset` to the end of the open file by `distance` bytes (forward
// when positive), in chunks through the reading buffer.
void move_data(int handle, long offset, long distance);

// The work file of renumber and alphabetize: `path` with its last character replaced by "$".
// False when `path` is empty or does not fit `cap`.
bool doc_work_path(const char* path, char* out, size_t cap);

// Rewrites the file without its deleted documents (those whose strings are all empty); when
// none is left, the file is removed. A file with a bad header is left alone; one that cannot
// be read or rewritten is left as it was, with "Renumbering, Error.........(%4d)" in the box
// (4 not opened, 3 its header not read, 5 the rewrite not made).
void renumber_docs(const char* path);
// Rewrites the file in order of the upper-cased first letter, then of the first string
// (compared without regard to case, `compare_len` bytes: the field's capacity + 1), dropping
// deleted documents. Failures are shown as error codes 1 to 4, and 5 for a file that could not
// be read through or rewritten, and leave the file unchanged.
void alphabetize_docs(const char* path, int compare_len);
