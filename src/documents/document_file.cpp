// Counting, reading and writing documents of a document or scrap file, and the tail move,
// all through the one 4096-byte reading buffer.
#include "documents/document_file.h"

#include "common/drive_info.h"
#include "common/memory.h"
#include "common/message_line.h"
#include "common/replacing_file.h"
#include "common/shell_interface.h"
#include "platform/dos_files.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

document_file_state g_state;

constexpr char bad_version[] = "Error...Bad Document Version Number.";

// A scan of one open file through the reading buffer; `file_pos` is the file position just
// after the buffered bytes.
struct scanner {
    int handle;
    long file_pos;
};

// Keeps the unread tail, moves it to the front and reads after it; answers the bytes read.
size_t refill(scanner& sc) {
    auto& s = g_state;
    int left = s.fill - s.pos;
    std::memmove(s.buf, s.buf + s.pos, static_cast<size_t>(left));
    s.fill = left;
    s.pos = 0;
    size_t got = 0;
    if (plat::dos_read(sc.handle, s.buf + left, static_cast<size_t>(doc_buffer_size - left), got) !=
        plat::dos_ok)
        got = 0;
    s.fill += static_cast<int>(got);
    sc.file_pos += static_cast<long>(got);
    return got;
}

// Positions the scan at document k + 1 (0-based k); answers its file offset, or -1 when the
// file ends before k documents have been passed.
long find_doc(scanner& sc, int k) {
    auto& s = g_state;
    s.fill = s.pos = 0;
    if (plat::dos_seek(sc.handle, 4, 0, sc.file_pos) != plat::dos_ok) return -1;
    for (int passed = 0; passed < k;) {
        if (s.pos == s.fill && refill(sc) == 0) return -1;
        const void* hit =
            std::memchr(s.buf + s.pos, end_of_doc, static_cast<size_t>(s.fill - s.pos));
        if (hit) {
            s.pos = static_cast<int>(static_cast<const uint8_t*>(hit) - s.buf) + 1;
            ++passed;
        } else {
            s.pos = s.fill;
        }
    }
    return sc.file_pos - (s.fill - s.pos);
}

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

bool read_header(int handle, int& version, int& count) {
    uint8_t h[4] = {};
    size_t got = 0;
    long pos = 0;
    if (plat::dos_seek(handle, 0, 0, pos) != plat::dos_ok) return false;
    if (plat::dos_read(handle, h, 4, got) != plat::dos_ok || got != 4) return false;
    version = h[0] | h[1] << 8;
    count = h[2] | h[3] << 8;
    return true;
}

bool write_all(int handle, const void* data, size_t n) {
    size_t put = 0;
    return plat::dos_write(handle, data, n, put) == plat::dos_ok && put == n;
}

bool write_header(int handle, int count) {
    uint8_t h[4] = {doc_version & 0xFF, doc_version >> 8, static_cast<uint8_t>(count & 0xFF),
                    static_cast<uint8_t>(count >> 8)};
    long pos = 0;
    return plat::dos_seek(handle, 0, 0, pos) == plat::dos_ok && write_all(handle, h, 4);
}

// The strings, each with its NUL, then the 1Ah; answers false on a short write.
bool write_strings(int handle, const char* const* strings) {
    for (int i = 0; i < max_doc_strings && strings[i]; ++i)
        if (!write_all(handle, strings[i], std::strlen(strings[i]) + 1)) return false;
    return write_all(handle, &end_of_doc, 1);
}

// Bytes [from, to) of the open file appended to the new file, through the reading buffer.
bool copy_range(int handle, long from, long to, replacing_file& out) {
    long pos = 0;
    if (plat::dos_seek(handle, from, 0, pos) != plat::dos_ok) return false;
    while (from < to) {
        size_t want =
            static_cast<size_t>(to - from < doc_buffer_size ? to - from : doc_buffer_size);
        size_t got = 0;
        if (plat::dos_read(handle, g_state.buf, want, got) != plat::dos_ok || got != want)
            return false;
        out.put(g_state.buf, got);
        from += static_cast<long>(got);
    }
    return true;
}

// Document n (1 <= n <= count) replaced: the file up to it, the new document and the rest
// go to a new file, which takes the old one's place when complete. Closes `handle`.
int replace_doc(const char* path, int handle, const char* const* strings, int n) {
    scanner sc{handle, 0};
    long end = 0;
    if (plat::dos_seek(handle, 0, 2, end) != plat::dos_ok) {
        plat::dos_close(handle);
        return -1;
    }
    long at = find_doc(sc, n - 1);
    long old_len = end - (at < 0 ? end : at); // a document without its 1Ah runs to the end
    if (at < 0) {
        at = end; // the file holds fewer documents than its count
    } else {
        auto& s = g_state;
        for (;;) {
            if (s.pos == s.fill && refill(sc) == 0) break;
            const void* hit =
                std::memchr(s.buf + s.pos, end_of_doc, static_cast<size_t>(s.fill - s.pos));
            if (hit) {
                s.pos = static_cast<int>(static_cast<const uint8_t*>(hit) - s.buf) + 1;
                old_len = sc.file_pos - (s.fill - s.pos) - at;
                break;
            }
            s.pos = s.fill;
        }
    }
    replacing_file out;
    bool ok = out.open(path) && copy_range(handle, 0, at, out);
    if (ok) {
        for (int i = 0; i < max_doc_strings && strings[i]; ++i)
            out.put(strings[i], std::strlen(strings[i]) + 1);
        out.put_byte(end_of_doc);
        ok = copy_range(handle, at + old_len, end, out);
    }
    plat::dos_close(handle);
    if (!ok || out.finish(g_state.before_replace) != 0) return -1;
    return n - 1;
}

// A new document after the last; a failed write is cut off again. Closes `handle`.
int append_doc(int handle, const char* const* strings, int count) {
    long end = 0;
    int result = -1;
    if (count < max_docs && plat::dos_seek(handle, 0, 2, end) == plat::dos_ok) {
        if (write_strings(handle, strings) && write_header(handle, count + 1)) {
            result = count;
        } else {
            long pos = 0;
            size_t put = 0;
            if (plat::dos_seek(handle, end, 0, pos) == plat::dos_ok)
                plat::dos_write(handle, nullptr, 0, put);
            write_header(handle, count);
        }
    }
    plat::dos_close(handle);
    return result;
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
    if (plat::dos_open(path, plat::open_read, handle) != plat::dos_ok) return 0;
    int version = 0, count = 0;
    bool ok = read_header(handle, version, count);
    plat::dos_close(handle);
    return ok && version == doc_version ? count : 0;
}

char** read_doc(const char* path, int n) {
    int handle = -1;
    if (plat::dos_open(path, plat::open_read, handle) != plat::dos_ok) return nullptr;
    int version = 0, count = 0;
    if (!read_header(handle, version, count)) {
        plat::dos_close(handle);
        return nullptr;
    }
    if (version != doc_version) {
        plat::dos_close(handle);
        show_message_line(bad_version);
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
        if (find_doc(sc, n - 1) < 0 || (s.pos == s.fill && refill(sc) == 0)) {
            free_block(doc);
            doc = nullptr;
        } else {
            take_strings(sc, doc);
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

int write_doc(const char* path, const char* const* strings, int n) {
    int handle = -1;
    int err = plat::dos_open(path, plat::open_read_write, handle);
    if (err == plat::err_file_not_found) {
        uint8_t attr = shared_locking_drive(path[0]) == 1 ? plat::attr_hidden : 0;
        if (plat::dos_create(path, attr, handle) != plat::dos_ok) return -2;
        if (!write_header(handle, 0)) {
            plat::dos_close(handle);
            return -1;
        }
    } else if (err != plat::dos_ok) {
        char text[40];
        std::snprintf(text, sizeof text, "write_doc - ERROR #%d", err);
        exit_with_message(exit_refused, text);
    }
    int version = 0, count = 0;
    if (!read_header(handle, version, count)) {
        plat::dos_close(handle);
        return -1;
    }
    if (version != doc_version) {
        plat::dos_close(handle);
        show_message_line(bad_version);
        return -1;
    }
    if (n >= 1 && n <= count) {
        if (n > max_docs) {
            plat::dos_close(handle);
            return -1;
        }
        return replace_doc(path, handle, strings, n);
    }
    return append_doc(handle, strings, count);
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
