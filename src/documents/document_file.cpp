// Counting and reading documents of a document or scrap file, and the tail move, all
// through the one 4096-byte reading buffer.
#include "documents/document_file.h"

#include "documents/document_io.h"

#include "common/memory.h"
#include "common/message_line.h"
#include "platform/dos_files.h"

#include <cstring>
#include <string>

namespace {

document_file_state g_state;

using docio::refill;
using docio::scanner;

char* copy_string(const std::string& text) {
    char* p = static_cast<char*>(allocate(text.size() + 1));
    std::memcpy(p, text.c_str(), text.size() + 1);
    return p;
}

// Takes the strings of the document the scan stands at into `out` (room for 10 and the
// null); answers how many. A string cut off by a 1Ah or by the end of the file is kept as far
// as it goes; one longer than the buffer is gathered in pieces.
int take_strings(scanner& sc, char** out) {
    auto& s = g_state;
    int taken = 0;
    std::string pending;
    while (taken < max_doc_strings) {
        if (s.pos == s.fill && refill(sc) == 0) break;
        if (pending.empty() && s.buf[s.pos] == end_of_doc) break;
        const uint8_t* from = s.buf + s.pos;
        size_t avail = static_cast<size_t>(s.fill - s.pos);
        size_t len = 0;
        while (len < avail && from[len] != 0 && from[len] != end_of_doc) ++len;
        if (len < avail) {
            pending.append(reinterpret_cast<const char*>(from), len);
            out[taken++] = copy_string(pending);
            pending.clear();
            s.pos += static_cast<int>(len) + (from[len] == 0 ? 1 : 0);
            continue;
        }
        // The string goes on past the buffered bytes: read on, unless the buffer is full.
        if ((s.pos > 0 || s.fill < doc_buffer_size) && refill(sc) > 0) continue;
        bool at_end = s.fill < doc_buffer_size;
        pending.append(reinterpret_cast<const char*>(s.buf + s.pos),
                       static_cast<size_t>(s.fill - s.pos));
        s.pos = s.fill;
        if (at_end) break; // the file ended inside the string
    }
    if (!pending.empty() && taken < max_doc_strings) out[taken++] = copy_string(pending);
    out[taken] = nullptr;
    return taken;
}

void print_line(const char* text) {
    size_t put = 0;
    plat::dos_write(1, text, std::strlen(text), put);
    plat::dos_write(1, "\r\n", 2, put);
}

} // namespace

document_file_state& document_file() {
    return g_state;
}
void reset_document_file() {
    g_state = document_file_state{};
}

int count_docs(const char* path) {
    int handle = -1;
    if (docio::open_file(path, plat::open_read, handle) != plat::dos_ok) return 0;
    int version = 0, count = 0;
    bool ok = docio::read_header(handle, version, count);
    plat::dos_close(handle);
    return ok && version == doc_version ? count : 0;
}

char** read_doc(const char* path, int n) {
    int handle = -1;
    g_state.read_failed = false;
    int rc = docio::open_file(path, plat::open_read, handle);
    if (rc != plat::dos_ok) {
        g_state.read_failed = rc != plat::err_file_not_found && rc != plat::err_path_not_found;
        return nullptr;
    }
    int version = 0, count = 0;
    if (!docio::read_header(handle, version, count)) {
        g_state.read_failed = true;
        plat::dos_close(handle);
        return nullptr;
    }
    if (version != doc_version) {
        plat::dos_close(handle);
        show_message_line(docio::bad_version);
        return nullptr;
    }
    if (n > count) {
        plat::dos_close(handle);
        return nullptr;
    }
    char** doc = static_cast<char**>(allocate(sizeof(char*) * (max_doc_strings + 1)));
    doc[0] = nullptr;
    if (n >= 1) {
        scanner sc{handle, 0};
        auto& s = g_state;
        if (docio::find_doc(sc, n - 1) < 0 || (s.pos == s.fill && refill(sc) == 0)) {
            free_block(doc);
            doc = nullptr;
        } else {
            take_strings(sc, doc);
        }
        if (doc && s.read_failed) { // strings cut short by a failed read, not by the file
            free_doc(doc);
            doc = nullptr;
        }
    }
    plat::dos_close(handle);
    return doc;
}

void free_doc(char** doc) {
    if (!doc) return;
    for (char** p = doc; *p; ++p) free_block(*p);
    free_block(doc);
}

void move_data(int handle, long offset, long distance) {
    long end = 0;
    if (plat::dos_seek(handle, 0, 2, end) != plat::dos_ok || offset >= end || distance == 0) return;
    long done = 0;
    long total = end - offset;
    while (done < total) {
        long len = total - done < doc_buffer_size ? total - done : doc_buffer_size;
        // Forward moves take the chunks from the end, backward moves from the start, so that
        // no byte is overwritten before it has been read.
        long at = distance > 0 ? end - done - len : offset + done;
        long pos = 0;
        size_t got = 0, put = 0;
        if (plat::dos_seek(handle, at, 0, pos) != plat::dos_ok ||
            plat::dos_read(handle, g_state.buf, static_cast<size_t>(len), got) != plat::dos_ok ||
            got != static_cast<size_t>(len))
            print_line("move_data, error on read");
        // Nothing read, nothing written: a write of no bytes would cut the file.
        if (got > 0 &&
            (plat::dos_seek(handle, at + distance, 0, pos) != plat::dos_ok ||
             plat::dos_write(handle, g_state.buf, got, put) != plat::dos_ok || put != got))
            print_line("move_data, error on write");
        done += len;
    }
    g_state.fill = g_state.pos = 0;
}

bool doc_work_path(const char* path, char* out, size_t cap) {
    size_t n = std::strlen(path);
    if (n == 0 || n >= cap) {
        if (cap) out[0] = 0;
        return false;
    }
    std::memcpy(out, path, n + 1);
    out[n - 1] = '$';
    return true;
}
