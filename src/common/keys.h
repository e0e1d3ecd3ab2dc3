// Keyboard input of both programs: key values, the pushback stack that is read before the
// keyboard, the one-key prompt, the bell and a pause that a key cuts short.
#pragma once
#include <cstdint>

// A key value is the character code, or the BIOS scan code times 256 for an extended key.
inline constexpr uint16_t key_ctrl_break = 0x0000;
inline constexpr uint16_t key_backspace = 8;
inline constexpr uint16_t key_tab = 9;
inline constexpr uint16_t key_enter = 13;
inline constexpr uint16_t key_esc = 27;
inline constexpr uint16_t key_space = 32;

inline constexpr uint16_t key_shift_tab = 0x0F00;
inline constexpr uint16_t key_home = 0x4700;
inline constexpr uint16_t key_up = 0x4800;
inline constexpr uint16_t key_pgup = 0x4900;
inline constexpr uint16_t key_left = 0x4B00;
inline constexpr uint16_t key_right = 0x4D00;
inline constexpr uint16_t key_end = 0x4F00;
inline constexpr uint16_t key_down = 0x5000;
inline constexpr uint16_t key_pgdn = 0x5100;
inline constexpr uint16_t key_ins = 0x5200;
inline constexpr uint16_t key_del = 0x5300;
inline constexpr uint16_t key_ctrl_left = 0x7300;
inline constexpr uint16_t key_ctrl_right = 0x7400;
inline constexpr uint16_t key_ctrl_end = 0x7500;
inline constexpr uint16_t key_ctrl_pgdn = 0x7600;
inline constexpr uint16_t key_ctrl_home = 0x7700;
inline constexpr uint16_t key_ctrl_pgup = 0x8400;

inline constexpr uint16_t key_f1 = 0x3B00;
inline constexpr uint16_t key_f2 = 0x3C00;
inline constexpr uint16_t key_f3 = 0x3D00;
inline constexpr uint16_t key_f4 = 0x3E00;
inline constexpr uint16_t key_f5 = 0x3F00;
inline constexpr uint16_t key_f6 = 0x4000;
inline constexpr uint16_t key_f7 = 0x4100;
inline constexpr uint16_t key_f8 = 0x4200;
inline constexpr uint16_t key_f9 = 0x4300;
inline constexpr uint16_t key_f10 = 0x4400;
inline constexpr uint16_t key_shift_f1 = 0x5400; // Shift-F2 to Shift-F10 follow: + 100h each
inline constexpr uint16_t key_shift_f10 = 0x5D00;
inline constexpr uint16_t key_ctrl_f1 = 0x5E00; // Ctrl-F2 to Ctrl-F10: + 100h each
inline constexpr uint16_t key_ctrl_f10 = 0x6700;
inline constexpr uint16_t key_alt_f1 = 0x6800; // Alt-F2 to Alt-F10: + 100h each
inline constexpr uint16_t key_alt_f10 = 0x7100;

// Alt-letters, by the letter's key.
inline constexpr uint16_t key_alt_q = 0x1000;
inline constexpr uint16_t key_alt_w = 0x1100;
inline constexpr uint16_t key_alt_e = 0x1200;
inline constexpr uint16_t key_alt_r = 0x1300;
inline constexpr uint16_t key_alt_t = 0x1400;
inline constexpr uint16_t key_alt_y = 0x1500;
inline constexpr uint16_t key_alt_u = 0x1600;
inline constexpr uint16_t key_alt_i = 0x1700;
inline constexpr uint16_t key_alt_o = 0x1800;
inline constexpr uint16_t key_alt_p = 0x1900;
inline constexpr uint16_t key_alt_a = 0x1E00;
inline constexpr uint16_t key_alt_s = 0x1F00;
inline constexpr uint16_t key_alt_d = 0x2000;
inline constexpr uint16_t key_alt_f = 0x2100;
inline constexpr uint16_t key_alt_g = 0x2200;
inline constexpr uint16_t key_alt_h = 0x2300;
inline constexpr uint16_t key_alt_j = 0x2400;
inline constexpr uint16_t key_alt_k = 0x2500;
inline constexpr uint16_t key_alt_l = 0x2600;
inline constexpr uint16_t key_alt_z = 0x2C00;
inline constexpr uint16_t key_alt_x = 0x2D00;
inline constexpr uint16_t key_alt_c = 0x2E00;
inline constexpr uint16_t key_alt_v = 0x2F00;
inline constexpr uint16_t key_alt_b = 0x3000;
inline constexpr uint16_t key_alt_n = 0x3100;
inline constexpr uint16_t key_alt_m = 0x3200;
// Alt-digits on the top row.
inline constexpr uint16_t key_alt_1 = 0x7800;
inline constexpr uint16_t key_alt_2 = 0x7900;
inline constexpr uint16_t key_alt_3 = 0x7A00;
inline constexpr uint16_t key_alt_4 = 0x7B00;
inline constexpr uint16_t key_alt_5 = 0x7C00;
inline constexpr uint16_t key_alt_6 = 0x7D00;
inline constexpr uint16_t key_alt_7 = 0x7E00;
inline constexpr uint16_t key_alt_8 = 0x7F00;
inline constexpr uint16_t key_alt_9 = 0x8000;
inline constexpr uint16_t key_alt_0 = 0x8100;
inline constexpr uint16_t key_alt_minus = 0x8200;
inline constexpr uint16_t key_alt_equals = 0x8300;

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
