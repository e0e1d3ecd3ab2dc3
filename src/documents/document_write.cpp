// Writing one document: the file created when missing, a replace or an append. A write starts
// from what reads back soundly: the documents up to the header's count as far as the file
// holds them. A file whose count, documents and end agree takes an append in place; any
// other write goes to a new file that takes the old one's place when complete.
#include "documents/document_file.h"

#include "common/drive_info.h"
#include "common/memory.h"
#include "common/message_line.h"
#include "common/replacing_file.h"
#include "common/shell_interface.h"
#include "documents/document_io.h"
#include "form/report_saving.h"
#include "platform/dos_files.h"

#include <cstdio>
#include <cstring>

namespace {

using docio::scanner;

// The documents of a file as read_doc sees them.
struct doc_extent {
    int docs = 0;           // documents 1 to docs read back
    long end = 4;           // where the last of them ends
    bool open_last = false; // the last of them lacks its 1Ah (it runs to the file's end)
    bool ends_in_nul = true;
    long file_end = 4;
};

// Scans the file for the documents that the header's `count` lets read_doc reach; false when
// the file cannot be read through (a failed read is no end of the file: the documents after
// it would be lost by a rewrite).
bool measure(int handle, int count, doc_extent& x) {
    auto& s = document_file();
    s.read_failed = false;
    if (plat::dos_seek(handle, 0, 2, x.file_end) != plat::dos_ok) return false;
    scanner sc{handle, 0};
    long at = docio::find_doc(sc, 0);
    if (at < 0) return false;
    x.end = at;
    while (x.docs < count) {
        long next = docio::skip_doc(sc);
        if (next < 0) break;
        x.end = next;
        ++x.docs;
    }
    if (x.docs < count && x.file_end > x.end) {
        // A last document without its 1Ah: read_doc gives its strings up to the file's end.
        uint8_t last = 0;
        size_t got = 0;
        long pos = 0;
        if (plat::dos_seek(handle, x.file_end - 1, 0, pos) != plat::dos_ok ||
            plat::dos_read(handle, &last, 1, got) != plat::dos_ok || got != 1)
            return false;
        ++x.docs;
        x.open_last = true;
        x.ends_in_nul = last == 0;
        x.end = x.file_end;
    }
    s.fill = s.pos = 0;
    return !s.read_failed;
}

bool sound(const doc_extent& x, int count) {
    return x.docs == count && !x.open_last && x.end == x.file_end;
}

void put_strings(replacing_file& out, const char* const* strings) {
    for (int i = 0; i < max_doc_strings && strings[i]; ++i)
        out.put(strings[i], std::strlen(strings[i]) + 1);
    out.put_byte(end_of_doc);
}

// A last document without its 1Ah is given its end, so that what follows stays apart.
void close_open_last(replacing_file& out, const doc_extent& x) {
    if (!x.ends_in_nul) out.put_byte(0);
    out.put_byte(end_of_doc);
}

// The file rewritten from its sound documents: document n replaced (1 <= n <= x.docs), or the
// new document appended after them (n = 0). Closes `handle`; answers the 0-based index.
int rewrite(const char* path, int handle, const doc_extent& x, const char* const* strings, int n) {
    replacing_file out;
    bool ok = out.open(path);
    uint8_t h[4];
    docio::header_bytes(h, n ? x.docs : x.docs + 1);
    out.put(h, 4);
    if (ok && n) {
        scanner sc{handle, 0};
        long at = docio::find_doc(sc, n - 1);
        long after = at < 0 ? -1 : docio::skip_doc(sc);
        if (at < 0 || after < 0 || after > x.end) after = x.end; // the open last document
        ok = at >= 0 && docio::copy_range(handle, 4, at, out);
        if (ok) {
            put_strings(out, strings);
            ok = docio::copy_range(handle, after, x.end, out);
            if (x.open_last && after < x.end) close_open_last(out, x);
        }
    } else if (ok) {
        ok = docio::copy_range(handle, 4, x.end, out);
        if (x.open_last) close_open_last(out, x);
        put_strings(out, strings);
    }
    ok = ok && !document_file().read_failed;
    plat::dos_close(handle);
    if (!ok || out.finish(document_file().before_replace) != 0) return -1;
    return n ? n - 1 : x.docs;
}

// The strings, each with its NUL, then the 1Ah; answers false on a short write.
bool write_strings(int handle, const char* const* strings) {
    for (int i = 0; i < max_doc_strings && strings[i]; ++i)
        if (!docio::write_all(handle, strings[i], std::strlen(strings[i]) + 1)) return false;
    return docio::write_all(handle, &end_of_doc, 1);
}

// A new document after the last of a sound file; a failed write is cut off again. Closes
// `handle`.
int append_in_place(int handle, const char* const* strings, int count, long end) {
    long pos = 0;
    int result = -1;
    if (plat::dos_seek(handle, end, 0, pos) == plat::dos_ok) {
        if (write_strings(handle, strings) && docio::write_header(handle, count + 1)) {
            result = count;
        } else {
            size_t put = 0;
            if (plat::dos_seek(handle, end, 0, pos) == plat::dos_ok)
                plat::dos_write(handle, nullptr, 0, put);
            docio::write_header(handle, count);
        }
    }
    plat::dos_close(handle);
    return result;
}

// A file shorter than its header (one whose making was cut off before the header was
// written) holds no documents: it is given the header of an empty file. False for a file
// that has its header but could not be read.
bool start_afresh(int handle, int& version, int& count) {
    long end = 0;
    if (plat::dos_seek(handle, 0, 2, end) != plat::dos_ok || end >= 4) return false;
    size_t put = 0;
    long pos = 0;
    if (plat::dos_seek(handle, 0, 0, pos) != plat::dos_ok ||
        plat::dos_write(handle, nullptr, 0, put) != plat::dos_ok || !docio::write_header(handle, 0))
        return false;
    version = doc_version;
    count = 0;
    return true;
}

} // namespace

int create_doc_file(const char* path) {
    int handle = -1;
    uint8_t attr = shared_locking_drive(path[0]) == 1 ? plat::attr_hidden : 0;
    int rc = plat::dos_create_new(path, attr, handle);
    if (rc == plat::err_file_exists) return 1;
    if (rc != plat::dos_ok) return -2;
    bool ok = docio::write_header(handle, 0);
    plat::dos_close(handle);
    if (!ok) {
        plat::dos_delete(path);
        return -2;
    }
    return 0;
}

int write_doc(const char* path, const char* const* strings, int n) {
    int handle = -1;
    int err = docio::open_file(path, plat::open_read_write, handle);
    if (err == plat::err_file_not_found) {
        // Created here, or by another station in the meantime: either way it is opened next.
        if (create_doc_file(path) == -2) return -2;
        err = docio::open_file(path, plat::open_read_write, handle);
        if (err == plat::err_file_not_found) return -2;
    }
    if (err == plat::err_sharing_violation || err == plat::err_lock_violation) return -1;
    if (err != plat::dos_ok) {
        char text[40];
        std::snprintf(text, sizeof text, "write_doc - ERROR #%d", err);
        // The stop would lose the report's edits since its last save: they are saved first,
        // as before the stops of a memory failure.
        if (editing_flag()) save_report_files();
        exit_with_message(exit_internal, text);
    }
    int version = 0, count = 0;
    if (!docio::read_header(handle, version, count) && !start_afresh(handle, version, count)) {
        plat::dos_close(handle);
        return -1;
    }
    if (version != doc_version) {
        plat::dos_close(handle);
        show_message_line(docio::bad_version);
        return -1;
    }
    doc_extent x;
    if (!measure(handle, count, x)) {
        plat::dos_close(handle);
        return -1;
    }
    if (n >= 1 && n <= x.docs) {
        if (n > max_docs) {
            plat::dos_close(handle);
            return -1;
        }
        return rewrite(path, handle, x, strings, n);
    }
    if (x.docs >= max_docs) {
        plat::dos_close(handle);
        return -1;
    }
    if (sound(x, count)) return append_in_place(handle, strings, count, x.end);
    return rewrite(path, handle, x, strings, 0);
}
