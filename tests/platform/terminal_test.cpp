// The terminal session on a pseudo-terminal: raw mode, the alternate screen, the restore
// of exactly what was found, qshel's shared terminal, resize and stop/continue signals; and
// the padding of terminal descriptions.
#include "platform/terminal.h"

#include "platform/pty_fixture.h"
#include "platform/renderer.h"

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

// The settings are read before open() so that the final comparison is with what the session found,
// not with raw mode. Each drain() takes what was written so far, so the checks after close() see
// its output alone.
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
    // Values unlike the VMIN of 1 that the session sets, so a restore to fixed settings instead of
    // the found ones would show.
    held.c_cc[VMIN] = 0;
    held.c_cc[VTIME] = 3;
    tcsetattr(p.slave, TCSANOW, &held);
    // Read back, as tcsetattr succeeds when any of the changes was made; the comparison needs what
    // the driver really holds.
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
    // Discards the output of open(), so that the check after SIGCONT sees only what the resume
    // wrote.
    p.drain();
    int rows = 0, cols = 0;
    t.size(rows, cols);
    EXPECT_EQ(rows, 30);
    EXPECT_EQ(cols, 100);

    EXPECT_FALSE(t.take_resized());
    // raise() returns only after the handler has run, so the flag can be read at once; the second
    // take_resized() shows that reading clears it.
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
        // POSIX does not let SIGTSTP stop a process by default in an orphaned group. The parent,
        // in the same session but another group, keeps this one from being orphaned.
        setpgid(0, 0); // a process group of its own that may stop
        terminal_session t;
        // _exit() skips the exit handlers and the buffers copied from the parent by fork(). Status
        // 2 stands for a failed open and 1 for a continue not noticed.
        if (!t.open(p.slave, p.slave, false, xterm_caps())) _exit(2);
        raise(SIGTSTP);
        bool resumed = t.take_resumed();
        t.close();
        _exit(resumed ? 0 : 1);
    }
    int status = 0;
    // WUNTRACED makes the wait end at the stop; without it the parent would wait for an exit that
    // its own SIGCONT below has to bring about.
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

// At ten bits a character, 3 ms at 9600 baud is 2.88 characters and 3 are expected; 2 ms at 38400
// is 7.68, so 8; 2.5 ms at 9000 is 2.25, so 2. The expectation is thus the nearest whole number. A
// slash makes padding mandatory, so it is sent even with flow control.
TEST(TerminfoPadding, MarksBecomePadCharactersOnlyWhereNeeded) {
    term_padding fast_xon{false, true, 0, 38400};   // flow control: padding not needed
    term_padding slow{true, true, 0, 9600};         // a line that needs it
    term_padding no_pad_char{true, false, 0, 9600}; // npc: it would have to sleep
    term_padding fill{true, true, '*', 9000};
    const struct {
        const char* cap;
        term_padding pad;
        std::string bytes;
    } cases[] = {
        {"\x1b[K$<3>", fast_xon, "\x1b[K"},
        {"\x1b[H\x1b[J$<50>", fast_xon, "\x1b[H\x1b[J"},
        {"\x1b[K$<3>", slow, std::string("\x1b[K") + std::string(3, '\0')},
        {"$<2*/>\x1b[1m", fast_xon, std::string(8, '\0') + "\x1b[1m"}, // mandatory
        {"\x1b[K$<3>", no_pad_char, "\x1b[K"},
        {"a$<2.5>b", fill, "a**b"},
        {"100$<x>%", slow, "100$<x>%"}, // not a padding mark
        {"$<5", slow, "$<5"},
    };
    for (const auto& c : cases) EXPECT_EQ(apply_padding(c.cap, c.pad), c.bytes) << c.cap;
}

TEST(TerminfoPadding, Vt100DescriptionSendsNoPaddingMarks) {
    term_caps vt = load_term_caps("vt100", true);
    // cup serves as the probe and is left out of the list below, since its marks are still there
    // after loading.
    if (vt.cup.find("$<") == std::string::npos) GTEST_SKIP() << "no vt100 entry here";
    // The entry pads cup, el, ri and others; it also has XON/XOFF, so nothing is sent.
    for (const std::string* cap : {&vt.el, &vt.ri, &vt.clear, &vt.sgr0, &vt.cuf1, &vt.cuu1})
        EXPECT_EQ(cap->find("$<"), std::string::npos) << *cap;
    renderer r(vt);
    uint8_t cells[video_bytes];
    for (int i = 0; i < video_bytes; i += 2) cells[i] = 'x', cells[i + 1] = 0x07;
    std::string out;
    r.render({cells, 3, 4, 0, 7, true}, out);
    cells[2 * (24 * 80 + 79)] = 'y'; // the bottom-right cell
    cells[2 * (10 * 80 + 40)] = 'z';
    r.render({cells, 3, 4, 0, 7, true}, out);
    EXPECT_EQ(out.find("$<"), std::string::npos) << out;
}

TEST(TerminalSession, LineDrawingSetIsEnabledWithoutUtf8) {
    pty p;
    term_caps vt = xterm_caps();
    vt.utf8 = false;
    // SO and SI switch between G1 and G0, so enacs must first put the line-drawing set into G1;
    // the test expects it right after the alternate screen.
    vt.smacs = "\x0e";
    vt.rmacs = "\x0f";
    vt.enacs = "\x1b(B\x1b)0";
    terminal_session t;
    ASSERT_TRUE(t.open(p.slave, p.slave, false, vt));
    EXPECT_EQ(p.drain(), "\x1b[?1049h\x1b(B\x1b)0");
    t.close();
}

} // namespace
} // namespace plat
