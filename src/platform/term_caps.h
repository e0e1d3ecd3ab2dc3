// What the renderer knows about the terminal it draws on: the strings of its terminfo entry
// that the renderer uses, its flags, and how the entry's padding is to be sent.
#pragma once
#include <string>

namespace plat {

// How the padding of an entry's strings ("$<5>", "$<2*/>") goes out: as pad characters, the
// way tputs sends it, when the terminal needs it (no XON/XOFF flow control and a line at
// least as fast as the entry's padding baud rate, or padding marked mandatory); otherwise,
// and on a terminal without a pad character, it is left out.
struct term_padding {
    bool needed = false;     // padding that is not mandatory is sent too
    bool pad_char_ok = true; // false: the entry has npc (no pad character)
    char pad_byte = 0;       // the entry's pad, else NUL
    int baud = 0;            // the line's output speed; 0 unknown (no padding)
};

// Parameterised strings are in terminfo's notation (expanded with expand_cap); an empty
// string is a capability the terminal lacks. Strings without parameters are ready to send.
struct term_caps {
    int colors = 8;                // 0: no colour, 8: bright foregrounds by bold, 16+: SGR 90-97
    bool utf8 = true;              // glyphs as UTF-8, else line drawing and ASCII look-alikes
    bool auto_margins = true;      // am: writing the last column wraps
    bool eat_newline = true;       // xenl: ... but only at the next character
    bool back_colour_erase = true; // bce: erasing fills with the current background
    std::string cup, hpa, vpa, cuf, cub, cud, cuu; // cursor moves
    std::string cr, cuf1, cub1, cud1, cuu1;
    std::string clear, el, sgr0, bel;
    std::string civis, cnorm, cvvis;
    std::string ss, se;               // DECSCUSR cursor style and its reset; empty when not known
    std::string smam, rmam;           // auto margins on and off
    std::string smacs, rmacs;         // alternate (line-drawing) character set on and off
    std::string enacs;                // makes the alternate character set available
    std::string smcup, rmcup;         // alternate screen on and off
    std::string ich, ich1, dch, dch1; // insert and delete characters (shift the row's tail)
    std::string il, il1, dl, dl1;     // insert and delete lines (shift the rows below)
    std::string csr, ind, ri, indn, rin; // scroll region and scrolling within it
    std::string sc, rc;                  // save and restore the cursor (with its rendition)
    std::string smir, rmir;              // insert mode on and off
    std::string rep;                     // repeat a character
    term_padding padding;
    char acs_map[128] = {}; // VT100 line-drawing letter -> byte to send; 0 = none
};

// xterm's capabilities (xterm-256color: ECMA-48 and DEC private modes): used when terminfo
// has no entry for TERM, and in tests.
term_caps xterm_caps();

// Expands a terminfo parameterised string with up to two parameters (padding left in).
// Defined with the terminfo access in terminal.cpp.
std::string expand_cap(const std::string& cap, int p1, int p2 = 0);

// `s` with each padding mark replaced by the pad characters it asks for, or removed.
std::string apply_padding(const std::string& s, const term_padding& p);

} // namespace plat
