// Message boxes: composing the prefixed text in the shared message buffer, wrapping it into a
// framed box, and the keys that close each kind. The error box ends the program afterwards.
#include "print/messages.h"

#include "common/colours.h"
#include "common/frames.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/shell_interface.h"
#include "common/windows.h"
#include "platform/dos_files.h"
#include "print/formatted_output.h"
#include "print/frame_state.h"
#include "print/print_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* footer = " Press RETURN to continue ";

struct box_kind {
    const char* routine; // named in the overflow line
    const char* prefix;
    const char* title;
    int colour;
    const char* closing_keys;
};

constexpr box_kind warning_box{"warning", "WARNING: ", " Warning Message ", 9, "\r\x16"};
constexpr box_kind error_box{"error", "ERROR: ", " Error Message ", 10, "\r\x16"};
constexpr box_kind info_box{"info", "INFORMATIONAL: ", " Informational Message ", 7, "\r"};

// Length of the next line of `p` for a line width `width`. Before the last row a line that
// reaches the width breaks at its last space (from the width back to the second character),
// or at the width when there is none; the last row is cut at the width.
size_t line_length(const char* p, size_t width, bool last_row) {
    size_t len = std::strlen(p);
    if (len < width) return len;
    if (last_row) return width;
    for (size_t i = width; i >= 1; --i)
        if (p[i] == ' ') return i;
    return width;
}

// Moves past a line of n characters and the one space after it.
const char* after_line(const char* p, size_t n) {
    p += n;
    return *p == ' ' ? p + 1 : p;
}

// Copies at most message_format_max characters of the format and adds a period. A
// conversion cut off by the limit is dropped, so that expansion never reads half of one.
void cut_format(char* out, const char* format) {
    size_t n = strnlen(format, message_format_max);
    std::memcpy(out, format, n);
    if (format[n]) {
        for (size_t i = 0; i < n; ++i) {
            if (out[i] != '%') continue;
            size_t j = i + 1;
            while (j < n && std::strchr("-+ #0123456789.*hlLqjzt", out[j])) ++j;
            if (j >= n) {
                n = i;
                break;
            }
            i = j; // the conversion letter ("%%" included)
        }
    }
    out[n] = '.';
    out[n + 1] = 0;
}

[[noreturn]] void overflow(const box_kind& k) {
    char line[64];
    std::snprintf(line, sizeof line, "\n\a%s() err_msgx overflow! Hit RETURN.", k.routine);
    put_stdout(line);
    get_key();
    exit_with_message(exit_refused, "");
}

void show(const box_kind& k) {
    const char* text = print_frame().message_text;
    int row, col;
    read_cursor(row, col);
    set_cursor(box_top, box_left);
    int n = count_wrapped_lines(text, box_left, box_right);
    message_box(k.title, text, footer, k.colour, box_top, n + box_top + 1, box_left, box_right,
                k.closing_keys);
    set_cursor(row, col);
}

// Composes prefix, format and period with the arguments into the message text and shows it.
void show_formatted(const box_kind& k, const char* format, va_list args,
                    void (*before_show)() = nullptr) {
    char cut[message_format_max + 2];
    cut_format(cut, format);
    char* text = print_frame().message_text;
    size_t prefix = std::strlen(k.prefix);
    std::memcpy(text, k.prefix, prefix + 1);
    size_t room = sizeof print_frame().message_text - prefix;
    int expanded = std::vsnprintf(text + prefix, room, cut, args);
    if (expanded < 0 || prefix + static_cast<size_t>(expanded) > message_max) overflow(k);
    if (before_show) before_show();
    show(k);
}

// The test and fuzz escape from an error box, taken once its text is composed.
void escape_if_asked() {
    if (print_frame().fatal_escape) print_frame().fatal_escape();
}

} // namespace

int count_wrapped_lines(const char* text, int left, int right) {
    int width = right - left - 1;
    if (width <= 0) return 1;
    int lines = 0;
    for (const char* p = text; *p && lines < 99; ++lines)
        p = after_line(p, line_length(p, static_cast<size_t>(width), false));
    return lines > 0 ? lines : 1;
}

int message_box(const char* title, const char* text, const char* footer_text, int colour, int top,
                int bottom, int left, int right, const char* closing_keys) {
    window_rect r{static_cast<uint8_t>(top), static_cast<uint8_t>(left),
                  static_cast<uint8_t>(bottom), static_cast<uint8_t>(right)};
    save_window(r);
    scroll_area(bios_rect{r.left, r.top, r.right, r.bottom}, 0, colour_attribute(colour));
    draw_frame(r);
    put_text_centred(top, title, colour_title);
    put_text_centred(bottom, footer_text, colour_total);

    int width = right - left - 1;
    const char* p = text;
    for (int row = top + 1; width > 0 && *p && row <= bottom - 1; ++row) {
        size_t n = line_length(p, static_cast<size_t>(width), row == bottom - 1);
        put_text_n(row, left + 1, p, colour, static_cast<int>(n));
        p = after_line(p, n);
    }

    beep();
    uint16_t key;
    for (;;) {
        // Typed keys only: keys the program pushed back are meant for its menus.
        key = get_typed_key();
        // Extended keys (character code 0) never close a box.
        if (key != 0 && key <= 0xFF && std::strchr(closing_keys, key)) break;
    }
    restore_window(r);
    return key;
}

void warning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    show_formatted(warning_box, format, args);
    va_end(args);
}

void error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    show_formatted(error_box, format, args, escape_if_asked);
    va_end(args);
    exit_with_message(exit_normal, "");
}

void info(const char* format, ...) {
    va_list args;
    va_start(args, format);
    show_formatted(info_box, format, args);
    va_end(args);
}

void error_with_system_text(const char* text) {
    char composed[message_format_max + 160];
    std::snprintf(composed, sizeof composed, "%s: %s", text, std::strerror(plat::errno_value()));
    controls_to_spaces(composed);
    char* out = print_frame().message_text;
    size_t prefix = std::strlen(error_box.prefix);
    std::memcpy(out, error_box.prefix, prefix);
    size_t n = strnlen(composed, message_format_max);
    std::memcpy(out + prefix, composed, n);
    out[prefix + n] = '.';
    out[prefix + n + 1] = 0;
    escape_if_asked();
    show(error_box);
    exit_with_message(exit_normal, "");
}
