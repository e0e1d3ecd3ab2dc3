// The renderer's bytes on a real terminal: random edits go through the renderer, with tmux's
// own description (tmux-256color), into a tmux pane that only copies them to its terminal,
// and every few frames tmux's screen must be the model's, cell by cell with its colours,
// with the cursor where the model has it.
#include "platform/cp437.h"
#include "platform/renderer.h"
#include "platform/screen_edits.h"
#include "platform/terminal.h"
#include "platform/tmux_screen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace plat {
namespace {

namespace fs = std::filesystem;
using testing_screen::model;
using testing_tmux::parse;
using testing_tmux::quote;
using testing_tmux::shown_cell;
using testing_tmux::tmux;

// The first cell where tmux's screen differs from the model, as a message; empty when none.
std::string difference(model& m, const std::vector<std::vector<shown_cell>>& screen) {
    for (int r = 0; r < screen_rows; ++r)
        for (int c = 0; c < screen_cols; ++c) {
            uint8_t ch = m.ch(r, c);
            if (ch == 0 || ch == 0xFF) ch = ' ';
            const uint8_t a = m.at(r, c);
            const std::string glyph(cp437_utf8[ch].bytes, cp437_utf8[ch].size);
            const shown_cell& x = screen[r][c];
            const bool blank = glyph == " ";
            if (x.glyph == glyph && x.bg == ((a >> 4) & 7) &&
                (blank || (x.fg == (a & 0x0F) && x.blink == ((a & 0x80) != 0))))
                continue;
            std::ostringstream os;
            os << "row " << r << " column " << c << ": shows \"" << x.glyph << "\" fg " << x.fg
               << " bg " << x.bg << ", wants \"" << glyph << "\" attribute " << std::hex << int(a);
            return os.str();
        }
    return {};
}

TEST(RendererInTmux, RandomEditsShowExactlyTheScreen) {
    if (std::system("command -v tmux >/dev/null 2>&1 && infocmp tmux-256color >/dev/null 2>&1"))
        GTEST_SKIP() << "no tmux, or no tmux-256color description";
    const fs::path folder =
        fs::temp_directory_path() / ("renderer_tmux_" + std::to_string(getpid()));
    fs::create_directories(folder);
    struct cleanup {
        fs::path f;
        ~cleanup() { fs::remove_all(f); }
    } gone{folder};
    if ((folder / "sock0").string().size() > 100) GTEST_SKIP() << "socket path too long";
    const fs::path fifo = folder / "frames";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const term_caps caps = load_term_caps("tmux-256color", true);
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        tmux t(folder, "sock" + std::to_string(seed));
        ASSERT_EQ(0, t.run("new-session -d -x 80 -y 25 " +
                           quote("stty raw -echo; cat " + quote(fifo.string()) + "; sleep 600")));
        int fd = -1;
        for (int tries = 0; tries < 500 && fd < 0; ++tries) {
            fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_GE(fd, 0) << "the pane does not read";
        fcntl(fd, F_SETFL, 0);
        model m(seed);
        renderer r(caps);
        std::string out;
        for (int frame = 1; frame <= 240; ++frame) {
            for (int e = m.pick(1, 3); e > 0; --e) m.edit();
            r.render(m.view(false), out);
            if (frame % 20 != 0) continue;
            for (size_t done = 0; done < out.size();) {
                const ssize_t n = write(fd, out.data() + done, out.size() - done);
                ASSERT_GT(n, 0);
                done += static_cast<size_t>(n);
            }
            out.clear();
            // tmux takes a moment: poll until its screen is the model's (or ten seconds).
            std::string diff;
            for (int tries = 0; tries < 200; ++tries) {
                diff = difference(m, parse(t.output("capture-pane -p -e -N")));
                if (diff.empty()) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            ASSERT_EQ("", diff) << "after frame " << frame;
            const bool visible = m.row < screen_rows && m.first <= m.last;
            const std::string cursor =
                t.output("display-message -p '#{cursor_flag} #{cursor_x} #{cursor_y}'");
            if (visible)
                EXPECT_EQ("1 " + std::to_string(m.col) + " " + std::to_string(m.row) + "\n", cursor)
                    << "after frame " << frame;
            else
                EXPECT_EQ('0', cursor.empty() ? '?' : cursor[0]) << "after frame " << frame;
        }
        close(fd);
    }
}

} // namespace
} // namespace plat
