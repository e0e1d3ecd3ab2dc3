// Building, checking and reading the stateline, section by section.
#include "print/stateline.h"

#include "common/keys.h"
#include "platform/process.h"
#include "print/messages.h"
#include "print/print_state.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr char separator = '~';
// Eight separators make nine sections, numbered from 0: the function character first, the version
// last.
constexpr int separators = 8;

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

char flag_tf(int16_t v) {
    return v ? 'T' : 'F';
}

// Appends text to the stateline being built, within its buffer.
struct builder {
    char* out;
    size_t len = 0;
    void add(const char* text) {
        // Text that doesn't fit is dropped without a word here; ck_stateline, called at the end of
        // the build, then ends the program over the length.
        for (; *text && len + 1 < stateline_size; ++text) out[len++] = *text;
        out[len] = '\0';
    }
    // A zero character adds nothing, so a one-character field left at zero would shift all that
    // follows it by one place.
    void add(char c) {
        char t[2] = {c, '\0'};
        add(t);
    }
    void hex(int v) { add(to_hex(v)); }
};

// Reads the fields of sections 2-7 from `p`, never past the end of the text.
struct reader {
    const char* p;
    [[noreturn]] void bad(const char* at) { error("get_stateline_data() bad <%s>", at); }
    char take() {
        if (*p == '\0') bad(p);
        return *p++;
    }
    // Reads exactly two digits, the highest value being 255: "1F" gives 1 * 16 + 15 = 31.
    // Lower-case digits are refused, as to_hex writes upper case.
    int hex() {
        const char* at = p;
        int v = 0;
        for (int i = 0; i < 2; ++i) {
            char c = take();
            if (c >= '0' && c <= '9')
                v = v * 16 + (c - '0');
            else if (c >= 'A' && c <= 'F')
                v = v * 16 + (c - 'A' + 10);
            else
                bad(at);
        }
        return v;
    }
    int16_t tf() { return take() == 'T' ? 1 : 0; }
    int digit() {
        const char* at = p;
        char c = take();
        if (c < '0' || c > '9') bad(at);
        return c - '0';
    }
    // Called between sections so that a field too many or too few is caught at once, not read into
    // the wrong place.
    void end_of_section() {
        if (*p != separator) bad(p);
        ++p;
    }
};

// The position just after the n-th separator, or null.
const char* after_separator(const char* text, int n) {
    // n counts from 1, and only separators lower it: in "F~A1~01", n = 2 answers the "01".
    for (const char* p = text; *p; ++p)
        if (*p == separator && --n == 0) return p + 1;
    return nullptr;
}

} // namespace

const char* to_hex(int value) {
    static char text[3];
    if (value < 0 || value > 255) error("to_hex()");
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value));
    return text;
}

void set_stateline(const char* text) {
    std::snprintf(st.stateline, sizeof st.stateline, "%s", text ? text : "");
}

// Locked flags are held in lower case, so upper case unlocks them. Of these five the stateline
// carries only order_f and stage_f.
void unlock_flags() {
    st.stage_f = upper(st.stage_f);
    st.queue_f = upper(st.queue_f);
    st.order_f = upper(st.order_f);
    st.spawn_f = upper(st.spawn_f);
    st.copies_f = 'N';
}

void build_stateline(char function) {
    // On menu 1 the single-page position goes back to its start values, written as "130" since 48
    // is 30 in hexadecimal; on menu 2 only copy_no does.
    if (st.menu == 1) {
        st.sp_copy_no = '1';
        st.sp_item = 48;
    } else if (st.menu == 2) {
        st.copy_no = '1';
    } else {
        error("build_stateline() st.menu bad");
    }
    char text[stateline_size];
    builder b{text};
    text[0] = '\0';
    b.add(function);
    b.add(separator);
    b.add(static_cast<char>(st.menu_letter));
    if (st.menu == 2) b.add('^');
    b.add(static_cast<char>(st.copies_key));
    b.add(separator);
    // From here the order and widths must match get_stateline_data field for field, because
    // nothing in the text names a field. Each hex value must lie in 0 to 255 or to_hex ends the
    // program.
    b.hex(st.carry_value);
    b.hex(st.prtline);
    b.add(st.order_f);
    b.add(st.inf_copies_f == 'N' ? 'N' : 'F');
    b.add(static_cast<char>(st.copies_default));
    b.add(st.stage_f);
    b.hex(st.cur_printer);
    b.add(flag_tf(st.align_due));
    b.add(st.config_f == 'N' ? 'N' : 'F');
    b.hex(st.cur_block);
    b.hex(st.cur_com);
    b.hex(st.dev_block);
    b.hex(st.dev_com);
    b.add(separator);
    b.add(st.copy_no);
    b.add(separator);
    b.add(st.sp_copy_no);
    b.hex(st.sp_item);
    b.add(separator);
    b.add(flag_tf(st.loop_flag));
    b.hex(st.loop_count);
    b.hex(st.reps_left);
    b.hex(st.loop_block);
    b.add(separator);
    b.add(flag_tf(st.diag_keys));
    b.add(flag_tf(st.pak_trace));
    b.add(separator);
    // The reader takes one decimal digit, so a number outside 0 to 9 is written as '0'.
    b.add(static_cast<char>('0' + (st.sp_menu >= 0 && st.sp_menu <= 9 ? st.sp_menu : 0)));
    b.add(static_cast<char>('0' + (st.sp_screen >= 0 && st.sp_screen <= 9 ? st.sp_screen : 0)));
    b.add(st.sp_selection);
    b.add(separator);
    b.add('4');
    set_stateline(text);
    ck_stateline();
}

void ck_stateline() {
    const char* s = st.stateline;
    // Traced before the checks, so that a faulty line is seen too.
    if (st.pak_trace) warning("--SL %s", s);
    if (std::strlen(s) > static_cast<size_t>(stateline_max)) error("ck_stateline() oversized");
    for (const char* p = s; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < '!' || c > '~') error("ck_stateline() bad char/s <%s>", p);
    }
    if (upper(s[0]) == 'K') return;
    const char* version = after_separator(s, separators);
    if (version == nullptr) error("ck_stateline # of %c <%s>", separator, s);
    // The version must be all that is left, so "41" or a ninth separator fails too.
    if (std::strcmp(version, "4") != 0) error("ck_stateline() bad ver <%s>", s);
}

void get_stateline_data() {
    ck_stateline();
    reader r{after_separator(st.stateline, 2)};
    if (r.p == nullptr) r.bad(st.stateline); // a K stateline holds no state
    st.carry_value = static_cast<int16_t>(r.hex());
    st.prtline = static_cast<int16_t>(r.hex());
    st.order_f = r.take();
    st.inf_copies_f = r.take() == 'N' ? 'N' : 'F';
    st.copies_default = r.take();
    st.stage_f = r.take();
    st.cur_printer = static_cast<int16_t>(r.hex());
    st.align_due = r.tf();
    st.config_f = r.take() == 'N' ? 'N' : 'F';
    st.cur_block = static_cast<int16_t>(r.hex());
    st.cur_com = static_cast<int16_t>(r.hex());
    st.dev_block = static_cast<int16_t>(r.hex());
    st.dev_com = static_cast<int16_t>(r.hex());
    r.end_of_section();
    st.copy_no = r.take();
    r.end_of_section();
    st.sp_copy_no = r.take();
    st.sp_item = static_cast<int16_t>(r.hex());
    r.end_of_section();
    st.loop_flag = r.tf();
    st.loop_count = static_cast<int16_t>(r.hex());
    st.reps_left = static_cast<int16_t>(r.hex());
    st.loop_block = static_cast<int16_t>(r.hex());
    r.end_of_section();
    st.diag_keys = r.tf();
    st.pak_trace = r.tf();
    r.end_of_section();
    st.sp_menu = static_cast<int16_t>(r.digit());
    st.sp_screen = static_cast<int16_t>(r.digit());
    // Exactly selection_count characters are taken, so sp_selection has to be full when the line
    // is built.
    for (int i = 0; i < selection_count; ++i) st.sp_selection[i] = r.take();
    st.sp_selection[selection_count] = '\0';
    r.end_of_section();
    // Read last so that the environment wins over the flags the line has just set.
    if (plat::dos_getenv("PRINT_KRB")) {
        st.pak_trace = 1;
        st.diag_keys = 1;
        unlock_flags();
    }
}

void replay_keys() {
    ck_stateline();
    const char* keys = after_separator(st.stateline, 1);
    const char* end = keys ? std::strchr(keys, separator) : nullptr;
    if (end == nullptr) error("ck_stateline # of %c <%s>", separator, st.stateline);
    // The keys are pushed last to first because the pushback is a stack: for "B^3" the pushes are
    // 3, ^, B.
    for (const char* p = end; p > keys;) push_key(static_cast<unsigned char>(*--p));
}
