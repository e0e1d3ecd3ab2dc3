// The terminal session on a pseudo-terminal: raw mode, the alternate screen, the restore
// of exactly what was found, qshel's shared terminal, resize and stop/continue signals.
#include "platform/terminal.h"

#include "platform/pty_fixture.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace plat {
namespace {

using testing_pty::pty;
using testing_pty::same_settings;

bool has(const std::string& s, const std::string& what) {
    return s.find(what) != std::string::npos;
}

TEST(TerminalSession, RawModeAndAlternateScreenThenExactRestore) {
    pty p;
    ASSERT_GE(p.slave, 0);
    termios before = p.settings();
    terminal_session t;
    ASSERT_TRUE(t.open(p.slave, p.slave, false, xterm_caps()));
    termios raw = p.settings();
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(raw.c_iflag & (IXON | ICRNL | ISTRIP | BRKINT), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
    EXPECT_EQ(raw.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    EXPECT_EQ(p.drain(), "\x1b[?1049h");

    t.close();
    std::string left = p.drain();
    EXPECT_TRUE(has(left, "\x1b[?1049l")) << left;
    EXPECT_TRUE(has(left, "\x1b[?25h")) << "cursor shown again";
    EXPECT_TRUE(has(left, "\x1b[2 q")) << "cursor style reset";
    EXPECT_TRUE(same_settings(p.settings(), before));
    t.close();
    EXPECT_EQ(p.drain(), "");
}

TEST(TerminalSession, SharedTerminalKeepsScreenAndFoundSettings) {
    pty p;
    // qshel already holds the terminal in its own raw mode.
    termios held = p.settings();
    cfmakeraw(&held);
    held.c_cc[VMIN] = 0;
    held.c_cc[VTIME] = 3;
    tcsetattr(p.slave, TCSANOW, &held);
    held = p.settings();

    terminal_session t;
    ASSERT_TRUE(t.open(p.slave, p.slave, true, xterm_caps()));
    EXPECT_EQ(p.drain(), "");
    EXPECT_EQ(p.settings().c_cc[VMIN], 1);
    t.close();
    std::string left = p.drain();
    EXPECT_FALSE(has(left, "1049")) << left;
    EXPECT_TRUE(same_settings(p.settings(), held));
}

TEST(TerminalSession, NotATerminalDoesNothing) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    terminal_session t;
    EXPECT_FALSE(t.open(fds[0], fds[1], false, xterm_caps()));
    EXPECT_FALSE(t.is_open());
    close(fds[0]);
    close(fds[1]);
}

TEST(TerminalSession, ResizeAndContinueAreNoticed) {
    pty p(30, 100);
    terminal_session t;
    ASSERT_TRUE(t.open(p.slave, p.slave, false, xterm_caps()));
    p.drain();
    int rows = 0, cols = 0;
    t.size(rows, cols);
    EXPECT_EQ(rows, 30);
    EXPECT_EQ(cols, 100);

    EXPECT_FALSE(t.take_resized());
    raise(SIGWINCH);
    EXPECT_TRUE(t.take_resized());
    EXPECT_FALSE(t.take_resized());

    raise(SIGCONT); // as after a stop: the terminal is taken on again
    EXPECT_TRUE(t.take_resumed());
    EXPECT_EQ(p.drain(), "\x1b[?1049h");
    t.close();
}

TEST(TerminalSession, StopRestoresTheTerminalAndContinueTakesItOnAgain) {
    pty p;
    termios before = p.settings();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setpgid(0, 0); // a process group of its own that may stop
        terminal_session t;
        if (!t.open(p.slave, p.slave, false, xterm_caps())) _exit(2);
        raise(SIGTSTP);
        bool resumed = t.take_resumed();
        t.close();
        _exit(resumed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(status));
    std::string out = p.drain();
    EXPECT_TRUE(has(out, "\x1b[?1049h\x1b(B\x1b[m")) << "left after taking on";
    EXPECT_TRUE(has(out, "\x1b[?1049l"));
    EXPECT_TRUE(same_settings(p.settings(), before));

    kill(pid, SIGCONT);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "noticed the continue";
    out = p.drain();
    EXPECT_EQ(out.rfind("\x1b[?1049h", 0), 0u) << out;
    EXPECT_TRUE(same_settings(p.settings(), before));
}

} // namespace
} // namespace plat
