// The report file: reading it into the value buffers and the kept header, opening it for
// the data-entry program (new, loaded, old format or unusable), its checksum, and saving it
// as a whole new file that replaces the old one only when complete.
#include "form/report_file.h"

#include "common/drive_info.h"
#include "common/paths.h"
#include "common/replacing_file.h"
#include "common/shell_interface.h"
#include "form/form_hooks.h"
#include "form/form_tables.h"
#include "form/report_questions.h"
#include "form/values.h"
#include "platform/dos_files.h"

#include <cstdio>
#include <cstring>

namespace {

// Every field of every screen, in table order, until `fn` answers false.
template <class Fn> bool each_field(Fn fn) {
    for (int s = 0; s < screen_count; ++s)
        for (field_def* f = screen_table()[s].fields; f->ftype != ftype_end; ++f)
            if (!fn(*f)) return false;
    return true;
}

// The characters of a value that are stored: never more than its buffer holds.
size_t value_length(const field_def& f) {
    if (!f.value) return 0;
    return strnlen(f.value, static_cast<size_t>(f.width > 0 ? f.width : 0));
}

// Reads one value into `f` (cut to its width); false at the end of the file or at 0xFF.
bool read_value(plat::dos_stream* in, field_def& f, uint8_t& acc) {
    size_t width = static_cast<size_t>(f.width > 0 ? f.width : 0);
    size_t len = 0;
    for (;;) {
        int c = plat::dos_fgetc(in);
        if (c == EOF || c == 0xFF) {
            if (f.value) f.value[len] = 0;
            return false;
        }
        acc = checksum_step(acc, static_cast<uint8_t>(c));
        if (c == 0) break;
        if (len < width && f.value) f.value[len++] = static_cast<char>(c);
    }
    if (f.value) f.value[len] = 0;
    return true;
}

bool file_exists(const char* path) {
    uint8_t attr = 0;
    return plat::dos_get_attr(path, attr) == plat::dos_ok;
}

// The header that a save writes: the current version, document numbers and position, the
// print state, and the kept text and word of the header as read.
void build_save_header(report_header& h) {
    const auto& r = report();
    new_report_header(h);
    set_header_word(h, rh::client_doc, r.client_doc);
    set_header_word(h, rh::appr_doc, r.appr_doc);
    set_header_word(h, rh::rappr_doc, r.rappr_doc);
    report_position p;
    form_hooks().editor_position(p);
    h.bytes[rh::resume_letter] = static_cast<uint8_t>(p.letter);
    h.bytes[rh::resume_screen] = static_cast<uint8_t>(p.screen);
    h.bytes[rh::resume_field] = static_cast<uint8_t>(p.field); // -1 gives 0xFF
    size_t state_len = strnlen(r.print_state, sizeof r.print_state);
    if (state_len < sizeof r.print_state)
        std::memcpy(h.bytes + rh::print_state, r.print_state, state_len);
    std::memcpy(h.bytes + rh::kept_text, r.kept.bytes + rh::kept_text, rh::kept_text_size);
    set_header_word(h, rh::kept_word, header_word(r.kept, rh::kept_word));
}

} // namespace

report_file_state& report() {
    static report_file_state s;
    return s;
}

void reset_report_file() {
    free_insert_list(report().insertions);
    report() = report_file_state{};
}

void set_report_name(const char* name) {
    auto& r = report();
    size_t n = strnlen(name, sizeof r.name - 1);
    std::memcpy(r.name, name, n);
    r.name[n] = 0;
}

uint8_t checksum_step(uint8_t acc, uint8_t byte) {
    int rem = static_cast<int8_t>(byte) % 8; // the remainder keeps the byte's sign
    return static_cast<uint8_t>(acc + rem);
}

int read_report(const char* path) {
    auto& r = report();
    r.value_counter = 0;
    free_insert_list(r.insertions);

    plat::dos_stream* in = plat::dos_fopen(path, "rb");
    if (!in) return 1;
    r.checksum = 0;
    bool whole = false;
    uint8_t head[header_size];
    if (plat::dos_fread(head, 1, header_size, in) == header_size) {
        std::memcpy(r.kept.bytes, head, header_size);
        int version = r.kept.bytes[rh::version];
        if (has_report_magic(r.kept)) {
            r.insertions = build_insert_list(version, report_version, report_conversion);
            if ((version == report_version || r.insertions) && plat::dos_fgetc(in) == values_mark) {
                whole = each_field([&](field_def& f) {
                    bool ok = true;
                    if (take_insertion(r.insertions, r.value_counter)) {
                        if (f.value) f.value[0] = 0; // inserted values add nothing
                    } else {
                        ok = read_value(in, f, r.checksum);
                    }
                    if (ok) ++r.value_counter;
                    return ok;
                });
            }
        }
    }
    free_insert_list(r.insertions);
    plat::dos_fclose(in);
    return whole ? 0 : 1;
}

int open_report(const char* path) {
    auto& r = report();
    r.client_doc = r.appr_doc = r.rappr_doc = 0;
    r.saved_valid = false;
    r.saved = report_position{};
    r.kept = report_header{}; // nothing of an earlier report decides about this one

    if (read_report(path) == 0) {
        if (r.checksum % 255 != r.kept.bytes[rh::checksum]) return 1;
        r.client_doc = header_word(r.kept, rh::client_doc);
        r.appr_doc = header_word(r.kept, rh::appr_doc);
        r.rappr_doc = header_word(r.kept, rh::rappr_doc);
        int letter = static_cast<int8_t>(r.kept.bytes[rh::resume_letter]);
        if (is_form_letter(letter)) {
            r.saved_valid = true;
            r.saved.letter = letter;
            r.saved.screen = static_cast<int8_t>(r.kept.bytes[rh::resume_screen]);
            r.saved.field = static_cast<int8_t>(r.kept.bytes[rh::resume_field]);
        }
        return 1;
    }
    char text[160];
    if (r.kept.bytes[rh::version] != report_version && has_report_magic(r.kept)) {
        char code[5];
        std::snprintf(text, sizeof text, "First Run Maint to Convert Old %s File.",
                      form_code(code));
        exit_with_message(exit_refused, text);
    }
    if (file_exists(path)) {
        // Starting an empty report here would let the next save write over the file.
        std::snprintf(text, sizeof text, "Cannot read report file %s.", path);
        exit_with_message(exit_refused, text);
    }
    new_report_header(r.kept);
    for (int s = 0; s < screen_count; ++s) clear_values(s);
    return 0;
}

uint32_t report_size() {
    uint32_t size = header_size + 1;
    each_field([&](field_def& f) {
        size += static_cast<uint32_t>(value_length(f)) + 1;
        return true;
    });
    return size;
}

save_outcome save_report_file(const char* path, bool backup) {
    show_saving();
    auto& r = report();
    std::snprintf(r.failed_path, sizeof r.failed_path, "%s", path);
    if (!ask_for_room(path, report_size(), r.free_space ? r.free_space : free_disk_space))
        return save_outcome::given_up;

    // The checksum goes into the header, so the values are summed first.
    r.checksum = 0;
    bool clean = each_field([&](field_def& f) {
        size_t len = value_length(f);
        for (size_t i = 0; i < len; ++i) {
            uint8_t b = static_cast<uint8_t>(f.value[i]);
            if (b == 0xFF) return false; // a value never holds it: the reader's end mark
            r.checksum = checksum_step(r.checksum, b);
        }
        return true;
    });
    if (!clean) return save_outcome::failed;
    report_header h;
    build_save_header(h);
    h.bytes[rh::checksum] = static_cast<uint8_t>(r.checksum % 255);

    char backup_path[path_buffer_size] = {};
    // A backup asked for that cannot be named fails the save rather than go without.
    if (backup && !companion_name(companion::backup, path, backup_path, sizeof backup_path))
        return save_outcome::failed;
    replacing_file out;
    if (!out.open(path)) return save_outcome::failed;
    if (backup) out.keep_old_as(backup_path);
    out.put(h.bytes, header_size);
    out.put_byte(values_mark);
    each_field([&](field_def& f) {
        out.put(f.value ? f.value : "", value_length(f));
        out.put_byte(0);
        return true;
    });
    if (out.finish(r.before_replace) == 0) return save_outcome::written;
    std::snprintf(r.failed_path, sizeof r.failed_path, "%s", out.failed_file());
    return save_outcome::failed;
}

int save_report(const char* path) {
    return save_report_file(path, false) == save_outcome::failed ? 1 : 0;
}
