// xterm's capabilities, and the padding of terminfo strings.
#include "platform/term_caps.h"

#include <cctype>

namespace plat {

// Gives a built-in table of xterm control strings, and turns terminfo padding marks into pad
// characters or drops them. The table's strings carry no marks, and those with parameters stay in
// terminfo notation until they are expanded. Padding depends only on the string and the line
// settings passed in, so neither function keeps state between calls.
term_caps xterm_caps() {
    // Assigned as std::string temporaries: g++ 12 at -O3 warns falsely (-Wrestrict) on
    // assigning these literals directly.
    term_caps t;
    t.colors = 16;
    // %i adds one to both parameters: row 0, column 0 becomes ESC [1;1H.
    t.cup = std::string("\x1b[%i%p1%d;%p2%dH");
    t.hpa = std::string("\x1b[%i%p1%dG");
    t.vpa = std::string("\x1b[%i%p1%dd");
    t.cuf = std::string("\x1b[%p1%dC");
    t.cub = std::string("\x1b[%p1%dD");
    t.cud = std::string("\x1b[%p1%dB");
    t.cuu = std::string("\x1b[%p1%dA");
    t.cr = std::string("\r");
    t.cuf1 = std::string("\x1b[C");
    t.cub1 = std::string("\b");
    t.cud1 = std::string("\n");
    t.cuu1 = std::string("\x1b[A");
    t.clear = std::string("\x1b[H\x1b[2J");
    t.el = std::string("\x1b[K");
    t.sgr0 = std::string("\x1b(B\x1b[m");
    t.bel = std::string("\a");
    t.civis = std::string("\x1b[?25l");
    t.cnorm = std::string("\x1b[?12l\x1b[?25h");
    t.cvvis = std::string("\x1b[?12;25h");
    t.ss = std::string("\x1b[%p1%d q");
    t.se = std::string("\x1b[2 q");
    t.smam = std::string("\x1b[?7h");
    t.rmam = std::string("\x1b[?7l");
    t.smacs = std::string("\x1b(0");
    t.rmacs = std::string("\x1b(B");
    t.smcup = std::string("\x1b[?1049h");
    t.rmcup = std::string("\x1b[?1049l");
    t.ich = std::string("\x1b[%p1%d@");
    t.dch = std::string("\x1b[%p1%dP");
    t.dch1 = std::string("\x1b[P");
    t.il = std::string("\x1b[%p1%dL");
    t.il1 = std::string("\x1b[L");
    t.dl = std::string("\x1b[%p1%dM");
    t.dl1 = std::string("\x1b[M");
    t.csr = std::string("\x1b[%i%p1%d;%p2%dr");
    t.ind = std::string("\n");
    t.ri = std::string("\x1bM");
    t.indn = std::string("\x1b[%p1%dS");
    t.rin = std::string("\x1b[%p1%dT");
    // Split in two because a hex escape takes every hex digit that follows, so the 7 would become
    // part of it.
    t.sc = std::string("\x1b"
                       "7");
    t.rc = std::string("\x1b"
                       "8");
    t.smir = std::string("\x1b[4h");
    t.rmir = std::string("\x1b[4l");
    // Prints the character once, then asks for count - 1 repeats: a count of 5 sends it and
    // repeats it 4 times.
    t.rep = std::string("%p1%c\x1b[%p2%{1}%-%db");
    for (char c : std::string("`afgjklmnopqrstuvwxyz{|}~")) t.acs_map[static_cast<int>(c)] = c;
    return t;
}

std::string apply_padding(const std::string& s, const term_padding& p) {
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        size_t mark = s.find("$<", i);
        if (mark == std::string::npos) break;
        out.append(s, i, mark - i);
        // A delay in milliseconds with at most one decimal, then '*' and '/' in any order.
        size_t j = mark + 2;
        // Holds whole milliseconds until it is scaled below: "$<2.5>" gives 2, then 20, then 25.
        long tenths = 0;
        bool digits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            tenths = tenths * 10 + (s[j++] - '0');
            digits = true;
            // Keeps a long run of digits from overflowing; digits left unread make the mark fail
            // the '>' test.
            if (tenths > 100000) break;
        }
        tenths *= 10;
        if (j < s.size() && s[j] == '.') {
            ++j;
            if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
                tenths += s[j++] - '0';
                digits = true;
            }
        }
        bool mandatory = false;
        while (j < s.size() && (s[j] == '*' || s[j] == '/')) mandatory |= s[j++] == '/';
        if (!digits || j >= s.size() || s[j] != '>') { // not a padding mark: sent as it is
            // Only the two opening characters are copied, so a valid mark further on is still
            // found.
            out.append(s, mark, 2);
            i = mark + 2;
            continue;
        }
        i = j + 1;
        // The mark is already skipped at this point, so continuing drops it without padding.
        if (!(mandatory || p.needed) || !p.pad_char_ok || p.baud <= 0) continue;
        // As tputs counts: nine bits a character on the line.
        long count = tenths * p.baud / 90000;
        // "$<5>" at 9600 baud gives 50 * 9600 / 90000 = 5 characters, the fraction dropped.
        out.append(static_cast<size_t>(count), p.pad_byte);
    }
    out.append(s, i, std::string::npos);
    return out;
}

} // namespace plat
