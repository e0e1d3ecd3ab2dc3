// Decoding of terminal input bytes into BIOS key values: control bytes, the Alt prefix, UTF-8
// characters of code page 437, and the CSI and SS3 sequences of xterm, tmux, rxvt and the Linux
// console through tables of final bytes and of "CSI n ~" numbers, with the xterm modifier
// parameter ("CSI 1;5D", "CSI 17;2~") and the rxvt modifier finals ("CSI 11^") as templates.
#include "platform/key_decoder.h"

#include "platform/bios_keys.h"
#include "platform/internal.h"

namespace plat {
namespace {

using keys::named;
constexpr unsigned char esc_byte = 0x1B;
constexpr size_t max_sequence = 32; // longer "sequences" are noise and are dropped
constexpr named char_key = named::count;

// What a table entry types: a named key or a character, with modifiers the code implies.
struct target {
    named k = char_key;
    uint8_t ch = 0;
    uint8_t mods = 0;
};
constexpr target key(named k, unsigned mods = 0) {
    return {k, 0, static_cast<uint8_t>(mods)};
}
constexpr target chr(char c) {
    return {char_key, static_cast<uint8_t>(c), 0};
}

struct final_entry {
    char final;
    target t;
};

// "CSI [1;m] X": cursor keys, Home and End, F1-F4 with modifiers, Shift-Tab, rxvt Shift-arrows.
constexpr final_entry csi_finals[] = {
    {'A', key(named::up)},
    {'B', key(named::down)},
    {'C', key(named::right)},
    {'D', key(named::left)},
    {'H', key(named::home)},
    {'F', key(named::end)},
    {'P', key(named::f1)},
    {'Q', key(named::f2)},
    {'R', key(named::f3)},
    {'S', key(named::f4)},
    {'Z', key(named::tab, keys::mod_shift)},
    {'a', key(named::up, keys::mod_shift)},
    {'b', key(named::down, keys::mod_shift)},
    {'c', key(named::right, keys::mod_shift)},
    {'d', key(named::left, keys::mod_shift)},
};

// "SS3 [m] X": application cursor keys, F1-F4, rxvt Ctrl-arrows and the application keypad.
constexpr final_entry ss3_finals[] = {
    {'A', key(named::up)},
    {'B', key(named::down)},
    {'C', key(named::right)},
    {'D', key(named::left)},
    {'H', key(named::home)},
    {'F', key(named::end)},
    {'P', key(named::f1)},
    {'Q', key(named::f2)},
    {'R', key(named::f3)},
    {'S', key(named::f4)},
    {'a', key(named::up, keys::mod_ctrl)},
    {'b', key(named::down, keys::mod_ctrl)},
    {'c', key(named::right, keys::mod_ctrl)},
    {'d', key(named::left, keys::mod_ctrl)},
    {'M', key(named::enter)},
    {'X', chr('=')},
    {'j', chr('*')},
    {'k', chr('+')},
    {'l', chr(',')},
    {'m', chr('-')},
    {'n', chr('.')},
    {'o', chr('/')},
    {'p', chr('0')},
    {'q', chr('1')},
    {'r', chr('2')},
    {'s', chr('3')},
    {'t', chr('4')},
    {'u', chr('5')},
    {'v', chr('6')},
    {'w', chr('7')},
    {'x', chr('8')},
    {'y', chr('9')},
};

// "CSI n ~" (xterm, tmux, Linux console) and "CSI n ^ $ @" (rxvt). 1/4 are Home/End on tmux
// and the console, 7/8 on rxvt, 11-14 F1-F4 on rxvt; 25-34 are Shift-F3..Shift-F10 on the
// console and rxvt (F13-F20 to xterm).
struct tilde_entry {
    int n;
    target t;
};
constexpr tilde_entry tilde_keys[] = {
    {1, key(named::home)},
    {2, key(named::ins)},
    {3, key(named::del)},
    {4, key(named::end)},
    {5, key(named::pgup)},
    {6, key(named::pgdn)},
    {7, key(named::home)},
    {8, key(named::end)},
    {11, key(named::f1)},
    {12, key(named::f2)},
    {13, key(named::f3)},
    {14, key(named::f4)},
    {15, key(named::f5)},
    {17, key(named::f6)},
    {18, key(named::f7)},
    {19, key(named::f8)},
    {20, key(named::f9)},
    {21, key(named::f10)},
    {23, key(named::f11)},
    {24, key(named::f12)},
    {25, key(named::f3, keys::mod_shift)},
    {26, key(named::f4, keys::mod_shift)},
    {28, key(named::f5, keys::mod_shift)},
    {29, key(named::f6, keys::mod_shift)},
    {31, key(named::f7, keys::mod_shift)},
    {32, key(named::f8, keys::mod_shift)},
    {33, key(named::f9, keys::mod_shift)},
    {34, key(named::f10, keys::mod_shift)},
};
constexpr tilde_entry linux_tilde_keys[] = {
    {23, key(named::f1, keys::mod_shift)},
    {24, key(named::f2, keys::mod_shift)},
};

// "CSI [ X": F1-F5 on the Linux console.
constexpr final_entry linux_finals[] = {
    {'A', key(named::f1)}, {'B', key(named::f2)}, {'C', key(named::f3)},
    {'D', key(named::f4)}, {'E', key(named::f5)},
};

template <typename T, size_t N> const T* find_final(const T (&table)[N], char f) {
    for (const T& e : table)
        if (e.final == f) return &e;
    return nullptr;
}

template <size_t N> const tilde_entry* find_tilde(const tilde_entry (&table)[N], int n) {
    for (const tilde_entry& e : table)
        if (e.n == n) return &e;
    return nullptr;
}

// The xterm modifier parameter: 1 + Shift 1, Alt 2, Ctrl 4, Meta 8 (taken as Alt).
unsigned xterm_mods(long p) {
    if (p < 2 || p > 16) return 0;
    unsigned bits = static_cast<unsigned>(p - 1);
    return (bits & 7) | ((bits & 8) ? keys::mod_alt : 0);
}

// A character code with modifiers, as the BIOS reads that key (kitty's "CSI c;m u" and
// xterm's "CSI 27;m;c ~" report keys this way).
int resolve_char(long code, unsigned mods) {
    switch (code) {
    case 9: return keys::with_mods(named::tab, mods);
    case 13: return keys::with_mods(named::enter, mods);
    case 27: return keys::with_mods(named::esc, mods);
    case 8:
    case 127: return keys::with_mods(named::bs, mods);
    case 32: return keys::with_mods(named::space, mods);
    default: break;
    }
    if (code < 0 || code > 0x10FFFF) return -1;
    if (code == 0) return keys::ctrl_at; // never Ctrl-Break from the terminal
    if (code < 0x20) return static_cast<int>(code);
    if (code < 0x7F) {
        auto c = static_cast<uint8_t>(code);
        if (mods & keys::mod_alt) {
            uint16_t a = keys::alt_of_char(c);
            return a ? a : -1;
        }
        if (mods & keys::mod_ctrl) {
            if (c >= 'a' && c <= 'z') return c - 'a' + 1;
            if (c >= '@' && c <= '_') return c - '@'; // A-Z [ \ ] ^ _
            if (c == '2') return keys::ctrl_at;
            if (c == '6') return 0x1E;
            if (c == '-') return 0x1F;
            return c;
        }
        if ((mods & keys::mod_shift) && c >= 'a' && c <= 'z') return c - 32;
        return c;
    }
    int cp = detail::cp437_code_of(static_cast<char32_t>(code));
    return cp >= 0x80 ? cp : -1;
}

int resolve(const target& t, unsigned mods) {
    mods |= t.mods;
    if (t.k == char_key) return resolve_char(t.ch, mods);
    return keys::with_mods(t.k, mods);
}

// Esc and then `c` in the same read: Alt with that key.
int alt_prefixed(unsigned char c) {
    if (c == 13 || c == 10) return keys::with_mods(named::enter, keys::mod_alt);
    if (c == 9) return keys::with_mods(named::tab, keys::mod_alt);
    if (c == 8 || c == 127) return keys::with_mods(named::bs, keys::mod_alt);
    if (c >= 1 && c <= 26) return keys::alt_of_char(static_cast<uint8_t>('a' + c - 1));
    uint16_t a = keys::alt_of_char(c);
    return a ? a : -1;
}

// The numeric parameters of a sequence ("1;5", "27;5;9", "13:1;2"); subparameters after ':'
// are ignored. Answers the number of parameters, or -1 for a private form ("?1;2c").
int parse_params(std::string_view s, long* p, int max) {
    if (!s.empty() && (s[0] == '<' || s[0] == '=' || s[0] == '>' || s[0] == '?')) return -1;
    if (s.empty()) return 0;
    int n = 0;
    long v = 0;
    bool sub = false;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == ';') {
            if (n < max) p[n++] = v;
            v = 0;
            sub = false;
        } else if (s[i] == ':') {
            sub = true;
        } else if (!sub && s[i] >= '0' && s[i] <= '9') {
            if (v < 0x200000) v = v * 10 + (s[i] - '0');
        } else if (!sub) {
            return -1;
        }
    }
    return n;
}

int interpret_csi(std::string_view params, char fin, unsigned extra, bool linux_console) {
    long p[4] = {0, 0, 0, 0};
    int np = parse_params(params, p, 4);
    if (np < 0) return -1;
    if (fin == '~' || fin == '^' || fin == '$' || fin == '@') {
        if (np == 0) return -1;
        if (fin == '~' && p[0] == 27 && np >= 3)
            return resolve_char(p[2], xterm_mods(p[1]) | extra);
        const tilde_entry* e =
            linux_console ? find_tilde(linux_tilde_keys, static_cast<int>(p[0])) : nullptr;
        if (!e) e = find_tilde(tilde_keys, static_cast<int>(p[0]));
        if (!e) return -1;
        unsigned mods = fin == '~'   ? (np >= 2 ? xterm_mods(p[1]) : 0)
                        : fin == '^' ? keys::mod_ctrl
                        : fin == '$' ? keys::mod_shift
                                     : keys::mod_ctrl | keys::mod_shift;
        return resolve(e->t, mods | extra);
    }
    if (fin == 'u')
        return np >= 1 ? resolve_char(p[0], (np >= 2 ? xterm_mods(p[1]) : 0) | extra) : -1;
    const final_entry* e = find_final(csi_finals, fin);
    if (!e) return -1;
    return resolve(e->t, (np >= 2 ? xterm_mods(p[1]) : 0) | extra);
}

int interpret_ss3(std::string_view params, char fin, unsigned extra) {
    long p[4] = {0, 0, 0, 0};
    int np = parse_params(params, p, 4);
    if (np < 0) return -1;
    const final_entry* e = find_final(ss3_finals, fin);
    if (!e) return -1;
    unsigned mods = np >= 2 ? xterm_mods(p[1]) : np == 1 ? xterm_mods(p[0]) : 0;
    return resolve(e->t, mods | extra);
}

bool is_final(unsigned char c) {
    return c >= 0x40 && c <= 0x7E;
}
bool is_param(unsigned char c) {
    return c >= 0x30 && c <= 0x3F;
}

// The bytes of one key at the start of a buffer position.
struct match {
    size_t len = 0;
    int key = -1;         // -1: the bytes type nothing
    bool partial = false; // the buffer ends inside the key
};

// A sequence at `pos` (Esc, then '[' or 'O'); `extra` holds Alt for rxvt's Esc-prefixed forms.
match sequence_at(const std::string& buf, size_t pos, unsigned extra, bool linux_console) {
    const auto* b = reinterpret_cast<const unsigned char*>(buf.data());
    const size_t n = buf.size();
    const bool csi = b[pos + 1] == '[';
    size_t i = pos + 2;
    if (i == n) return {0, -1, true};
    if (csi && b[i] == '[') { // Linux console F1-F5
        if (i + 1 == n) return {0, -1, true};
        if (!is_final(b[i + 1])) return {3, -1, false}; // broken off
        const final_entry* e = find_final(linux_finals, static_cast<char>(b[i + 1]));
        return {4, e ? resolve(e->t, extra) : -1, false};
    }
    const size_t pstart = i;
    while (i < n && is_param(b[i])) ++i;
    const size_t pend = i;
    // Intermediates; '$' ends rxvt's Shift forms ("CSI 23$") and so counts as a final here.
    while (csi && i < n && b[i] >= 0x20 && b[i] <= 0x2F && b[i] != '$') ++i;
    if (i - pos > max_sequence) return {i - pos, -1, false};
    if (i == n) return {0, -1, true};
    const unsigned char f = b[i];
    if (!(is_final(f) || (csi && f == '$'))) return {i - pos, -1, false}; // broken off
    match m{i - pos + 1, -1, false};
    if (pend != i) return m; // intermediates: nothing we know
    std::string_view params(buf.data() + pstart, pend - pstart);
    m.key = csi ? interpret_csi(params, static_cast<char>(f), extra, linux_console)
                : interpret_ss3(params, static_cast<char>(f), extra);
    return m;
}

match decode_at(const std::string& buf, size_t pos, const decoder_options& opts) {
    const auto* b = reinterpret_cast<const unsigned char*>(buf.data());
    const size_t n = buf.size();
    const unsigned char c = b[pos];
    if (c == esc_byte) {
        if (pos + 1 == n) return {0, -1, true};
        const unsigned char d = b[pos + 1];
        if (d == '[' || d == 'O') return sequence_at(buf, pos, 0, opts.linux_console);
        if (d == esc_byte && pos + 2 < n && (b[pos + 2] == '[' || b[pos + 2] == 'O')) {
            match m = sequence_at(buf, pos + 1, keys::mod_alt, opts.linux_console);
            if (!m.partial) ++m.len;
            return m;
        }
        if (d < 0x80 && d != esc_byte) {
            int a = alt_prefixed(d);
            if (a >= 0) return {2, a, false};
        }
        return {1, keys::esc, false};
    }
    if (c == 0) return {1, keys::ctrl_at, false};
    if (c == 0x7F) return {1, keys::bs, false};
    if (c < 0x80) return {1, c, false};
    char32_t cp = 0;
    int len = utf8_decode(b + pos, n - pos, cp);
    if (len == 0) return {0, -1, true};
    if (len < 0) return {1, -1, false};
    int code = detail::cp437_code_of(cp);
    return {static_cast<size_t>(len), code >= 0x80 ? code : -1, false};
}

} // namespace

void key_decoder::decode(const std::string& buf) {
    size_t pos = 0;
    while (pos < buf.size()) {
        match m = decode_at(buf, pos, opts_);
        if (m.partial) {
            held_ = buf.substr(pos);
            return;
        }
        if (m.key >= 0) keys_.push_back(static_cast<uint16_t>(m.key));
        pos += m.len;
    }
}

void key_decoder::feed(std::string_view bytes) {
    if (bytes.empty()) return;
    std::string buf;
    if (held_.size() == 1 && static_cast<unsigned char>(held_[0]) == esc_byte) {
        // An Esc that ended the last read: a sequence split over two reads, Esc then a
        // digit for F1-F10, or the Esc key followed by another key.
        const unsigned char b = static_cast<unsigned char>(bytes[0]);
        if (b == '[' || b == 'O') {
            buf = held_;
        } else if (opts_.esc_digits && b >= '0' && b <= '9') {
            keys_.push_back(b == '0' ? keys::f10
                                     : static_cast<uint16_t>(keys::f1 + (b - '1') * 0x100));
            bytes.remove_prefix(1);
        } else {
            keys_.push_back(keys::esc);
        }
    } else {
        buf = held_;
    }
    held_.clear();
    buf.append(bytes);
    decode(buf);
}

bool key_decoder::next_key(uint16_t& key) {
    if (keys_.empty()) return false;
    key = keys_.front();
    keys_.pop_front();
    return true;
}

int key_decoder::timeout_ms() const {
    if (held_.empty()) return 0;
    if (opts_.esc_digits && held_.size() == 1 && static_cast<unsigned char>(held_[0]) == esc_byte)
        return esc_digit_delay_ms;
    return esc_delay_ms;
}

void key_decoder::timeout_expired() {
    const std::string h = std::move(held_);
    held_.clear();
    size_t pos = 0;
    while (pos < h.size() && static_cast<unsigned char>(h[pos]) == esc_byte) {
        const size_t rest = h.size() - pos;
        if (rest == 1) {
            keys_.push_back(keys::esc);
        } else if (rest == 2 && (h[pos + 1] == '[' || h[pos + 1] == 'O')) {
            keys_.push_back(keys::alt_of_char(static_cast<uint8_t>(h[pos + 1])));
        } else if (static_cast<unsigned char>(h[pos + 1]) == esc_byte) {
            keys_.push_back(keys::esc);
            ++pos;
            continue;
        }
        break; // anything longer is an unfinished sequence: dropped
    }
}

int utf8_decode(const unsigned char* p, size_t n, char32_t& cp) {
    if (n == 0) return 0;
    const unsigned char c = p[0];
    int len;
    char32_t v;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        v = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        v = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        v = c & 0x07;
    } else {
        return -1;
    }
    for (int i = 1; i < len; ++i) {
        if (static_cast<size_t>(i) >= n) return 0;
        if ((p[i] & 0xC0) != 0x80) return -1;
        v = (v << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((len == 3 && v < 0x800) || (len == 4 && (v < 0x10000 || v > 0x10FFFF)) ||
        (v >= 0xD800 && v <= 0xDFFF))
        return -1;
    cp = v;
    return len;
}

} // namespace plat
