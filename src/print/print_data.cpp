// Writing the print data file: the report's values, header numbers and a few joined and
// computed lines, at fixed line numbers; and the file written whole beside the one it
// replaces.
#include "print/print_data.h"

#include "common/numbers.h"
#include "common/paths.h"
#include "common/replacing_file.h"
#include "form/lookups.h"
#include "form/report_file.h"
#include "print/list_clean.h"

#include <cstdio>
#include <string>

namespace {

const char* value_of(const char* id) {
    const field_def* f = find_field(id);
    return f && f->value ? f->value : "";
}

// Writes the lines in order and counts them.
struct line_writer {
    plat::dos_stream* out;
    int count = 0;

    // A value is written as stored; a line end inside one would shift every later line, so
    // carriage returns and line feeds in it are written as blanks.
    void line(const std::string& text) {
        std::string s = text;
        for (char& c : s)
            if (c == '\n' || c == '\r') c = ' ';
        s += '\n';
        plat::dos_fputs(s.c_str(), out);
        ++count;
    }
    void empty(int n) {
        for (int i = 0; i < n; ++i) line("");
    }
    void field(const char* id) { line(value_of(id)); }
    // Fields `from` to `to` of the screen whose ids begin with `prefix` ("E-1-").
    void fields(const char* prefix, int from, int to) {
        for (int n = from; n <= to; ++n) field((std::string(prefix) + std::to_string(n)).c_str());
    }
    void number(unsigned v) { line(std::to_string(v)); }
};

// The trimmed values joined by ", ".
std::string joined(std::initializer_list<const char*> ids) {
    std::string s;
    bool first = true;
    for (const char* id : ids) {
        if (!first) s += ", ";
        s += trim_value(value_of(id));
        first = false;
    }
    return s;
}

double read_number(const char* id) {
    const field_def* f = find_field(id);
    const char* v = value_of(id);
    return parse_number(v, f ? f->width : 0);
}

// The invoice total, when at least two of the five detail amounts are numbers other than zero.
std::string total_of_several_amounts() {
    int filled = 0;
    for (const char* id : {"E-1-8", "E-1-10", "E-1-12", "E-1-14", "E-1-16"})
        if (read_number(id) != 0) ++filled;
    return filled >= 2 ? value_of("E-1-17") : "";
}

// The invoice total less the tax, in the total's width, shown the way the tax was written.
std::string total_less_tax() {
    const field_def* total = find_field("E-1-17");
    if (total == nullptr) return {};
    double v = read_number("E-1-17");
    v -= read_number("E-1-19");
    int width = total->width < number_width_max ? total->width : number_width_max;
    char buf[number_width_max + 1];
    format_number(v, buf, width, total->attr, total->ftype);
    return buf;
}

} // namespace

bool write_print_data(plat::dos_stream* out) {
    line_writer w{out};
    const report_file_state& r = report();
    w.field("F-1-12");
    w.field("F-1-13");
    w.field("E-1-22");
    w.field("F-1-14");
    w.field("A-1-1");
    w.field("A-1-4");
    w.field("A-1-5");
    w.field("A-1-6");
    w.empty(6); // 9-14
    w.number(r.client_doc);
    w.field("A-1-3");
    w.empty(1);
    w.fields("E-1-", 4, 6); // 18-20
    w.empty(24);            // 21-44
    w.number(r.appr_doc);
    w.number(r.rappr_doc);
    w.field("D-1-4");
    w.field("D-1-6");
    w.empty(2); // 49-50
    w.field("E-1-1");
    w.fields("E-1-", 7, 21);  // 52-66
    w.fields("E-1-", 23, 25); // 67-69
    w.field("A-1-2");
    w.empty(9);               // 71-79
    w.fields("F-1-", 1, 11);  // 80-90
    w.fields("F-1-", 15, 17); // 91-93
    w.empty(30);              // 94-123
    w.field("E-1-2");
    w.field("E-1-3");
    w.empty(1);
    std::string place = std::string(value_of("A-1-5")) + ", " + value_of("A-1-6");
    w.line(place); // 127
    w.line(place);
    w.line(clean_list(joined({"F-1-14", "F-1-15", "F-1-16"}))); // 129
    w.line(clean_list(joined({"F-1-14", "F-1-15", "F-1-16"}) + "   " +
                      trim_value(value_of("F-1-17"))));
    w.field("F-1-3");
    w.line(clean_list(joined({"F-1-4", "F-1-5"}))); // 132
    w.line(clean_list(trim_value(value_of("F-1-6"))));
    w.line(total_of_several_amounts()); // 134
    w.line(total_less_tax());
    w.empty(12); // 136-147
    w.field("D-1-5");
    w.empty(27);             // 149-175
    w.fields("H-1-", 1, 20); // 176-195

    // A buffered stream may only find out at the flush that the disk is full.
    if (w.count != print_data_line_count || plat::dos_fflush(out) != 0 ||
        plat::dos_ferror(out) != 0) {
        plat::dos_fclose(out);
        return false;
    }
    return true;
}

bool write_print_data_file(const char* path) {
    char temp[path_buffer_size + 2];
    if (!replacement_name(path, temp, sizeof temp)) return false;
    plat::dos_delete(temp); // left by a run that never finished
    plat::dos_stream* f = plat::dos_fopen(temp, "wb");
    if (f == nullptr) return false;
    // On failure the writer has closed the stream already.
    bool ok = write_print_data(f) && plat::dos_fclose(f) == 0 &&
              plat::dos_replace(temp, path) == plat::dos_ok;
    if (!ok) plat::dos_delete(temp);
    return ok;
}
