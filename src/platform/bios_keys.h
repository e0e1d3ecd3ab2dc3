// BIOS key values: the IBM PC scan codes of the keys the terminal decoder and the key script
// produce, the table of named keys with their Shift, Ctrl and Alt values, and the BIOS word
// (scan code in the high byte, character in the low byte) that a keystroke reads as.
#pragma once
#include <cstdint>

namespace plat::keys {

// Shift, Ctrl and Alt as bits; the xterm modifier parameter is 1 + these bits.
inline constexpr unsigned mod_shift = 1, mod_alt = 2, mod_ctrl = 4;

// The named keys and what each reads with a modifier. When several modifiers are held the BIOS
// looks at Alt first, then Ctrl, then Shift. (GCC 12's -Wshadow takes these scoped
// enumerators for shadows of the key constants of the same names below.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class named : uint8_t {
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    home,
    up,
    pgup,
    left,
    right,
    end,
    down,
    pgdn,
    ins,
    del,
    tab,
    enter,
    esc,
    bs,
    space,
    count
};
#pragma GCC diagnostic pop

struct key_row {
    const char* name; // the key script's name
    uint16_t plain, shift, ctrl, alt;
};

inline constexpr key_row key_rows[] = {
    {"F1", 0x3B00, 0x5400, 0x5E00, 0x6800},
    {"F2", 0x3C00, 0x5500, 0x5F00, 0x6900},
    {"F3", 0x3D00, 0x5600, 0x6000, 0x6A00},
    {"F4", 0x3E00, 0x5700, 0x6100, 0x6B00},
    {"F5", 0x3F00, 0x5800, 0x6200, 0x6C00},
    {"F6", 0x4000, 0x5900, 0x6300, 0x6D00},
    {"F7", 0x4100, 0x5A00, 0x6400, 0x6E00},
    {"F8", 0x4200, 0x5B00, 0x6500, 0x6F00},
    {"F9", 0x4300, 0x5C00, 0x6600, 0x7000},
    {"F10", 0x4400, 0x5D00, 0x6700, 0x7100},
    {"F11", 0x8500, 0x8700, 0x8900, 0x8B00},
    {"F12", 0x8600, 0x8800, 0x8A00, 0x8C00},
    {"Home", 0x4700, 0x4700, 0x7700, 0x9700},
    {"Up", 0x4800, 0x4800, 0x8D00, 0x9800},
    {"PgUp", 0x4900, 0x4900, 0x8400, 0x9900},
    {"Left", 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {"Right", 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {"End", 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {"Down", 0x5000, 0x5000, 0x9100, 0xA000},
    {"PgDn", 0x5100, 0x5100, 0x7600, 0xA100},
    {"Ins", 0x5200, 0x5200, 0x9200, 0xA200},
    {"Del", 0x5300, 0x5300, 0x9300, 0xA300},
    {"Tab", 9, 0x0F00, 0x9400, 0xA500},
    {"Enter", 13, 13, 10, 0x1C00},
    {"Esc", 27, 27, 27, 0x0100},
    {"BS", 8, 8, 127, 0x0E00},
    {"Space", 32, 32, 32, 32},
};
static_assert(sizeof key_rows / sizeof key_rows[0] == static_cast<int>(named::count));

constexpr uint16_t with_mods(named k, unsigned mods) {
    const key_row& r = key_rows[static_cast<int>(k)];
    if (mods & mod_alt) return r.alt;
    if (mods & mod_ctrl) return r.ctrl;
    if (mods & mod_shift) return r.shift;
    return r.plain;
}

// A key value is the character code, or the scan code x 256 for extended keys. The keys that
// programs name, taken from the table above.
inline constexpr uint16_t brk = 0x0000; // Ctrl-Break
inline constexpr uint16_t bs = with_mods(named::bs, 0), tab = with_mods(named::tab, 0);
inline constexpr uint16_t enter = with_mods(named::enter, 0), esc = with_mods(named::esc, 0);
inline constexpr uint16_t space = with_mods(named::space, 0);
inline constexpr uint16_t ctrl_enter = with_mods(named::enter, mod_ctrl);
inline constexpr uint16_t ctrl_bs = with_mods(named::bs, mod_ctrl);
inline constexpr uint16_t shift_tab = with_mods(named::tab, mod_shift);
inline constexpr uint16_t f1 = with_mods(named::f1, 0), f2 = with_mods(named::f2, 0);
inline constexpr uint16_t f3 = with_mods(named::f3, 0), f4 = with_mods(named::f4, 0);
inline constexpr uint16_t f5 = with_mods(named::f5, 0), f6 = with_mods(named::f6, 0);
inline constexpr uint16_t f7 = with_mods(named::f7, 0), f8 = with_mods(named::f8, 0);
inline constexpr uint16_t f9 = with_mods(named::f9, 0), f10 = with_mods(named::f10, 0);
inline constexpr uint16_t f11 = with_mods(named::f11, 0), f12 = with_mods(named::f12, 0);
inline constexpr uint16_t shift_f1 = with_mods(named::f1, mod_shift);
inline constexpr uint16_t ctrl_f1 = with_mods(named::f1, mod_ctrl);
inline constexpr uint16_t alt_f1 = with_mods(named::f1, mod_alt);
inline constexpr uint16_t home = with_mods(named::home, 0), up = with_mods(named::up, 0);
inline constexpr uint16_t pgup = with_mods(named::pgup, 0), left = with_mods(named::left, 0);
inline constexpr uint16_t right = with_mods(named::right, 0), end = with_mods(named::end, 0);
inline constexpr uint16_t down = with_mods(named::down, 0), pgdn = with_mods(named::pgdn, 0);
inline constexpr uint16_t ins = with_mods(named::ins, 0), del = with_mods(named::del, 0);
inline constexpr uint16_t ctrl_left = with_mods(named::left, mod_ctrl);
inline constexpr uint16_t ctrl_right = with_mods(named::right, mod_ctrl);
inline constexpr uint16_t ctrl_end = with_mods(named::end, mod_ctrl);
inline constexpr uint16_t ctrl_pgdn = with_mods(named::pgdn, mod_ctrl);
inline constexpr uint16_t ctrl_home = with_mods(named::home, mod_ctrl);
inline constexpr uint16_t ctrl_pgup = with_mods(named::pgup, mod_ctrl);
inline constexpr uint16_t ctrl_up = with_mods(named::up, mod_ctrl);
inline constexpr uint16_t ctrl_down = with_mods(named::down, mod_ctrl);

// Scan code of the key that types an ASCII character on a US keyboard (0: none).
inline constexpr uint8_t ascii_scan[128] = {
    // 00-1F: Ctrl-@, Ctrl-letters (Ctrl-H, I, J, M are also BS, Tab, Ctrl-Enter, Enter),
    // Esc, Ctrl-\ ] ^ _
    0x03,
    0x1E,
    0x30,
    0x2E,
    0x20,
    0x12,
    0x21,
    0x22,
    0x0E,
    0x0F,
    0x1C,
    0x25,
    0x26,
    0x1C,
    0x31,
    0x18,
    0x19,
    0x10,
    0x13,
    0x1F,
    0x14,
    0x16,
    0x2F,
    0x11,
    0x2D,
    0x15,
    0x2C,
    0x01,
    0x2B,
    0x1B,
    0x07,
    0x0C,
    // 20-2F:  space ! " # $ % & ' ( ) * + , - . /
    0x39,
    0x02,
    0x28,
    0x04,
    0x05,
    0x06,
    0x08,
    0x28,
    0x0A,
    0x0B,
    0x09,
    0x0D,
    0x33,
    0x0C,
    0x34,
    0x35,
    // 30-3F: 0-9 : ; < = > ?
    0x0B,
    0x02,
    0x03,
    0x04,
    0x05,
    0x06,
    0x07,
    0x08,
    0x09,
    0x0A,
    0x27,
    0x27,
    0x33,
    0x0D,
    0x34,
    0x35,
    // 40-5F: @ A-Z [ \ ] ^ _
    0x03,
    0x1E,
    0x30,
    0x2E,
    0x20,
    0x12,
    0x21,
    0x22,
    0x23,
    0x17,
    0x24,
    0x25,
    0x26,
    0x32,
    0x31,
    0x18,
    0x19,
    0x10,
    0x13,
    0x1F,
    0x14,
    0x16,
    0x2F,
    0x11,
    0x2D,
    0x15,
    0x2C,
    0x1A,
    0x2B,
    0x1B,
    0x07,
    0x0C,
    // 60-7F: ` a-z { | } ~ Ctrl-Backspace
    0x29,
    0x1E,
    0x30,
    0x2E,
    0x20,
    0x12,
    0x21,
    0x22,
    0x23,
    0x17,
    0x24,
    0x25,
    0x26,
    0x32,
    0x31,
    0x18,
    0x19,
    0x10,
    0x13,
    0x1F,
    0x14,
    0x16,
    0x2F,
    0x11,
    0x2D,
    0x15,
    0x2C,
    0x1A,
    0x2B,
    0x1B,
    0x29,
    0x0E,
};

// The Alt value of the key that types printable ASCII `c`: Alt-letters by the letter's key,
// Alt-1..Alt-0, Alt-minus and Alt-= at 78h-83h, other keys by their scan code; Alt-Space
// still types a space. 0 when there is none.
constexpr uint16_t alt_of_char(uint8_t c) {
    if (c == ' ') return ' ';
    if (c < 0x21 || c > 0x7E) return 0;
    uint8_t scan = ascii_scan[c];
    if (scan >= 0x02 && scan <= 0x0D) return static_cast<uint16_t>((scan + 0x76) << 8);
    return static_cast<uint16_t>(scan << 8);
}

// Alt-1 to Alt-0, Alt-minus and Alt-=, and Ctrl-2 / Ctrl-@ (character 0 with the scan code of
// the 2 key).
inline constexpr uint16_t alt_1 = alt_of_char('1'), alt_0 = alt_of_char('0');
inline constexpr uint16_t alt_minus = alt_of_char('-'), alt_equals = alt_of_char('=');
inline constexpr uint16_t ctrl_at = static_cast<uint16_t>(ascii_scan[0] << 8);

// The value of Ctrl and a letter (either case): its character code 1 to 26.
constexpr uint16_t ctrl_of_letter(char letter) {
    return static_cast<uint16_t>(letter & 0x1F);
}

// The BIOS word that reads as key value `key`: extended keys and raw words as they are,
// characters with the scan code of their key (0 above 7Fh), Ctrl-Break as 0000h.
constexpr uint16_t bios_word(uint16_t key) {
    if (key > 0xFF || key == brk) return key;
    if (key < 0x80) return static_cast<uint16_t>((ascii_scan[key] << 8) | key);
    return key;
}

} // namespace plat::keys
