// The document file's byte-level helpers shared by reading, writing and rewriting: opening
// with retries while another station's open is in the way, the header, and scanning through
// the one reading buffer.
#pragma once
#include "documents/document_file.h"

class replacing_file;

namespace docio {

inline constexpr char bad_version[] = "Error...Bad Document Version Number.";

// A scan of one open file through the reading buffer; `file_pos` is the file position just
// after the buffered bytes.
struct scanner {
    int handle;
    long file_pos;
};

// dos_open, tried again while another open of the file (another station's claim or write)
// refuses this one; answers the last DOS error.
int open_file(const char* path, uint8_t mode, int& handle);

// Keeps the unread tail, moves it to the front and reads after it; answers the bytes read. A
// read that fails answers 0 as the end of the file does, and sets document_file().read_failed.
size_t refill(scanner& sc);
// Positions the scan at document k + 1 (0-based k); answers its file offset, or -1 when the
// file ends before k documents have been passed.
long find_doc(scanner& sc, int k);
// From the scan's position to just past the next 1Ah; answers that offset, or -1 when the
// file ends first.
long skip_doc(scanner& sc);

bool read_header(int handle, int& version, int& count);
bool write_header(int handle, int count);
bool write_all(int handle, const void* data, size_t n);
// The header bytes of a file holding `count` documents.
void header_bytes(uint8_t (&h)[4], int count);
// Bytes [from, to) of the open file appended to the new file, through the reading buffer.
bool copy_range(int handle, long from, long to, replacing_file& out);

} // namespace docio
