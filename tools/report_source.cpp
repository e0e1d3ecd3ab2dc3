// Reading the report source (field lines, section blocks, their checks) and turning it into a
// report: values and totals in the form's buffers, section texts wrapped in the line pool, and
// both files written by the programs' own writers on a drive C of the tool's own.
#include "tools/report_source.h"

#include "addendum/reflow.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/shell_interface.h"
#include "editor/field_helpers.h"
#include "form/addendum_file.h"
#include "form/form_tables.h"
#include "form/line_pool.h"
#include "form/lookups.h"
#include "form/report_file.h"
#include "form/values.h"
#include "platform/dos_files.h"
#include "platform/launcher.h"
#include "platform/session.h"
#include "tools/help_source.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace reportsrc {
namespace {

namespace fs = std::filesystem;

// Totals the editor's field actions keep: the field and the fields it is computed from.
struct computed_field {
    // Address of the total in the form; apply_values dereferences the find_field result for it
    // unchecked, so each id in the table must exist in the form.
    const char* id;
    // Lists indirect inputs too: E-1-21 names the fields behind E-1-17 as well as E-1-17 itself,
    // so one look at this list tells whether the total is to be computed.
    std::vector<const char*> inputs;
};
const std::vector<computed_field>& computed_fields() {
    // The order of the rows matters: apply_values goes down the table once, and E-1-19 reads
    // E-1-17 while E-1-21 reads both, so a total must stand below the totals it uses.
    static const std::vector<computed_field> table = {
        {"B-2-5", {"B-1-2", "B-1-4", "B-2-2", "B-2-4"}},
        {"E-1-17", {"E-1-8", "E-1-10", "E-1-12", "E-1-14", "E-1-16"}},
        {"E-1-19", {"E-1-8", "E-1-10", "E-1-12", "E-1-14", "E-1-16", "E-1-17", "E-1-18"}},
        {"E-1-21",
         {"E-1-8", "E-1-10", "E-1-12", "E-1-14", "E-1-16", "E-1-17", "E-1-18", "E-1-19", "E-1-20"}},
    };
    return table;
}

// Strips spaces and tabs only, and returns a view into the caller's text, which must outlive it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Leaves the front alone, because leading spaces of a paragraph's first line are its indentation.
std::string_view trim_right(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string upper(std::string_view s) {
    // Changes ASCII letters only, whatever the locale; bytes of multi-byte UTF-8 characters pass
    // through unchanged.
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string section_names() {
    std::string names;
    // The table may have unused entries: the list ends at the first empty name or after
    // section_count entries.
    for (int j = 0; j < section_count && section_table[j].name[0]; ++j)
        names += (j ? ", " : "") + std::string(section_table[j].name);
    return names;
}

// The parser's state while it reads one source.
struct parser {
    // Keeps references only, so the file name, result and error string must outlive the parser.
    parser(const std::string& f, report_source& o, std::string& e)
        : file_name(f), out(o), error(e) {}
    const std::string& file_name;
    report_source& out;
    std::string& error;
    int line = 0;
    // Capitalised id to the line that gave it, used to refuse duplicates and to place the errors
    // of computed_clash.
    std::map<std::string, int> field_lines;
    std::map<std::string, int> section_lines;
    // True while the next text line still joins the section's last paragraph; a blank line, a
    // closing backslash or a new header ends that.
    bool paragraph_open = false;
    int blank_lines = 0; // blank lines seen since the section's last text line

    // Always answers false so that callers can return its result directly. The line is a parameter
    // because computed_clash reports a line read earlier.
    bool fail(int at, const std::string& message) {
        error = file_name + ":" + std::to_string(at) + ": " + message;
        return false;
    }

    bool header(std::string_view text) {
        constexpr std::string_view start = "[SECTION ";
        text = trim(text);
        // The prefix test comes first and guarantees a non-empty text for back(). The prefix ends
        // in a space, so "[SECTION]" is refused.
        if (text.substr(0, start.size()) != start || text.back() != ']')
            return fail(line, "expected '[SECTION name]'");
        // For "[SECTION c-1-3]" the length is 15; less 9 for the prefix and 1 for the bracket
        // leaves the 5 characters "c-1-3", stored as "C-1-3".
        std::string name = upper(trim(text.substr(start.size(), text.size() - start.size() - 1)));
        if (find_section(name.c_str()) < 0)
            return fail(line,
                        "unknown section " + name + " (the sections are " + section_names() + ")");
        if (auto seen = section_lines.find(name); seen != section_lines.end())
            return fail(line, "section " + name + " given twice (first on line " +
                                  std::to_string(seen->second) + ")");
        section_lines[name] = line;
        out.sections.push_back({name, line, {}});
        // A new section starts with no open paragraph. Clearing the count also drops blank lines
        // that ended the section before.
        paragraph_open = false;
        blank_lines = 0;
        return true;
    }

    bool field(std::string_view text) {
        // The first '=' separates id and value, so a value may itself contain '='.
        size_t eq = text.find('=');
        if (eq == std::string_view::npos)
            return fail(line, "expected 'FIELD-ID = value' or '[SECTION name]'");
        std::string id = upper(trim(text.substr(0, eq)));
        std::string_view raw = trim(text.substr(eq + 1));
        // One outer pair of quotes is removed after trimming, which keeps the spaces inside it.
        // The size test leaves a value of a single '"' as it is; quotes further inside stay too.
        if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
            raw = raw.substr(1, raw.size() - 2);
        const field_def* f = find_field(id.c_str());
        if (!f) return fail(line, "unknown field " + (id.empty() ? "''" : id));
        if (auto seen = field_lines.find(id); seen != field_lines.end())
            return fail(line,
                        id + " given twice (first on line " + std::to_string(seen->second) + ")");
        // Conversion comes before the width check so that the width counts characters: an accented
        // letter of two UTF-8 bytes is one byte in CP437.
        std::string value, why;
        if (!helpsrc::to_cp437(raw, value, why)) return fail(line, id + ": " + why);

        const uint8_t kind = kind_of(*f);
        if (kind == CALC || kind == CALC_ALT)
            return fail(line, id + " is calculated by the program; leave it out");
        if (static_cast<int>(value.size()) > f->width)
            return fail(line, id + " is " + std::to_string(value.size()) +
                                  " characters long; its width is " + std::to_string(f->width));
        // An empty value is accepted for a number field. Here parse_number is called only for the
        // valid flag it leaves in number_flags(); apply_values parses the text again to format it.
        if (!value.empty() && (kind == NUMBER || kind == ADJUST)) {
            parse_number(value.c_str(), f->width);
            if (!number_flags().valid)
                return fail(line, id + " takes a number, not \"" + value + "\"");
        }
        const bool cell = kind == HOT_BOX || kind == CHOICE || kind == MEMBER || kind == MENU;
        // The mark must lie between '!' and '~'. CP437 codes above 127 fail whether char is signed
        // (negative, so below ' ') or unsigned (above '~').
        if (cell && !value.empty() && (value[0] <= ' ' || value[0] > '~'))
            return fail(line, id + " takes one mark such as X");
        field_lines[id] = line;
        out.fields.push_back({id, value, line});
        return true;
    }

    bool section_text(std::string_view text) {
        // Needs a section already begun; parse_report_source calls this only after a header was
        // accepted.
        section_entry& s = out.sections.back();
        text = trim_right(text);
        if (text.empty()) {
            paragraph_open = false;
            // Blank lines are only counted here, and not at all before the section's first
            // paragraph, so those at the front or the end of a section produce nothing.
            if (!s.paragraphs.empty()) ++blank_lines;
            return true;
        }
        // Text has followed, so the blank lines counted so far become empty paragraphs: "a", two
        // blank lines, "b" gives four paragraphs, the middle two empty.
        for (; blank_lines > 0; --blank_lines) s.paragraphs.emplace_back();
        // A closing backslash is dropped together with the spaces before it. A line holding only a
        // backslash ends an open paragraph without adding to it, or adds an empty paragraph when
        // none is open.
        const bool hard_end = text.back() == '\\';
        if (hard_end) text = trim_right(text.substr(0, text.size() - 1));
        std::string cp, why;
        // A continuation line loses its indentation because exactly one space joins it to the text
        // before; the first line of a paragraph keeps it.
        if (!helpsrc::to_cp437(paragraph_open ? trim(text) : text, cp, why)) return fail(line, why);
        if (paragraph_open && !cp.empty())
            s.paragraphs.back() += ' ' + cp;
        else if (!paragraph_open)
            s.paragraphs.push_back(cp);
        paragraph_open = !hard_end;
        return true;
    }

    // A total given together with what it is computed from.
    bool computed_clash() {
        // An empty value counts as not given. The first match decides, since field() refuses a
        // second line for the same id.
        auto given = [&](const char* id) {
            for (const field_entry& e : out.fields)
                if (e.id == id) return !e.value.empty();
            return false;
        };
        for (const computed_field& c : computed_fields()) {
            if (!given(c.id)) continue;
            // E-1-17 = 500 alone is accepted, but together with E-1-8 = 100 it is an error,
            // reported at the line of E-1-17 whichever came first.
            for (const char* in : c.inputs)
                if (given(in))
                    return fail(field_lines[c.id], std::string(c.id) + " is computed from " + in +
                                                       " and the others; leave it out");
        }
        return true;
    }
};

// Cuts a paragraph into pieces of at most `wrap_width` characters at its last space (which
// belongs to neither piece) or after its last hyphen; a longer word is cut at the width.
std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> out;
    std::string_view rest = text;
    // Number of leading spaces; for an empty or all-blank text find_first_not_of gives npos, and
    // min turns that into the text's length.
    const size_t indent = std::min(text.find_first_not_of(' '), text.size());
    bool first = true;
    while (rest.size() > static_cast<size_t>(wrap_width)) {
        // In the first piece the search stops short of the indentation, as a cut there would leave
        // a piece of blanks only. Starting at 1 or more also keeps every piece non-empty and the
        // index from wrapping below zero.
        const size_t from = first ? indent + 1 : 1;
        size_t cut = 0;
        bool space = false;
        // Searches backwards from index wrap_width, which exists because rest is longer than that.
        // If the width were 10, "alpha beta gamma" has a space at index 10 and splits into a full
        // "alpha beta" and "gamma"; "well-knowing" has its hyphen at index 4, so the cut is 5:
        // "well-" and "knowing".
        for (size_t i = wrap_width; i >= from && cut == 0; --i) {
            if (rest[i] == ' ')
                cut = i, space = true;
            else if (rest[i - 1] == '-')
                cut = i;
        }
        if (cut == 0) cut = wrap_width;
        out.emplace_back(rest.substr(0, cut));
        // Only the one space at the cut is skipped; a hyphen stays with the piece before it.
        rest.remove_prefix(cut + (space ? 1 : 0));
        first = false;
    }
    // The remainder is added even when it is empty, so the result has at least one piece and an
    // empty paragraph still becomes a line.
    out.emplace_back(rest);
    return out;
}

// A new line at the end of section `j`'s chain (after `tail`), or -1 when the pool is full.
int16_t append_line(int j, int16_t tail, const std::string& text, uint8_t flags) {
    int16_t n = alloc_line();
    // A null record is how a full pool shows; nothing has been linked at that point, so the chain
    // stays as it was.
    line_record* r = pool_line(n);
    if (!r) return no_line;
    size_t len = std::min(text.size(), static_cast<size_t>(line_text_max));
    std::memcpy(r->text, text.data(), len);
    r->text[len] = 0;
    r->flags = flags;
    r->spare = 0;
    r->prev = tail;
    // The new line closes the chain at once, so walking next from the head ends properly after
    // each call.
    r->next = no_line;
    // Without a tail the line becomes the section's head; otherwise the old last line is made to
    // point to it.
    if (tail == no_line)
        pool().head[j] = n;
    else
        pool_line(tail)->next = n;
    return n;
}

bool is_defaults(const std::string& report_name) {
    return is_defaults_report(report_name.c_str());
}

std::string addendum_name(const std::string& report_name) {
    // Cuts at the first dot, or keeps the whole name when there is none: "sample.kvt" and "sample"
    // both give "SAMPLE.KVA".
    return upper(report_name.substr(0, report_name.find('.'))) + ".KVA";
}

void set_location(uint8_t* settings, location_id k, const char* dir) {
    char* entry = reinterpret_cast<char*>(settings + ls::location + ls::location_size * k);
    // An entry holds two terminated strings, the drive at its start and the folder at
    // location_dir; both copies include the terminating zero.
    std::memcpy(entry, "C:", 3);
    std::memcpy(entry + ls::location_dir, dir, std::strlen(dir) + 1);
}

int32_t plenty_of_room(char) {
    // The answer given through report().free_space: the largest int32_t whatever the argument, so
    // the host's real free space plays no part in it.
    return 0x7FFFFFFF;
}

// Whether a name is a plain DOS 8.3 name: one to eight characters, optionally a dot and one
// to three more, letters, digits and '_' or '-'.
bool plain_dos_name(const std::string& name) {
    // The split is at the first dot, so in "A.B.C" the extension is "B.C" and fails on its dot.
    // Lower-case letters fail too; write_report passes the name in capitals.
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    auto plain = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        });
    };
    return !base.empty() && base.size() <= 8 && ext.size() <= 3 && plain(base) && plain(ext) &&
           (dot == std::string::npos || !ext.empty());
}

} // namespace

bool parse_report_source(std::string_view text, const std::string& file_name, report_source& out,
                         std::string& error) {
    // Drops whatever the caller's object held, so entries of an earlier source cannot mix with
    // this one.
    out = report_source{};
    parser p{file_name, out, error};
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before any line is skipped, so comments and blank lines keep the numbers in
        // errors right.
        ++p.line;
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        // Only a '#' in the first column makes a comment. Skipping it here leaves the paragraph
        // state untouched, so a paragraph continues across a comment line.
        if (!l.empty() && l.front() == '#') continue;
        bool ok = true;
        // Before the first section a line starting with '[' can only be a header, so a misspelt
        // one gets the header's error message. Inside a section only "[SECTION" in the first
        // column counts; other bracketed lines are text.
        if (l.substr(0, 8) == "[SECTION" || (out.sections.empty() && trim(l).substr(0, 1) == "["))
            ok = p.header(l);
        else if (!out.sections.empty())
            ok = p.section_text(l);
        else if (!trim(l).empty())
            ok = p.field(l);
        if (!ok) return false;
    }
    // Checked at the end because a total and its inputs may come in any order.
    return p.computed_clash();
}

tool_session::tool_session(const fs::path& drive_c) : block_(plat::launcher_block_size, 0) {
    block_[block_marker] = shell_marker_value;
    block_[block_identifier] = program_identifier;
    uint8_t* settings = block_.data() + block_settings;
    // Four bytes: the three letters and their terminating zero.
    std::memcpy(settings + ls::form_code, "KVT", 4);
    std::memcpy(settings + ls::zero_texts, "0", 2);     // screen text of entry 0
    std::memcpy(settings + ls::zero_texts + 8, "0", 2); // printed text of entry 0
    set_location(settings, MASPATH, "\\");
    set_location(settings, DATPATH, "\\DATA\\");
    set_location(settings, DEFPATH, "\\DEF\\");
    set_location(settings, ADDPATH, "\\ADD\\");

    plat::reset_private_session();
    plat::reset_dos_files();
    plat::unmap_all_drives();
    plat::map_drive('C', drive_c.string(), false);
    // Drives count from 0 for A, so 2 is drive C, the one just mapped.
    plat::session().current_drive = 2;
    reset_shell_interface();
    // The platform is handed a pointer into block_, so the vector must not be resized or moved
    // while the session lives. It is filled completely before this call and the check after it.
    plat::set_launcher_block_for_test(block_.data());
    check_launcher_block(program_identifier);
    reset_paths();
    reset_number_state();
    reset_form();
    reset_report_file();
    // apply_values copies into these buffers and skips a field that has none.
    alloc_values();
}

tool_session::~tool_session() {
    release_pool();
    reset_report_file();
    reset_form();
    // Takes back the pointer while block_ still exists; the vector itself is freed only after this
    // body ends.
    plat::set_launcher_block_for_test(nullptr);
    reset_shell_interface();
    plat::reset_dos_files();
    plat::unmap_all_drives();
}

void apply_values(const report_source& src) {
    for (int s = 0; s < screen_count; ++s) clear_values(s);
    for (const field_entry& e : src.fields) {
        field_def* f = find_field(e.id.c_str());
        if (!f || !f->value) continue;
        const uint8_t kind = kind_of(*f);
        // Values from the parser already fit; the cut covers a report_source filled in another
        // way, and a negative width counts as 0.
        std::string value = e.value.substr(0, static_cast<size_t>(std::max<int>(f->width, 0)));
        if (!value.empty() && (kind == NUMBER || kind == ADJUST)) {
            // As the editor finishes a number typed and ended with Enter.
            double v = parse_number(value.c_str(), f->width);
            // Must come between parsing and formatting, since the sign setting reaches
            // format_number through the shared flags and not as an argument.
            if (kind == ADJUST)
                number_flags().sign_given = launcher_settings()[ls::signed_numbers] != 0;
            // Sized for the widest number plus its terminator; the width passed on is capped to
            // match.
            char text[number_width_max + 1];
            format_number(v, text, std::min<int>(f->width, number_width_max), f->attr, f->ftype);
            value = text;
        }
        std::memcpy(f->value, value.c_str(), value.size() + 1);
    }
    for (const computed_field& c : computed_fields()) {
        // A total is computed only when some input has content. Otherwise the value given in the
        // source stays, or the field stays blank.
        bool any = false;
        for (const char* in : c.inputs) {
            const field_def* f = find_field(in);
            any = any || (f && !field_empty(*f));
        }
        if (!any) continue;
        auto number = [](const char* id) { return field_number(*find_field(id)); };
        // With inputs adding up to 1000, E-1-18 = 10 and E-1-20 = 50, E-1-17 is 1000, E-1-19 is 10
        // / 100 * 1000 = 100 and E-1-21 is 1000 + 100 - 50 = 1050.
        double v = 0;
        if (std::strcmp(c.id, "E-1-19") == 0)
            v = number("E-1-18") / 100 * number("E-1-17");
        else if (std::strcmp(c.id, "E-1-21") == 0)
            v = number("E-1-17") + number("E-1-19") - number("E-1-20");
        else
            for (const char* in : c.inputs) v += number(in);
        set_field_number(*find_field(c.id), v);
    }
}

bool fill_sections(const report_source& src, const std::string& file_name, std::string& error) {
    if (!create_pool()) {
        error = "no memory for the line pool";
        return false;
    }
    for (const section_entry& s : src.sections) {
        const int j = find_section(s.name.c_str());
        if (j < 0) continue;
        // Carried from paragraph to paragraph, so each one is chained behind the one before;
        // no_line makes the first line the section's head.
        int16_t tail = no_line;
        for (const std::string& para : s.paragraphs) {
            int16_t first = no_line;
            std::vector<std::string> parts = pieces(para);
            for (size_t i = 0; i < parts.size(); ++i) {
                // Only the last piece carries the paragraph-end flag: three pieces get 0, 0 and
                // line_para_end.
                tail = append_line(j, tail, parts[i], i + 1 == parts.size() ? line_para_end : 0);
                if (tail == no_line) {
                    error = file_name + ":" + std::to_string(s.line) + ": section " + s.name +
                            " does not fit the addendum's " + std::to_string(pool_lines) + " lines";
                    return false;
                }
                if (first == no_line) first = tail;
            }
            // The paragraph as the addendum editor's word wrap leaves it.
            int16_t n = reflow(j, first, reflow_to_paragraph, nullptr);
            // Wrapping can leave a line other than the chain's end in n, so the real last line is
            // looked up; append_line would otherwise cut off what follows.
            for (tail = n; pool_line(tail)->next != no_line;) tail = pool_line(tail)->next;
        }
    }
    return true;
}

fs::path report_host_path(const fs::path& drive_c, const std::string& report_name) {
    // The folders must agree with the DATPATH and DEFPATH locations that tool_session sets, or
    // write_report looks for its file in the wrong place. Capitals matter on hosts with
    // case-sensitive names.
    return drive_c / (is_defaults(report_name) ? "DEF" : "DATA") / upper(report_name);
}

fs::path addendum_host_path(const fs::path& drive_c, const std::string& report_name) {
    return drive_c / (is_defaults(report_name) ? "DEF" : "ADD") / addendum_name(report_name);
}

bool write_report(const report_source& src, const std::string& file_name,
                  const std::string& report_name, const fs::path& drive_c, std::string& error) {
    const std::string name = upper(report_name);
    if (!plain_dos_name(name)) {
        error = "report name " + report_name + " is not a DOS name (such as SAMPLE.KVT)";
        return false;
    }
    std::error_code ec;
    // The error code is not examined here; a folder that could not be made shows later, when the
    // saved file is looked for.
    for (const char* dir : {"DATA", "DEF", "ADD"}) fs::create_directories(drive_c / dir, ec);

    // Must exist before values, report name or pool are touched, and its destructor resets that
    // state on every return below.
    tool_session on_drive_c(drive_c);
    apply_values(src);
    set_report_name(name.c_str());
    report().free_space = plenty_of_room;
    char path[path_buffer_size];
    const char* built = companion_path(companion::report, name.c_str());
    // strncpy writes no terminator when the source fills the space, hence the zero set on the last
    // byte.
    std::strncpy(path, built ? built : "", sizeof path - 1);
    path[sizeof path - 1] = 0;
    if (!built || save_report(path) != 0 || !fs::is_regular_file(report_host_path(drive_c, name))) {
        error = std::string("cannot write the report file ") + path;
        return false;
    }
    if (!fill_sections(src, file_name, error)) return false;
    int addendum_failed = save_addendum();
    // An addendum file is expected only when some paragraph has characters; sections of empty
    // lines alone may leave none without this being an error.
    bool any_text = false;
    for (const section_entry& s : src.sections)
        for (const std::string& p : s.paragraphs) any_text = any_text || !p.empty();
    if (addendum_failed || (any_text && !fs::is_regular_file(addendum_host_path(drive_c, name)))) {
        error = "cannot write the addendum file of " + name;
        return false;
    }
    return true;
}

} // namespace reportsrc
