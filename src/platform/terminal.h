// The terminal session of a process: raw mode, the alternate screen, the terminal's
// capabilities and size, the signals that concern it (resize, stop, continue), and the one
// restore that runs on every way out.
#pragma once
#include "platform/term_caps.h"

#include <csignal>
#include <cstddef>
#include <termios.h>

namespace plat {

// Reads the capabilities of terminal `term` (null: $TERM) from terminfo; without an entry,
// xterm's. `utf8` says whether glyphs go out as UTF-8.
term_caps load_term_caps(const char* term, bool utf8);

class terminal_session {
  public:
    terminal_session() = default;
    terminal_session(const terminal_session&) = delete;
    terminal_session& operator=(const terminal_session&) = delete;
    ~terminal_session() { close(); }

    // Takes on the terminal on `out_fd` (keys arrive on `in_fd`): raw mode and, unless
    // `shared` (qshel holds the terminal for the whole session), the alternate screen.
    // Answers false, doing nothing, when out_fd is not a terminal or a session is open
    // (one per process: the signal handlers serve it).
    bool open(int in_fd, int out_fd, bool shared, const term_caps& caps);
    // Restores exactly what open() found. Safe to call twice.
    void close();
    bool is_open() const { return open_ != 0; }
    // Open and not given back (suspended, or stopped): output may go to the terminal.
    bool is_held() const { return open_ != 0 && held_ != 0; }

    // Lends the terminal to another program: the screen and settings as found, except that a
    // terminal found in raw mode (shared with qshel) is put into the usual line mode and
    // cleared with the cursor shown. resume() takes it on again (the foreground too, when the
    // program took it) and asks for a full repaint.
    void suspend();
    void resume();

    // The terminal's size (80x25 when it does not say).
    void size(int& rows, int& cols) const;
    // Whether the terminal was resized, or the process continued after a stop, since the
    // last call; either way everything must be repainted.
    bool take_resized();
    bool take_resumed();

    // Writes all bytes to the terminal (across interrupted and partial writes).
    bool write_all(const char* data, size_t n);

    // Async-signal-safe: restores the terminal from precomputed bytes (write(2)) and the
    // saved settings (tcsetattr). Used by fatal signals, stop signals and close().
    void restore_now();

  private:
    void enter_now(); // async-signal-safe: raw mode and the enter bytes
    static void on_winch(int);
    static void on_tstp(int);
    static void on_cont(int);

    int in_fd_ = -1, out_fd_ = -1, tty_fd_ = -1;
    termios found_{}, raw_{}, lent_{};
    char enter_[64] = {};
    size_t enter_len_ = 0;
    char leave_[192] = {};
    size_t leave_len_ = 0;
    char lend_[64] = {};
    size_t lend_len_ = 0;
    bool foreground_ = false;        // the process group had the terminal when it was lent
    volatile sig_atomic_t open_ = 0; // the session is open
    volatile sig_atomic_t held_ = 0; // raw mode and screen are ours (not suspended)
    volatile sig_atomic_t resized_ = 0;
    volatile sig_atomic_t resumed_ = 0;
    volatile sig_atomic_t stopped_ = 0; // stopped by SIGTSTP after restoring
    struct sigaction old_winch_ {
    }, old_tstp_{}, old_cont_{};
};

// The session that fatal signals restore (at most one is open in a process).
void terminal_emergency_restore();

} // namespace plat
