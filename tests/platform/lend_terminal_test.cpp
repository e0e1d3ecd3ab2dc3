// A program run while the display holds the terminal: shared with qshel (found in raw mode),
// the terminal is lent in the usual line mode with the cursor shown, so the program reads a
// line the user types and sees it echoed; afterwards the display has raw mode again and
// repaints the whole screen.
#include "platform/internal.h"
#include "platform/process.h"
#include "platform/pty_fixture.h"
#include "platform/video.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace plat {
namespace {

using testing_pty::pty;

bool has(const std::string& s, const std::string& what) {
    return s.find(what) != std::string::npos;
}

// Standard input and output on the terminal while the test runs.
struct standard_handles_on {
    int in = dup(0), out = dup(1);
    explicit standard_handles_on(int fd) {
        dup2(fd, 0);
        dup2(fd, 1);
    }
    ~standard_handles_on() {
        dup2(in, 0);
        dup2(out, 1);
        close(in);
        close(out);
    }
    standard_handles_on(const standard_handles_on&) = delete;
    standard_handles_on& operator=(const standard_handles_on&) = delete;
};

TEST(LendTerminal, AProgramReadsALineTypedOnTheTerminalInLineMode) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("COMSPEC");
    pty p;
    termios raw = p.settings();
    cfmakeraw(&raw);
    tcsetattr(p.slave, TCSANOW, &raw); // as qshel leaves it for its programs
    detail::display_start_on(p.slave, p.slave, true);
    flush_display();
    p.drain();

    std::string out = ::testing::TempDir() + "lend_terminal_" + std::to_string(getpid());
    std::string seen; // what the terminal showed while the program ran
    std::thread user([&] {
        for (int i = 0; i < 200 && !has(seen, "ready"); ++i) seen += p.drain();
        ssize_t w = write(p.master, "hello\r", 6);
        // In raw mode the carriage return would end no line: a line feed after a while keeps
        // the test from waiting for ever, and the line then shows the carriage return.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        w += write(p.master, "\n", 1);
        (void)w;
        seen += p.drain();
    });
    int code = -1;
    int err = 0;
    {
        standard_handles_on terminal(p.slave);
        err = dos_command_interpreter(
            "echo ready; IFS= read -r line; printf '%s|' \"$line\" > '" + out + "'; exit 3", code);
    }
    user.join();
    ASSERT_EQ(0, err);
    EXPECT_EQ(3, code);
    std::ifstream in(out);
    std::stringstream line;
    line << in.rdbuf();
    std::remove(out.c_str());
    EXPECT_EQ("hello|", line.str()) << "Enter ends the line";
    EXPECT_TRUE(has(seen, "\x1b[?25h")) << "the cursor shows";
    EXPECT_TRUE(has(seen, "\x1b[H\x1b[2J")) << "on a clear screen";
    EXPECT_TRUE(has(seen, "hello")) << "typing is echoed";

    termios after = p.settings();
    EXPECT_EQ(0u, after.c_lflag & (ICANON | ECHO)) << "raw mode again";
    flush_display();
    EXPECT_TRUE(has(p.drain(), "\x1b[H\x1b[2J")) << "the screen is repainted";
    detail::display_stop();
}

} // namespace
} // namespace plat
