// The two passes of token replacement over one command text, with the overflow rules of the
// 127-byte command buffer, and the values of the ordinary tokens.
#include "print/token_replace.h"

#include "common/paths.h"
#include "platform/dos_files.h"
#include "platform/process.h"
#include "print/messages.h"
#include "print/photo_data.h"
#include "print/print_session.h"
#include "print/print_state.h"
#include "print/printer_config.h"
#include "print/printer_output.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr int value_size = 256;

// The destination of a pass: copied characters may bring it to size - 3 characters, an
// appended value to size - 1.
struct output {
    char* dst;
    int size;
    int len = 0;
    bool overflow = false;
    bool copy(char c) {
        // With size 127 a copied character is refused once len is 124, while append may fill up to
        // 126, leaving the last byte for the terminator.
        if (len + 1 >= size - 2) return !(overflow = true);
        dst[len++] = c;
        dst[len] = '\0';
        return true;
    }
    bool append(const char* v, int n) {
        if (n < 0 || len + n > size - 1) return !(overflow = true);
        std::memcpy(dst + len, v, static_cast<size_t>(n));
        len += n;
        dst[len] = '\0';
        return true;
    }
};

// name is not terminated but runs on into the closing "&", so the length is compared first;
// otherwise a shorter name would match the start of a longer one.
bool name_is(const char* name, int n, const char* what) {
    return static_cast<int>(std::strlen(what)) == n && std::strncmp(name, what, n) == 0;
}

// The directory of a location entry, ending in a backslash.
int location_value(location_id k, char* out) {
    const char* p = build_location_path(k, "");
    return std::snprintf(out, value_size, "%s", p ? p : "");
}

// Whether "DEFAULTS." + the report extension with `letter` last exists in DEFPATH.
bool defaults_companion_exists(char letter) {
    // Room for four characters. The last one is swapped, so a code "ABC" with letter 'P' looks for
    // DEFAULTS.ABP; an empty code answers false, having no last character to swap.
    char code[5];
    form_code(code);
    size_t n = std::strlen(code);
    if (n == 0) return false;
    code[n - 1] = letter;
    char name[16];
    std::snprintf(name, sizeof name, "DEFAULTS.%s", code);
    const char* path = build_location_path(DEFPATH, name);
    uint8_t attr = 0;
    return path && plat::dos_get_attr(path, attr) == 0;
}

int number_value(uint16_t v, char* out) {
    // Zero means no number and gives an empty value of length 0, which still counts as a known
    // token, unlike -1.
    if (v == 0) return out[0] = '\0', 0;
    return std::snprintf(out, value_size, "%u", static_cast<unsigned>(v));
}

// The value of the ordinary token `name` (n characters) into `out`; -1 for no such token,
// else the full length of the value. `then_file`: the token is directly followed by &FILE&.
int token_value(const char* name, int n, bool then_file, char* out) {
    const print_session_state& s = print_session();
    // For a defaults report &DATPATH&&FILE& leads to DEFPATH, but &DATPATH& on its own still leads
    // to DATPATH. PIMPATH and ADDPATH move only if the companion file is there.
    bool defaults_file = then_file && is_defaults_report(s.report_name);
    static const struct {
        const char* name;
        location_id k;
    } locations[] = {
        {"MASPATH", MASPATH}, {"DEFPATH", DEFPATH}, {"DOCPATH", DOCPATH},   {"TEXTPATH", TEXTPATH},
        {"PAKPATH", PAKPATH}, {"COMPATH", COMPATH}, {"COPYPATH", COPYPATH}, {"ARCPATH", ARCPATH},
    };
    for (const auto& l : locations)
        if (name_is(name, n, l.name)) return location_value(l.k, out);
    if (name_is(name, n, "DATPATH")) return location_value(defaults_file ? DEFPATH : DATPATH, out);
    if (name_is(name, n, "PIMPATH"))
        return location_value(defaults_file && defaults_companion_exists('P') ? DEFPATH : PIMPATH,
                              out);
    if (name_is(name, n, "ADDPATH"))
        return location_value(defaults_file && defaults_companion_exists('A') ? DEFPATH : ADDPATH,
                              out);
    if (name_is(name, n, "OUTDEV"))
        return std::snprintf(out, value_size, "%s",
                             output_channel().outdev_name[0]
                                 ? output_channel().outdev_name
                                 : printer_config().pt.pt_device.c_str());
    if (name_is(name, n, "FILE"))
        return std::snprintf(out, value_size, "%.*s",
                             static_cast<int>(std::strcspn(s.report_name, ".")), s.report_name);
    if (name_is(name, n, "APPR")) return number_value(s.appraiser, out);
    if (name_is(name, n, "RAPPR")) return number_value(s.second_appraiser, out);
    if (name_is(name, n, "CLIENT")) return number_value(s.client, out);
    // Upper-cased because a locked flag is held in lower case; the command sees the same letter
    // either way.
    if (name_is(name, n, "ORDER"))
        return std::snprintf(out, value_size, "%c",
                             std::toupper(static_cast<unsigned char>(st.order_f)));
    if (name_is(name, n, "TEMP")) {
        const char* t = plat::dos_getenv("TEMP");
        return std::snprintf(out, value_size, "%s", t ? t : "");
    }
    if (name_is(name, n, "LTYPE")) {
        // The value starts at the second character; the test for an empty string keeps the + 1
        // from pointing past its end.
        const std::string& c = printer_config().pt.pt_cmd[7];
        return std::snprintf(out, value_size, "%s", c.empty() ? "" : c.c_str() + 1);
    }
    if (name_is(name, n, "INA")) {
        const std::string& c = printer_config().pt.pt_cmd[8];
        return std::snprintf(out, value_size, "%.1s", c.size() > 1 ? c.c_str() + 1 : "");
    }
    if (name_is(name, n, "PRTLINE")) return std::snprintf(out, value_size, "%d", st.prtline);
    if (name_is(name, n, "PIC") || name_is(name, n, "APIC"))
        return std::snprintf(out, value_size, "N");
    if (name_is(name, n, "PP3")) return std::snprintf(out, value_size, "FALSE");
    return -1;
}

// The value of photo token `name` into `out`; -1 for no such token.
int photo_value(const char* name, int n, char* out) {
    struct kind {
        const char* stem;
        const char* (*value)(int page);
    } kinds[] = {
        {"PHOTOBG", photo_background}, {"PHOTOFG", photo_foreground}, {"PHOTO", photo_flag}};
    for (const kind& k : kinds) {
        int stem = static_cast<int>(std::strlen(k.stem));
        // The page digit must be the last character: PHOTOBG2 has a stem of 7 and a length of 8
        // and asks for page 2. The plain PHOTO stem can't take it, as its length must be 6.
        if (n == stem + 1 && std::strncmp(name, k.stem, stem) == 0 && name[stem] >= '1' &&
            name[stem] <= '3')
            return std::snprintf(out, value_size, "%s", k.value(name[stem] - '0'));
    }
    return -1;
}

// no_token also covers a pass that met tokens but replaced none, having turned "&&" into "&" or
// copied unknown names.
enum class pass_result { no_token, replaced, failed };

// One pass over `src`: "&&" is one "&"; a token that `value_of` knows is replaced; an
// unknown one is copied unchanged by the first pass and fails the second.
template <typename ValueOf>
pass_result scan(const char* src, output& out, bool keep_unknown, ValueOf value_of) {
    bool met = false;
    bool replaced = false;
    for (const char* p = src; *p;) {
        if (*p != '&') {
            if (!out.copy(*p++)) return pass_result::failed;
            continue;
        }
        met = true;
        // Both passes halve a run of ampersands, so one that must outlast them is written "&&&&":
        // the first pass leaves "&&" and the second "&".
        if (p[1] == '&') {
            if (!out.copy('&')) return pass_result::failed;
            p += 2;
            continue;
        }
        const char* name = p + 1;
        const char* close = std::strchr(name, '&');
        if (close == nullptr) return pass_result::failed;
        int n = static_cast<int>(close - name);
        char value[value_size];
        // value_of is told when &FILE& follows directly. In &DATPATH&&FILE& the two ampersands in
        // the middle are not taken as a pair, because the name is read up to its closing one
        // first.
        int len = value_of(name, n, std::strncmp(close + 1, "&FILE&", 6) == 0, value);
        // len is the full length, not what was stored, so append must not see it: it would read
        // beyond value.
        if (len >= value_size) return pass_result::failed; // could never fit
        if (len >= 0) {
            if (!out.append(value, len)) return pass_result::failed;
            replaced = true;
        } else if (!keep_unknown) {
            return pass_result::failed;
        } else {
            // The name keeps both its ampersands so that the second pass can still recognise a
            // photo token.
            for (const char* q = p; q <= close; ++q)
                if (!out.copy(*q)) return pass_result::failed;
        }
        p = close + 1;
    }
    if (!met) return pass_result::no_token;
    return replaced ? pass_result::replaced : pass_result::no_token;
}

pass_result second_pass(const char* text, char* dst, int size) {
    char work[replace_buffer_limit];
    // Working from a copy allows text and dst to be the same buffer, which is emptied on the next
    // line.
    std::snprintf(work, sizeof work, "%s", text);
    dst[0] = '\0';
    output out{dst, size};
    pass_result r = scan(work, out, false, [](const char* name, int n, bool, char* value) {
        return photo_value(name, n, value);
    });
    if (r == pass_result::failed) {
        warning("hard_replace() block %d, com %d <%.35s>", st.cur_block, st.cur_com, work);
        dst[0] = '\0';
    }
    return r;
}

} // namespace

char* hard_replace(const char* text, char* dst, int size) {
    if (size < 1) return nullptr;
    // Null does not mean dst is untouched: text without a photo token has been copied there, with
    // "&&" reduced.
    return second_pass(text, dst, size) == pass_result::replaced ? dst : nullptr;
}

bool token_values_plain(const char* src) {
    if (src == nullptr) return true;
    char scratch[replace_buffer_limit];
    output out{scratch, replace_buffer_size};
    bool plain = true;
    scan(src, out, true, [&plain](const char* name, int n, bool then_file, char* value) {
        int len = token_value(name, n, then_file, value);
        // len may exceed what value holds, hence the second bound. strchr also finds the
        // terminator, so a zero byte has to be ruled out separately.
        for (int i = 0; i < len && i < value_size; ++i)
            if (std::strchr(interpreter_characters, value[i]) && value[i] != '\0') plain = false;
        return len;
    });
    return plain;
}

char* replace(const char* src, char* dst, int size) {
    // Below this limit the text in dst fits the 128-byte copies made for the second pass without
    // being cut.
    if (size >= replace_buffer_limit) error("replace() hstr[] to small");
    if (size < 1 || src == nullptr || *src == '\0') return nullptr;
    dst[0] = '\0';
    output out{dst, size};
    pass_result r = scan(src, out, true, token_value);
    if (r == pass_result::failed) {
        warning("replace() block %d, com %d <%.35s>", st.cur_block, st.cur_com, src);
        dst[0] = '\0';
        return nullptr;
    }
    // The source is tested, not the result of the pass: a line with only photo tokens gives
    // no_token and still needs the second pass.
    if (std::strchr(src, '&') == nullptr) return nullptr;
    char first[replace_buffer_limit];
    std::snprintf(first, sizeof first, "%s", dst);
    second_pass(first, dst, size);
    return dst;
}
