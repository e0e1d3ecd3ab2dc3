// The display on a pseudo-terminal: the first flush repaints all, a burst of drawing is one
// update, the bell goes out with the next flush, resizes and invalidation repaint, and
// stopping restores the terminal.
#include "platform/internal.h"
#include "platform/session.h"
#include "platform/video.h"

#include "platform/pty_fixture.h"

#include <csignal>
#include <gtest/gtest.h>

namespace plat {
namespace {

using testing_pty::pty;

// Each test draws into video memory, flushes the display onto a pseudo-terminal and compares the
// bytes that arrive. drain takes what has been sent so far, so a check sees just the output since
// the last drain; most tests therefore flush and drain once before the change they are about.
// Terminal type and locale are fixed before the start, because the sequences and glyphs sent
// depend on them.
bool has(const std::string& s, const std::string& what) {
    return s.find(what) != std::string::npos;
}

// Changes the character byte alone and notifies nobody: the flush has to find the changed cell
// itself.
void put(int r, int c, uint8_t ch) {
    video_memory()[(r * 80 + c) * 2] = ch;
}

class Display : public testing::Test {
  protected:
    void SetUp() override {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        // Kept so that stopping and suspending can be checked to restore these settings.
        before = p.settings();
    }
    // Runs even when an assertion ends a test early, so the display stops using the terminal
    // before p is destroyed. A test that has already stopped it is fine, as a second stop does
    // nothing.
    void TearDown() override { detail::display_stop(); }
    pty p;
    termios before{};
};

TEST_F(Display, DrawsOnlyWhatChangedAtEachFlush) {
    // Drawn before the display starts, so the first flush must send what memory already holds.
    put(0, 0, 0xC9);
    bios_set_cursor(5, 10);
    detail::display_start_on(p.slave, p.slave, false);
    flush_display();
    std::string first = p.drain();
    // Searching backwards from position 0 can match only there, so this tests how the output
    // begins.
    EXPECT_EQ(first.rfind("\x1b[?1049h", 0), 0u) << "alternate screen";
    EXPECT_TRUE(has(first, "\x1b[H\x1b[2J")) << "full repaint";
    EXPECT_TRUE(has(first, "╔"));

    flush_display();
    EXPECT_EQ(p.drain(), "") << "nothing changed, nothing sent";

    // Typing: the cell at the cursor, then the cursor one on.
    put(5, 10, 'a');
    // The terminal's cursor already stands at column 10 and printing moves it to 11, where the
    // program's cursor now is. One byte does it all, with no cursor movement sent.
    bios_set_cursor(5, 11);
    flush_display();
    EXPECT_EQ(p.drain(), "a");

    ring_bell();
    EXPECT_EQ(session().bells, 1u);
    EXPECT_EQ(p.drain(), "") << "the bell waits for the flush";
    flush_display();
    EXPECT_EQ(p.drain(), "\a");

    invalidate_display();
    flush_display();
    std::string again = p.drain();
    EXPECT_EQ(again.rfind("\x1b(B\x1b[m\x1b[H\x1b[2J", 0), 0u) << "colours reset, then cleared";
    EXPECT_TRUE(has(again, "╔"));
}

TEST_F(Display, ResizeShowsTheMessageThenTheScreen) {
    put(2, 2, 'Z');
    detail::display_start_on(p.slave, p.slave, false);
    flush_display();
    p.drain();
    EXPECT_FALSE(detail::display_hidden());
    p.resize(20, 70);
    // raise returns after the handler has run, so the new state can be asked for at once. The
    // message must arrive without a flush: 20 rows by 70 columns is too small for 80x25.
    raise(SIGWINCH);
    EXPECT_TRUE(detail::display_hidden()) << "keys are not for the program now";
    EXPECT_TRUE(has(p.drain(), "Please enlarge the terminal to 80x25"));
    p.resize(40, 120);
    raise(SIGWINCH);
    EXPECT_FALSE(detail::display_hidden());
    const std::string again = p.drain();
    EXPECT_TRUE(has(again, "\x1b[H\x1b[2J")) << "all repainted";
    EXPECT_TRUE(has(again, "Z"));
}

TEST_F(Display, StopFlushesAndRestoresOnce) {
    detail::display_start_on(p.slave, p.slave, false);
    flush_display();
    p.drain();
    // Left unflushed on purpose: the stop has to send it before it leaves the alternate screen.
    put(0, 0, 'E');
    detail::display_stop();
    std::string out = p.drain();
    EXPECT_EQ(out.find('E'), 0u) << "the last frame first";
    EXPECT_GT(out.find("\x1b[?1049l"), 0u);
    // Needed beside the check above, since npos is also greater than 0 and would pass there if the
    // sequence were absent.
    EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos);
    EXPECT_TRUE(testing_pty::same_settings(p.settings(), before));
    detail::display_stop();
    EXPECT_EQ(p.drain(), "");
}

TEST_F(Display, SuspendGivesTheTerminalBackUntilResumed) {
    detail::display_start_on(p.slave, p.slave, false);
    flush_display();
    p.drain();
    detail::display_suspend();
    EXPECT_TRUE(has(p.drain(), "\x1b[?1049l"));
    EXPECT_TRUE(testing_pty::same_settings(p.settings(), before));
    // Drawing still changes video memory while suspended; the S appears with the full repaint
    // after the resume.
    put(9, 9, 'S');
    flush_display();
    EXPECT_EQ(p.drain(), "") << "nothing drawn over the other program";
    detail::display_resume();
    flush_display();
    std::string back = p.drain();
    EXPECT_EQ(back.rfind("\x1b[?1049h", 0), 0u);
    EXPECT_TRUE(has(back, "\x1b[H\x1b[2J"));
    EXPECT_TRUE(has(back, "S"));
}

TEST_F(Display, TerminalWithoutColoursGetsMonochrome) {
    // Replaces the type chosen in SetUp, and must come before the start for the display to see it.
    // Mode 7 is the BIOS's monochrome text mode.
    setenv("TERM", "vt100", 1);
    detail::display_start_on(p.slave, p.slave, false);
    EXPECT_EQ(bios_video_mode(), 7);
}

TEST(DisplayHeadless, BellIsCountedAndNothingIsWritten) {
    // Started headless, without a pseudo-terminal: flush and stop must cope with having no screen,
    // while rings are still counted.
    detail::display_start(true);
    ring_bell();
    ring_bell();
    flush_display();
    EXPECT_EQ(session().bells, 2u);
    detail::display_stop();
}

} // namespace
} // namespace plat
