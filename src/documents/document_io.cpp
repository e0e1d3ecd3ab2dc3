// The document file's byte-level helpers: opening with retries, the header, and the scans
// through the one 4096-byte reading buffer.
#include "documents/document_io.h"

#include "common/replacing_file.h"
#include "platform/dos_files.h"

#include <cstring>

namespace docio {

namespace {

// Another station's open refuses ours only for the moment it takes to claim or write.
constexpr int open_tries = 50;

// Only these two refusals are worth another try; a missing file or any other error leaves the loop
// in open_file at once.
bool passing_conflict(int rc) {
    return rc == plat::err_sharing_violation || rc == plat::err_lock_violation;
}

} // namespace

int open_file(const char* path, uint8_t mode, int& handle) {
    int rc = plat::dos_ok;
    // The tries follow one another without a pause. After the fiftieth refusal the sharing or lock
    // error itself is answered, so a caller can tell a busy file from a missing one.
    for (int attempt = 0; attempt < open_tries; ++attempt) {
        rc = plat::dos_open(path, mode, handle);
        if (!passing_conflict(rc)) break;
    }
    return rc;
}

size_t refill(scanner& sc) {
    auto& s = document_file();
    int left = s.fill - s.pos;
    // The unread tail may overlap its new place, hence memmove. With fill 4096 and pos 4000, 96
    // bytes move to the front and up to 4000 are read after them. With a full buffer and pos 0
    // there is no room, so the answer is 0 although the file may go on.
    std::memmove(s.buf, s.buf + s.pos, static_cast<size_t>(left));
    s.fill = left;
    s.pos = 0;
    size_t got = 0;
    if (plat::dos_read(sc.handle, s.buf + left, static_cast<size_t>(doc_buffer_size - left), got) !=
        plat::dos_ok) {
        got = 0;
        s.read_failed = true; // ends the scan as the file's end would, but is no end
    }
    s.fill += static_cast<int>(got);
    sc.file_pos += static_cast<long>(got);
    return got;
}

long skip_doc(scanner& sc) {
    auto& s = document_file();
    for (;;) {
        if (s.pos == s.fill && refill(sc) == 0) return -1;
        const void* hit =
            std::memchr(s.buf + s.pos, end_of_doc, static_cast<size_t>(s.fill - s.pos));
        if (hit) {
            s.pos = static_cast<int>(static_cast<const uint8_t*>(hit) - s.buf) + 1;
            // The bytes still unread are taken off the file position: with file_pos 4100, fill
            // 4096 and pos 100, the next document starts at 4100 - 3996 = 104.
            return sc.file_pos - (s.fill - s.pos);
        }
        // Without a 1Ah the whole buffer is given up, so the next refill has all 4096 bytes free.
        s.pos = s.fill;
    }
}

long find_doc(scanner& sc, int k) {
    auto& s = document_file();
    // Bytes left by an earlier scan may belong to another file or place, so they are dropped
    // before seeking past the 4-byte header.
    s.fill = s.pos = 0;
    if (plat::dos_seek(sc.handle, 4, 0, sc.file_pos) != plat::dos_ok) return -1;
    for (int passed = 0; passed < k; ++passed)
        if (skip_doc(sc) < 0) return -1;
    // For k = 0 this is 4 with nothing read yet, so success does not prove that a document
    // follows.
    return sc.file_pos - (s.fill - s.pos);
}

bool read_header(int handle, int& version, int& count) {
    uint8_t h[4] = {};
    size_t got = 0;
    long pos = 0;
    if (plat::dos_seek(handle, 0, 0, pos) != plat::dos_ok) return false;
    if (plat::dos_read(handle, h, 4, got) != plat::dos_ok || got != 4) return false;
    // Low byte first: FF 01 gives 255 + 256 = 511.
    version = h[0] | h[1] << 8;
    count = h[2] | h[3] << 8;
    return true;
}

bool write_all(int handle, const void* data, size_t n) {
    size_t put = 0;
    return plat::dos_write(handle, data, n, put) == plat::dos_ok && put == n;
}

void header_bytes(uint8_t (&h)[4], int count) {
    h[0] = doc_version & 0xFF;
    h[1] = doc_version >> 8;
    h[2] = static_cast<uint8_t>(count & 0xFF);
    h[3] = static_cast<uint8_t>(count >> 8);
}

bool write_header(int handle, int count) {
    uint8_t h[4];
    header_bytes(h, count);
    long pos = 0;
    return plat::dos_seek(handle, 0, 0, pos) == plat::dos_ok && write_all(handle, h, 4);
}

// This overwrites the buffer and moves the file position, so a scan of the same file must have
// yielded its offsets beforehand. An empty range succeeds.
bool copy_range(int handle, long from, long to, replacing_file& out) {
    long pos = 0;
    if (plat::dos_seek(handle, from, 0, pos) != plat::dos_ok) return false;
    auto& s = document_file();
    while (from < to) {
        size_t want =
            static_cast<size_t>(to - from < doc_buffer_size ? to - from : doc_buffer_size);
        size_t got = 0;
        if (plat::dos_read(handle, s.buf, want, got) != plat::dos_ok || got != want) return false;
        out.put(s.buf, got);
        from += static_cast<long>(got);
    }
    s.fill = s.pos = 0;
    return true;
}

} // namespace docio
