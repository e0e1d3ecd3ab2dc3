// The addendum file: reading line records into the sections of the line pool (from the
// report's file, the DEFAULTS report's file or another report's file), the default-text
// flags, and writing the sections back as one complete file or none at all.
#include "form/addendum_file.h"

#include "common/memory.h"
#include "common/paths.h"
#include "common/replacing_file.h"
#include "form/line_pool.h"
#include "form/report_file.h"
#include "form/version_conversion.h"
#include "platform/dos_files.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int record_fixed = 7; // the bytes of a record besides its text

struct line_file_record {
    int16_t prev = no_line;
    int16_t next = no_line;
    char text[line_text_max + 1] = {};
    uint8_t flags = 0;
    uint8_t spare = 0;
};

// Reads one record; false at the end of the file, on a failed read or a damaged length.
bool read_record(plat::dos_stream* in, line_file_record& rec) {
    int n = plat::dos_fgetc(in);
    if (n == EOF || n < record_fixed) return false;
    uint8_t buf[255];
    if (plat::dos_fread(buf, 1, static_cast<size_t>(n), in) != static_cast<size_t>(n)) return false;
    rec.prev = static_cast<int16_t>(buf[0] | buf[1] << 8);
    rec.next = static_cast<int16_t>(buf[2] | buf[3] << 8);
    size_t len = strnlen(reinterpret_cast<const char*>(buf + 4), static_cast<size_t>(n - 6));
    if (len > static_cast<size_t>(line_text_max)) len = line_text_max;
    std::memcpy(rec.text, buf + 4, len);
    rec.text[len] = 0;
    rec.flags = buf[n - 2];
    rec.spare = buf[n - 1];
    return true;
}

// Frees every line of a section and leaves it without a head.
void drop_section(int j) {
    int16_t c = pool().head[j];
    pool().head[j] = no_line;
    for (int steps = 0; pool_line(c) && steps < pool_lines; ++steps) {
        int16_t next = pool_line(c)->next;
        free_line(c);
        c = next;
    }
}

// One empty line as the section's only line, when it has none.
void give_empty_line(int j) {
    if (pool().head[j] != no_line) return;
    int16_t n = alloc_line();
    if (!pool_line(n)) return;
    pool().head[j] = n;
}

int sections() {
    int n = 0;
    while (n < section_count && section_table[n].name[0]) ++n;
    return n;
}

// The DEFAULTS report's addendum file (or the DEFAULTS report's own, when `report_name`
// is it) opened for reading: in DEFPATH, else in ADDPATH.
plat::dos_stream* open_in_defpath_or_addpath(const char* report_name) {
    char name[path_buffer_size];
    if (!companion_name(companion::addendum, report_name, name, sizeof name)) return nullptr;
    for (location_id where : {DEFPATH, ADDPATH}) {
        const char* path = build_location_path(where, name);
        if (!path) continue;
        if (plat::dos_stream* in = plat::dos_fopen(path, "rb")) return in;
    }
    return nullptr;
}

plat::dos_stream* open_source(int mode, const char* path) {
    if (mode == addendum_of_other) {
        if (path) return plat::dos_fopen(path, "rb");
        return open_in_defpath_or_addpath("DEFAULTS");
    }
    const char* name = report().name;
    if (is_defaults_report(name)) return open_in_defpath_or_addpath(name);
    const char* own = companion_path(companion::addendum, name);
    return own ? plat::dos_fopen(own, "rb") : nullptr;
}

void load_section(plat::dos_stream* in, int j, bool named, int mode, const char* path,
                  struct defaults_reader* reader);

// The DEFAULTS report's addendum file read once from start to end while one load goes
// through the sections in order: opened when the first section needs it, each section
// after the last one read taken from it when asked for, or passed over.
struct defaults_reader {
    plat::dos_stream* in = nullptr;
    insert_node* list = nullptr;
    bool tried = false;
    int next = 0; // the section the file is at
    defaults_reader() = default;
    defaults_reader(const defaults_reader&) = delete;
    defaults_reader& operator=(const defaults_reader&) = delete;
    ~defaults_reader() {
        if (in) plat::dos_fclose(in);
        free_insert_list(list);
    }
    // Section j (dropped by the caller) from the file; nothing when it has none.
    void load(int j) {
        if (!tried) {
            tried = true;
            in = open_in_defpath_or_addpath("DEFAULTS");
            const int version = in ? plat::dos_fgetc(in) : EOF;
            if (version == EOF) {
                if (in) plat::dos_fclose(in);
                in = nullptr;
            } else {
                list = build_insert_list(version, addendum_version, addendum_conversion);
            }
        }
        if (!in || j < next) return;
        for (; next <= j; ++next) {
            // A section the file's version did not have holds nothing in it.
            if (take_insertion(list, next)) continue;
            load_section(in, next, next == j, addendum_of_other, nullptr, nullptr);
        }
    }
};

// Loads the records of section `j` (or skips them when it is not `named`), up to the one
// whose next-line number is -1. A section stored empty takes its text from `defaults`.
void load_section(plat::dos_stream* in, int j, bool named, int mode, const char* path,
                  defaults_reader* reader) {
    const bool defaults_file = mode == addendum_of_other && !path;
    uint8_t extra = defaults_file ? line_default | line_mark_a : 0;
    int16_t last = no_line;
    bool pool_empty = false;
    line_file_record rec;
    while (read_record(in, rec)) {
        const bool final = rec.next == no_line;
        if (!named || pool_empty) {
            // Another section's records, or lines the pool has no room for: passed over.
            if (final) break;
            continue;
        }
        if (!rec.text[0] && rec.prev == no_line && final) {
            // The mark of a section stored empty: its text comes from the defaults.
            if (!defaults_file && reader) reader->load(j);
            break;
        }
        int16_t n = alloc_line();
        line_record* r = pool_line(n);
        if (!r) {
            pool_empty = true;
            if (final) break;
            continue;
        }
        std::memcpy(r->text, rec.text, sizeof rec.text);
        r->spare = rec.spare;
        r->flags = rec.flags;
        if (defaults_file) {
            r->flags |= extra;
            if (rec.flags & line_para_end) extra = line_default;
        }
        r->prev = last;
        r->next = no_line;
        if (last == no_line)
            pool().head[j] = n;
        else
            pool_line(last)->next = n;
        last = n;
        if (final) {
            if (mode == addendum_of_other) r->flags |= line_para_end;
            break;
        }
    }
    if (named) give_empty_line(j);
}

// What save_addendum writes of one section: its first text line, and whether it is empty.
struct section_plan {
    int16_t first = no_line;
    bool empty = true;
};

// Writes the record of one line (links as given).
void put_record(replacing_file& out, int16_t prev, int16_t next, const char* text, uint8_t flags,
                uint8_t spare) {
    size_t len = strnlen(text, line_text_max);
    out.put_byte(static_cast<uint8_t>(len + record_fixed));
    for (int16_t link : {prev, next}) {
        out.put_byte(static_cast<uint8_t>(static_cast<uint16_t>(link) & 0xFF));
        out.put_byte(static_cast<uint8_t>(static_cast<uint16_t>(link) >> 8));
    }
    out.put(text, len);
    out.put_byte(0);
    out.put_byte(flags);
    out.put_byte(spare);
}

// Calls fn(line) for the lines of section `j` from its head, in list order.
template <class Fn> void each_line(int j, Fn fn) {
    int16_t c = pool().head[j];
    for (int steps = 0; pool_line(c) && steps < pool_lines; ++steps) {
        int16_t next = pool_line(c)->next;
        fn(c, steps + 1 == pool_lines || !pool_line(next));
        c = next;
    }
}

// Keeps the current path buffer (where callers hold the report path) for the whole call.
struct path_keeper {
    char kept[path_buffer_size];
    path_keeper() { std::memcpy(kept, current_path(), sizeof kept); }
    ~path_keeper() { std::memcpy(current_path(), kept, sizeof kept); }
    path_keeper(const path_keeper&) = delete;
    path_keeper& operator=(const path_keeper&) = delete;
};

} // namespace

void load_addendum(int mode, int section, const char* path) {
    path_keeper keep;
    const int count = sections();
    defaults_reader defaults;
    plat::dos_stream* in = open_source(mode, path);
    int version = in ? plat::dos_fgetc(in) : EOF;
    if (version == EOF) {
        if (in) plat::dos_fclose(in);
        // No file of the report's own: every section from the defaults.
        if (mode == addendum_of_report) {
            for (int j = 0; j < count; ++j) {
                drop_section(j);
                defaults.load(j);
            }
        }
    } else {
        // The version byte is not otherwise checked: an older one only adds sections.
        insert_node* list = build_insert_list(version, addendum_version, addendum_conversion);
        const bool defaults_file = mode == addendum_of_other && !path;
        for (int j = 0; j < count; ++j) {
            bool named = section == -1 || section == j;
            if (named) drop_section(j);
            if (take_insertion(list, j)) {
                if (named && !defaults_file) defaults.load(j);
                continue;
            }
            load_section(in, j, named, mode, path, &defaults);
        }
        plat::dos_fclose(in);
        free_insert_list(list);
    }
    for (int j = 0; j < count; ++j) give_empty_line(j);
}

int save_addendum() {
    path_keeper keep;
    const int count = sections();
    section_plan plan[section_count];
    bool any_text = false;
    for (int j = 0; j < count; ++j) {
        section_plan& p = plan[j];
        p.first = first_text_line(j, false);
        const line_record* r = pool_line(p.first);
        p.empty = !r || (!r->text[0] && r->next == no_line);
        any_text = any_text || !p.empty;
    }

    const char* path = companion_path(companion::addendum, report().name);
    if (!path) return 1;
    if (!any_text) {
        int rc = plat::dos_delete(path);
        return rc == plat::dos_ok || rc == plat::err_file_not_found ? 0 : 1;
    }
    replacing_file out;
    if (!out.open(path)) return 1;
    out.put_byte(addendum_version);
    for (int j = 0; j < count; ++j) {
        if (plan[j].empty) {
            const line_record* r = pool_line(plan[j].first);
            put_record(out, no_line, no_line, "", r ? r->flags : 0, r ? r->spare : 0);
            continue;
        }
        each_line(j, [&](int16_t n, bool last) {
            const line_record& r = *pool_line(n);
            // The reader ends the section at the record whose next-line number is -1.
            put_record(out, r.prev, last ? no_line : r.next, r.text, r.flags, r.spare);
        });
    }
    return out.finish(report().before_replace);
}
