// Code page 437: the look-alikes for a locale without UTF-8, the locale check, and the
// mapping between codes and Unicode characters used by snapshots and key input.
#include "platform/cp437.h"
#include "platform/internal.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <string>

namespace plat {
namespace {

constexpr fallback_glyph a(char ascii) {
    return {0, ascii};
}
constexpr fallback_glyph l(char acs, char ascii) {
    return {acs, ascii};
}

constexpr std::array<fallback_glyph, 256> make_fallback() {
    std::array<fallback_glyph, 256> t{};
    for (int i = 0x20; i < 0x7F; ++i) t[i] = a(static_cast<char>(i));
    // clang-format off
    const fallback_glyph low[32] = {
        // 0x00: the pictures of the control codes
        a(' '), a('o'), a('o'), a('v'), l('`', '*'), a('*'), a('*'), l('~', '*'),
        a('#'), a('o'), a('#'), a('o'), a('o'), a('d'), a('d'), a('*'),
        a('>'), a('<'), a('|'), a('!'), a('P'), a('S'), a('-'), a('|'),
        l('-', '^'), l('.', 'v'), l('+', '>'), l(',', '<'), a('L'), a('-'), a('^'), a('v'),
    };
    // clang-format on
    for (int i = 0; i < 32; ++i) t[i] = low[i];
    t[0x7F] = a('^');
    const fallback_glyph high[128] = {
        // 0x80: accented letters become their base letter
        a('C'), a('u'), a('e'), a('a'), a('a'), a('a'), a('a'), a('c'),      //
        a('e'), a('e'), a('e'), a('i'), a('i'), a('i'), a('A'), a('A'),      //
        a('E'), a('a'), a('A'), a('o'), a('o'), a('o'), a('u'), a('u'),      //
        a('y'), a('O'), a('U'), a('c'), l('}', 'L'), a('Y'), a('P'), a('f'), //
        a('a'), a('i'), a('o'), a('u'), a('n'), a('N'), a('a'), a('o'),      //
        a('?'), a('-'), a('-'), a('/'), a('/'), a('!'), a('<'), a('>'),      //
        // 0xB0: shades, then box drawing; double lines fall back to single ones
        l('h', '.'), l('a', ':'), l('a', '#'), l('x', '|'), //
        l('u', '+'), l('u', '+'), l('u', '+'), l('k', '+'), //
        l('k', '+'), l('u', '+'), l('x', '|'), l('k', '+'), //
        l('j', '+'), l('j', '+'), l('j', '+'), l('k', '+'), //
        l('m', '+'), l('v', '+'), l('w', '+'), l('t', '+'), //
        l('q', '-'), l('n', '+'), l('t', '+'), l('t', '+'), //
        l('m', '+'), l('l', '+'), l('v', '+'), l('w', '+'), //
        l('t', '+'), l('q', '='), l('n', '+'), l('v', '+'), //
        l('v', '+'), l('w', '+'), l('w', '+'), l('m', '+'), //
        l('m', '+'), l('l', '+'), l('l', '+'), l('n', '+'), //
        l('n', '+'), l('j', '+'), l('l', '+'), l('0', '#'), //
        a('#'), a('#'), a('#'), a('#'),                     //
        // 0xE0: Greek and mathematics
        a('a'), a('B'), a('G'), l('{', 'p'), a('S'), a('s'), a('u'), a('t'),           //
        a('F'), a('T'), a('O'), a('d'), a('8'), a('f'), a('e'), a('n'),                //
        a('='), l('g', '+'), l('z', '>'), l('y', '<'), a('('), a(')'), a('/'), a('~'), //
        l('f', 'o'), l('~', '.'), l('~', '.'), a('v'), a('n'), a('2'), a('#'), a(' '), //
    };
    for (int i = 0; i < 128; ++i) t[0x80 + i] = high[i];
    return t;
}

} // namespace

const std::array<fallback_glyph, 256> cp437_fallback = make_fallback();

bool locale_is_utf8() {
    // Only the character classification category carries the code set: the others are
    // not loaded at all.
    std::string previous;
    if (const char* p = std::setlocale(LC_CTYPE, nullptr)) previous = p;
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "")) {
        const char* set = nl_langinfo(CODESET);
        utf8 = set && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
    }
    std::setlocale(LC_CTYPE, previous.empty() ? "C" : previous.c_str());
    return utf8;
}

namespace detail {
namespace {

// Characters typed for the code page's look-alikes (beta for sharp s, micro, ohm, ...).
struct alias {
    char32_t cp;
    uint8_t code;
};
constexpr alias aliases[] = {
    {0x03B2, 0xE1}, {0x03BC, 0xE6}, {0x2126, 0xEA}, {0x03D5, 0xED}, {0x2208, 0xEE}, {0x2211, 0xE4},
};

} // namespace

char32_t cp437_glyph(uint8_t code) {
    return cp437_unicode[code];
}

int cp437_code_of(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (int c = 0x80; c < 0x100; ++c)
        if (cp437_unicode[c] == cp && c != 0xFF) return c;
    for (const alias& a : aliases)
        if (a.cp == cp) return a.code;
    return -1;
}

} // namespace detail
} // namespace plat
