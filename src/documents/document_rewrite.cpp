// Renumbering and alphabetizing a document file: the documents that are not deleted are
// copied into the work file in their new order, and the work file then takes the document
// file's place (keeping its hidden-attribute claim). A failure on the way (a document that
// cannot be read is one: it is never dropped as if it were missing) leaves the document file
// as it was and is shown in the box.
#include "documents/document_file.h"

#include "common/colours.h"
#include "common/frames.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/screen.h"
#include "common/windows.h"
#include "platform/dos_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr int max_key = 1000;                   // the longest text of a field, and its NUL
constexpr window_rect box_rect{10, 19, 15, 60}; // the box and its shadow

void open_box(const char* text) {
    save_window(box_rect);
    draw_box(19, 10, 59, 14, "", colour_message);
    put_text(12, 23, text, colour_message);
}

void show_number(int col, int value) {
    char text[12];
    std::snprintf(text, sizeof text, "%4d", value);
    put_text(12, col, text, colour_message);
}

bool has_text(char* const* doc) {
    for (char* const* p = doc; *p; ++p)
        if (**p) return true;
    return false;
}

// The header of `path`: 0 when it is sound, else 4 (no file), 3 (short) or 2 (version). A
// read that fails also sets document_file().read_failed.
int header_error(const char* path, int& count) {
    int handle = -1;
    document_file().read_failed = false;
    if (plat::dos_open(path, plat::open_read, handle) != plat::dos_ok) return 4;
    uint8_t h[4] = {};
    size_t got = 0;
    int err = 0;
    int rc = plat::dos_read(handle, h, 4, got);
    if (rc != plat::dos_ok) document_file().read_failed = true;
    if (rc != plat::dos_ok || got != 4)
        err = 3;
    else if ((h[0] | h[1] << 8) != doc_version)
        err = 2;
    count = h[2] | h[3] << 8;
    plat::dos_close(handle);
    return err;
}

// The error of a rewrite that could not be made (its work file not written or not put in
// place), beside the header errors 4 to 1 of alphabetizing.
constexpr int rewrite_failed = 5;

// Puts the finished work file in the document file's place, or removes both when no
// document was written; a failed write removes the work file and keeps the document file.
// False when the document file is as it was.
bool finish_rewrite(const char* path, const char* work, int written, bool failed) {
    if (failed) {
        plat::dos_delete(work);
        return false;
    }
    if (written == 0) {
        int rc = plat::dos_delete(path);
        plat::dos_delete(work);
        return rc == plat::dos_ok || rc == plat::err_file_not_found;
    }
    uint8_t attr = 0;
    // The new file carries the old one's claim, and no claim the old one did not have.
    if (plat::dos_get_attr(path, attr) != plat::dos_ok ||
        plat::dos_set_attr(work, attr & plat::attr_hidden) != plat::dos_ok) {
        plat::dos_delete(work);
        return false;
    }
    if (document_file().before_replace) document_file().before_replace(work);
    if (plat::dos_replace(work, path) != plat::dos_ok) {
        plat::dos_delete(work);
        return false;
    }
    return true;
}

// Appends document `n` of `path` to the work file unless it is missing or deleted; false when
// it could not be read or the write failed.
bool copy_doc(const char* path, const char* work, int n, int& written) {
    char** doc = read_doc(path, n);
    if (!doc) return !document_file().read_failed;
    bool ok = true;
    if (doc && has_text(doc)) {
        ok = write_doc(work, doc, 0) >= 0;
        if (ok) ++written;
    }
    free_doc(doc);
    return ok;
}

// One item of the alphabetizing table: where the document's first text starts, its number
// less one, and its key letter.
struct sort_item {
    uint32_t offset;
    uint16_t index;
    uint8_t letter;
};

// Reads up to `len` bytes of the file at `offset` into `out` (room for len + 1) as a text
// ending at the first NUL or 1Ah. A read that fails sets document_file().read_failed.
void read_key(int handle, uint32_t offset, char* out, int len) {
    long pos = 0;
    size_t got = 0;
    out[0] = 0;
    if (plat::dos_seek(handle, static_cast<long>(offset), 0, pos) != plat::dos_ok ||
        plat::dos_read(handle, out, static_cast<size_t>(len), got) != plat::dos_ok) {
        got = 0;
        document_file().read_failed = true;
    }
    out[got] = 0;
    for (size_t i = 0; i < got; ++i)
        if (out[i] == static_cast<char>(end_of_doc)) out[i] = 0;
}

int compare_without_case(const char* a, const char* b) {
    for (;; ++a, ++b) {
        int x = std::toupper(static_cast<unsigned char>(*a));
        int y = std::toupper(static_cast<unsigned char>(*b));
        if (x != y || x == 0) return x - y;
    }
}

// Orders the items by key letter, then by the first `len` bytes of the first text without
// regard to case. The keys are read once each into a table beside the items; without
// memory for it they are read from the file for every comparison.
void sort_items(int handle, sort_item* items, int found, int len) {
    const size_t stride = static_cast<size_t>(len) + 1;
    char* keys = new (std::nothrow) char[stride * static_cast<size_t>(found > 0 ? found : 1)];
    if (keys) {
        for (int i = 0; i < found; ++i)
            read_key(handle, items[i].offset, keys + stride * items[i].index, len);
        std::stable_sort(items, items + found, [&](const sort_item& x, const sort_item& y) {
            if (x.letter != y.letter) return x.letter < y.letter;
            return compare_without_case(keys + stride * x.index, keys + stride * y.index) < 0;
        });
        delete[] keys;
        return;
    }
    char a[2][max_key + 1];
    const int n = len < max_key ? len : max_key;
    std::stable_sort(items, items + found, [&](const sort_item& x, const sort_item& y) {
        if (x.letter != y.letter) return x.letter < y.letter;
        read_key(handle, x.offset, a[0], n);
        read_key(handle, y.offset, a[1], n);
        return compare_without_case(a[0], a[1]) < 0;
    });
}

// Scans the file from offset 4 for at most `count` items; answers how many it found. A read
// that fails sets document_file().read_failed.
int scan_items(int handle, sort_item* items, int count, int& progress) {
    auto& s = document_file();
    long pos = 0;
    if (plat::dos_seek(handle, 4, 0, pos) != plat::dos_ok) return 0;
    int found = 0;
    bool in_item = false; // the current item's first text byte has not been seen yet
    long file_pos = 4;
    for (;;) {
        size_t got = 0;
        if (plat::dos_read(handle, s.buf, doc_buffer_size, got) != plat::dos_ok) {
            s.read_failed = true;
            break;
        }
        if (got == 0) break;
        for (size_t i = 0; i < got && found < count; ++i) {
            uint8_t b = s.buf[i];
            if (!in_item) {
                if (b == 0) continue;
                items[found] = {static_cast<uint32_t>(file_pos + static_cast<long>(i)),
                                static_cast<uint16_t>(found),
                                static_cast<uint8_t>(std::toupper(b))};
                in_item = true;
            }
            if (b == end_of_doc) {
                ++found;
                in_item = false;
                show_number(53, ++progress / 3);
            }
        }
        file_pos += static_cast<long>(got);
        if (found >= count) break;
    }
    if (in_item && found < count) ++found; // the last document lacks its 1Ah
    s.fill = s.pos = 0;
    return found;
}

// Shows the error in the box (`format` with the code), beeps and waits for a key.
void show_error(const char* format, int code) {
    char text[40];
    std::snprintf(text, sizeof text, format, code);
    put_text(12, 23, text, colour_message);
    beep();
    get_key();
}

void alphabetize_error(int code) {
    show_error("Alphabetizing, Error.........(%4d)", code);
}

} // namespace

void renumber_docs(const char* path) {
    char work[path_buffer_size];
    int count = 0;
    if (!doc_work_path(path, work, sizeof work)) return;
    int err = header_error(path, count);
    // A file that is missing, short or of another version is left alone; one that is there
    // but cannot be read is an error to show.
    uint8_t attr = 0;
    bool unreadable = (err == 4 && plat::dos_get_attr(path, attr) == plat::dos_ok) ||
                      (err == 3 && document_file().read_failed);
    if (err != 0 && !unreadable) return;
    open_box("Renumbering, Please wait...(    )");
    if (err == 0) {
        plat::dos_delete(work);
        int written = 0;
        bool failed = false;
        for (int n = 1; n <= count && !failed; ++n) {
            show_number(51, n);
            failed = !copy_doc(path, work, n, written);
        }
        if (!finish_rewrite(path, work, written, failed)) err = rewrite_failed;
    }
    if (err != 0) show_error("Renumbering, Error.........(%4d)", err);
    restore_window(box_rect);
}

void alphabetize_docs(const char* path, int compare_len) {
    char work[path_buffer_size];
    if (!doc_work_path(path, work, sizeof work)) return;
    open_box("Alphabetizing, Please wait...(    )");
    show_number(53, 0);
    plat::dos_delete(work);
    int count = 0;
    int err = header_error(path, count);
    sort_item* items = nullptr;
    if (err == 0 && count > 0) {
        items = new (std::nothrow) sort_item[static_cast<size_t>(count)];
        if (!items) err = 1;
    }
    if (err != 0) {
        alphabetize_error(err);
        restore_window(box_rect);
        return;
    }
    int progress = 0;
    int found = 0;
    int handle = -1;
    // A file that cannot be opened or read through now is not to be taken for an empty one.
    bool failed = false;
    document_file().read_failed = false;
    if (count > 0) {
        failed = plat::dos_open(path, plat::open_read, handle) != plat::dos_ok;
        if (!failed) {
            found = scan_items(handle, items, count, progress);
            if (compare_len < 1) compare_len = 1;
            sort_items(handle, items, found, compare_len);
            plat::dos_close(handle);
            failed = document_file().read_failed;
        }
    }
    progress = 2 * count;
    show_number(53, progress / 3);
    int written = 0;
    for (int i = 0; i < found && !failed; ++i) {
        failed = !copy_doc(path, work, items[i].index + 1, written);
        show_number(53, ++progress / 3);
    }
    delete[] items;
    if (!finish_rewrite(path, work, written, failed)) alphabetize_error(rewrite_failed);
    restore_window(box_rect);
}
