// Snapshots of headless runs: the session's screen as text (code page 437 glyphs in UTF-8),
// its attributes in hexadecimal, and the cursor with the bells rung since the last snapshot.
#include "platform/internal.h"
#include "platform/key_script.h"
#include "platform/session.h"

#include <cstdio>
#include <string>

namespace plat {

namespace {

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Writes `text` to `path` through a temporary file, so that no half-written snapshot is left.
bool write_whole(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

} // namespace

bool write_snapshot(const std::string& dir, const std::string& name) {
    session_region& s = session();
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text, attr;
    text.reserve(screen_rows * (screen_cols * 3 + 1));
    attr.reserve(screen_rows * (screen_cols * 2 + 1));
    for (int r = 0; r < screen_rows; ++r) {
        for (int c = 0; c < screen_cols; ++c) {
            const uint8_t* cell = s.video + (r * screen_cols + c) * 2;
            append_utf8(text, detail::cp437_glyph(cell[0]));
            attr += hex[cell[1] >> 4];
            attr += hex[cell[1] & 0x0F];
        }
        text += '\n';
        attr += '\n';
    }
    const std::string cur = std::to_string(s.cursor_row) + ' ' + std::to_string(s.cursor_col) +
                            ' ' + std::to_string(s.cursor_first) + ' ' +
                            std::to_string(s.cursor_last) + ' ' + std::to_string(s.bells) + '\n';
    const std::string base = dir + '/' + name;
    bool ok = write_whole(base + ".txt", text);
    ok = write_whole(base + ".attr", attr) && ok;
    ok = write_whole(base + ".cur", cur) && ok;
    s.bells = 0;
    return ok;
}

} // namespace plat
