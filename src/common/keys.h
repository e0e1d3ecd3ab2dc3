// Keyboard input of both programs: key values, the pushback stack that is read before the
// keyboard, the one-key prompt, the bell and a pause that a key cuts short.
#pragma once
#include "platform/bios_keys.h"

#include <cstdint>

// A key value is the character code, or the BIOS scan code times 256 for an extended key. The
// values are the platform's key table; these are the names the programs use for them.
namespace bios = plat::keys;
inline constexpr uint16_t key_ctrl_break = bios::brk;
inline constexpr uint16_t key_backspace = bios::bs;
inline constexpr uint16_t key_tab = bios::tab;
inline constexpr uint16_t key_enter = bios::enter;
inline constexpr uint16_t key_esc = bios::esc;
inline constexpr uint16_t key_space = bios::space;

inline constexpr uint16_t key_shift_tab = bios::shift_tab;
inline constexpr uint16_t key_home = bios::home;
inline constexpr uint16_t key_up = bios::up;
inline constexpr uint16_t key_pgup = bios::pgup;
inline constexpr uint16_t key_left = bios::left;
inline constexpr uint16_t key_right = bios::right;
inline constexpr uint16_t key_end = bios::end;
inline constexpr uint16_t key_down = bios::down;
inline constexpr uint16_t key_pgdn = bios::pgdn;
inline constexpr uint16_t key_ins = bios::ins;
inline constexpr uint16_t key_del = bios::del;
inline constexpr uint16_t key_ctrl_left = bios::ctrl_left;
inline constexpr uint16_t key_ctrl_right = bios::ctrl_right;
inline constexpr uint16_t key_ctrl_end = bios::ctrl_end;
inline constexpr uint16_t key_ctrl_pgdn = bios::ctrl_pgdn;
inline constexpr uint16_t key_ctrl_home = bios::ctrl_home;
inline constexpr uint16_t key_ctrl_pgup = bios::ctrl_pgup;

inline constexpr uint16_t key_f1 = bios::f1;
inline constexpr uint16_t key_f2 = bios::f2;
inline constexpr uint16_t key_f3 = bios::f3;
inline constexpr uint16_t key_f4 = bios::f4;
inline constexpr uint16_t key_f5 = bios::f5;
inline constexpr uint16_t key_f6 = bios::f6;
inline constexpr uint16_t key_f7 = bios::f7;
inline constexpr uint16_t key_f8 = bios::f8;
inline constexpr uint16_t key_f9 = bios::f9;
inline constexpr uint16_t key_f10 = bios::f10;
// Shift-, Ctrl- and Alt-F1; those of F2 to F10 follow at + 100h each.
inline constexpr uint16_t key_shift_f1 = bios::shift_f1;
inline constexpr uint16_t key_shift_f6 = bios::with_mods(bios::named::f6, bios::mod_shift);
inline constexpr uint16_t key_shift_f9 = bios::with_mods(bios::named::f9, bios::mod_shift);
inline constexpr uint16_t key_shift_f10 = bios::with_mods(bios::named::f10, bios::mod_shift);
inline constexpr uint16_t key_ctrl_f1 = bios::ctrl_f1;
inline constexpr uint16_t key_ctrl_f10 = bios::with_mods(bios::named::f10, bios::mod_ctrl);
inline constexpr uint16_t key_alt_f1 = bios::alt_f1;
inline constexpr uint16_t key_alt_f6 = bios::with_mods(bios::named::f6, bios::mod_alt);
inline constexpr uint16_t key_alt_f10 = bios::with_mods(bios::named::f10, bios::mod_alt);

// Ctrl and a letter.
constexpr uint16_t key_ctrl(char letter) {
    return bios::ctrl_of_letter(letter);
}
inline constexpr uint16_t key_ctrl_a = key_ctrl('A');
inline constexpr uint16_t key_ctrl_d = key_ctrl('D');
inline constexpr uint16_t key_ctrl_e = key_ctrl('E');
inline constexpr uint16_t key_ctrl_f = key_ctrl('F');
inline constexpr uint16_t key_ctrl_g = key_ctrl('G');
inline constexpr uint16_t key_ctrl_s = key_ctrl('S');
inline constexpr uint16_t key_ctrl_x = key_ctrl('X');
inline constexpr uint16_t key_ctrl_y = key_ctrl('Y');

// Alt and a letter, by the letter's key.
inline constexpr uint16_t key_alt_q = bios::alt_of_char('q');
inline constexpr uint16_t key_alt_w = bios::alt_of_char('w');
inline constexpr uint16_t key_alt_e = bios::alt_of_char('e');
inline constexpr uint16_t key_alt_r = bios::alt_of_char('r');
inline constexpr uint16_t key_alt_t = bios::alt_of_char('t');
inline constexpr uint16_t key_alt_y = bios::alt_of_char('y');
inline constexpr uint16_t key_alt_u = bios::alt_of_char('u');
inline constexpr uint16_t key_alt_i = bios::alt_of_char('i');
inline constexpr uint16_t key_alt_o = bios::alt_of_char('o');
inline constexpr uint16_t key_alt_p = bios::alt_of_char('p');
inline constexpr uint16_t key_alt_a = bios::alt_of_char('a');
inline constexpr uint16_t key_alt_s = bios::alt_of_char('s');
inline constexpr uint16_t key_alt_d = bios::alt_of_char('d');
inline constexpr uint16_t key_alt_f = bios::alt_of_char('f');
inline constexpr uint16_t key_alt_g = bios::alt_of_char('g');
inline constexpr uint16_t key_alt_h = bios::alt_of_char('h');
inline constexpr uint16_t key_alt_j = bios::alt_of_char('j');
inline constexpr uint16_t key_alt_k = bios::alt_of_char('k');
inline constexpr uint16_t key_alt_l = bios::alt_of_char('l');
inline constexpr uint16_t key_alt_z = bios::alt_of_char('z');
inline constexpr uint16_t key_alt_x = bios::alt_of_char('x');
inline constexpr uint16_t key_alt_c = bios::alt_of_char('c');
inline constexpr uint16_t key_alt_v = bios::alt_of_char('v');
inline constexpr uint16_t key_alt_b = bios::alt_of_char('b');
inline constexpr uint16_t key_alt_n = bios::alt_of_char('n');
inline constexpr uint16_t key_alt_m = bios::alt_of_char('m');
// Alt-digits on the top row, Alt-minus and Alt-=.
inline constexpr uint16_t key_alt_1 = bios::alt_of_char('1');
inline constexpr uint16_t key_alt_2 = bios::alt_of_char('2');
inline constexpr uint16_t key_alt_3 = bios::alt_of_char('3');
inline constexpr uint16_t key_alt_4 = bios::alt_of_char('4');
inline constexpr uint16_t key_alt_5 = bios::alt_of_char('5');
inline constexpr uint16_t key_alt_6 = bios::alt_of_char('6');
inline constexpr uint16_t key_alt_7 = bios::alt_of_char('7');
inline constexpr uint16_t key_alt_8 = bios::alt_of_char('8');
inline constexpr uint16_t key_alt_9 = bios::alt_of_char('9');
inline constexpr uint16_t key_alt_0 = bios::alt_of_char('0');
inline constexpr uint16_t key_alt_minus = bios::alt_minus;
inline constexpr uint16_t key_alt_equals = bios::alt_equals;

inline constexpr int pushback_size = 51;

struct pushback_stack {
    uint16_t key[pushback_size] = {};
    int top = -1; // index of the most recently pushed key, -1 when empty
};

pushback_stack& pushback();
// Tests: an empty stack.
void reset_pushback();

// The next key: the top of the pushback stack, else the next keystroke from the BIOS.
uint16_t get_key();
// The next keystroke from the BIOS as get_key answers it, passing over the pushback stack
// (for prompts that must leave keys pushed for a later reader where they are).
uint16_t get_typed_key();
// Whether the BIOS holds a waiting keystroke (the pushback stack is not consulted).
bool key_waiting();
// Pushes a key; answers 1 (pushing nothing) when the stack is full, else 0.
int push_key(uint16_t key);
// The top of the pushback stack without taking it, or 0 when empty.
uint16_t peek_key();
int clear_keys();
// Pushes a zero-terminated array so that reading returns it in order; answers the top index.
int push_keys(const uint16_t* keys);
// Pushes a text so that reading returns it in order; answers the top index.
int push_text(const char* text);

void beep();

// The prompt byte of a key: the value up to 80h, else (key >> 8) | 80h.
uint8_t prompt_byte(uint16_t key);
// Reads keys until one whose prompt byte is in `set` arrives (after to_upper when
// `capitals`); refused keys, and key 0, sound the bell. Answers the prompt byte.
int prompt_key(const char* set, bool capitals);

// Pauses `seconds` or until a key is waiting, then discards every waiting key.
void wait_seconds_or_key(double seconds);
