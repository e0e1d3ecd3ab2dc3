// The terminal session: terminfo capabilities, raw mode, the alternate screen, resize and
// job-control signals, and the restore that runs on every way out.
#include "platform/terminal.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Last: <term.h> defines a macro for every capability's long name.
#include <term.h>

namespace plat {
namespace {

// The open session, for signal handlers.
terminal_session* volatile signal_target = nullptr;

// Raw mode, from the settings found. Keys reach the program byte for byte, as the BIOS
// would deliver them; output goes out exactly as the renderer wrote it.
termios make_raw(termios t) {
    // BRKINT: a break on the line is not SIGINT. ICRNL, INLCR, IGNCR: Enter arrives as CR,
    // as the BIOS reports it, and no CR or LF is changed or dropped. ISTRIP: keep the eighth
    // bit (UTF-8, Alt as ESC prefix). IXON, IXOFF: Ctrl-S and Ctrl-Q are keys, not flow
    // control. INPCK, PARMRK: no parity checks or marks in the byte stream.
    t.c_iflag &= ~(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF | INPCK | PARMRK);
    // OPOST: no output processing (an LF is not turned into CR LF).
    t.c_oflag &= ~OPOST;
    // CS8 without parity: eight-bit bytes.
    t.c_cflag &= ~(CSIZE | PARENB);
    t.c_cflag |= CS8;
    // ECHO, ECHONL: keys are not echoed. ICANON: bytes are read one by one, not by lines.
    // ISIG: Ctrl-C, Ctrl-Z and Ctrl-\ are keys, not signals. IEXTEN: so are Ctrl-V and Ctrl-O.
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // A read waits for one byte without a timer; the keyboard polls before it reads.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

// The usual line mode for a program the terminal is lent to, when the settings found were
// raw ones (those of qshel, which holds the terminal for the whole session): lines edited
// and echoed, Ctrl-C a signal, Enter a line end, LF written as CR LF.
termios make_cooked(termios t) {
    if (t.c_lflag & ICANON) return t;
    t.c_iflag |= ICRNL | BRKINT;
    t.c_oflag |= OPOST | ONLCR;
    t.c_lflag |= ECHO | ECHOE | ECHOK | ICANON | ISIG | IEXTEN;
    return t;
}

bool append(char* buf, size_t cap, size_t& len, const std::string& s) {
    if (len + s.size() > cap) return false;
    std::memcpy(buf + len, s.data(), s.size());
    len += s.size();
    return true;
}

void raw_write(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

std::string ti_string(const char* name, const std::string& fallback) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return fallback;
    return s;
}

// The output speed of the line on `fd` in bits a second; 0 when not known.
int line_baud(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return 0;
    static const struct {
        speed_t code;
        int baud;
    } speeds[] = {{B50, 50},         {B75, 75},        {B110, 110},     {B134, 134},
                  {B150, 150},       {B200, 200},      {B300, 300},     {B600, 600},
                  {B1200, 1200},     {B1800, 1800},    {B2400, 2400},   {B4800, 4800},
                  {B9600, 9600},     {B19200, 19200},  {B38400, 38400}, {B57600, 57600},
                  {B115200, 115200}, {B230400, 230400}};
    const speed_t code = cfgetospeed(&t);
    for (const auto& s : speeds)
        if (s.code == code) return s.baud;
    return 0;
}

} // namespace

std::string expand_cap(const std::string& cap, int p1, int p2) {
    if (cap.empty()) return {};
    const char* s = tiparm(cap.c_str(), p1, p2);
    return s ? std::string(s) : std::string();
}

term_caps load_term_caps(const char* term, bool utf8) {
    term_caps t = xterm_caps();
    t.utf8 = utf8;
    int err = 0;
    TERMINAL* previous = cur_term;
    if (setupterm(term, STDOUT_FILENO, &err) != 0) { // no entry: xterm's
        set_curterm(previous);
        return t;
    }
    // Padding as tputs sends it: only on a line without flow control that is at least as
    // fast as the entry's padding baud rate, or where the entry marks it mandatory.
    const int pb = tigetnum("pb");
    t.padding.baud = line_baud(STDOUT_FILENO);
    t.padding.needed = tigetflag("xon") <= 0 && pb > 0 && t.padding.baud >= pb;
    t.padding.pad_char_ok = tigetflag("npc") <= 0;
    const std::string pad = ti_string("pad", "");
    t.padding.pad_byte = pad.empty() ? 0 : pad[0];
    // A capability the entry lacks is one the terminal lacks; only the few that every
    // terminal we can drive has keep xterm's strings. Strings with parameters keep their
    // padding until they are expanded; the others get theirs now.
    auto fixed = [&](const char* name, const std::string& fallback) {
        return apply_padding(ti_string(name, fallback), t.padding);
    };
    t.cup = ti_string("cup", t.cup);
    t.hpa = ti_string("hpa", "");
    t.vpa = ti_string("vpa", "");
    t.cuf = ti_string("cuf", "");
    t.cub = ti_string("cub", "");
    t.cud = ti_string("cud", "");
    t.cuu = ti_string("cuu", "");
    t.ss = ti_string("Ss", "");
    t.ich = ti_string("ich", "");
    t.dch = ti_string("dch", "");
    t.il = ti_string("il", "");
    t.dl = ti_string("dl", "");
    t.csr = ti_string("csr", "");
    t.indn = ti_string("indn", "");
    t.rin = ti_string("rin", "");
    t.rep = ti_string("rep", "");
    t.clear = fixed("clear", t.clear);
    t.sgr0 = fixed("sgr0", "\x1b[m");
    t.cr = fixed("cr", t.cr);
    t.bel = fixed("bel", t.bel);
    t.cuf1 = fixed("cuf1", "");
    t.cub1 = fixed("cub1", "");
    t.cud1 = fixed("cud1", "");
    t.cuu1 = fixed("cuu1", "");
    t.el = fixed("el", "");
    t.civis = fixed("civis", "");
    t.cnorm = fixed("cnorm", "");
    t.cvvis = fixed("cvvis", "");
    t.se = fixed("Se", "");
    t.smam = fixed("smam", "");
    t.rmam = fixed("rmam", "");
    t.smacs = fixed("smacs", "");
    t.rmacs = fixed("rmacs", "");
    t.enacs = fixed("enacs", "");
    t.smcup = fixed("smcup", "");
    t.rmcup = fixed("rmcup", "");
    t.ich1 = fixed("ich1", "");
    t.dch1 = fixed("dch1", "");
    t.il1 = fixed("il1", "");
    t.dl1 = fixed("dl1", "");
    t.ind = fixed("ind", "");
    t.ri = fixed("ri", "");
    t.sc = fixed("sc", "");
    t.rc = fixed("rc", "");
    t.smir = fixed("smir", "");
    t.rmir = fixed("rmir", "");
    std::memset(t.acs_map, 0, sizeof t.acs_map);
    std::string acsc = ti_string("acsc", "");
    for (size_t i = 0; i + 1 < acsc.size(); i += 2) {
        auto k = static_cast<unsigned char>(acsc[i]);
        if (k < 128) t.acs_map[k] = acsc[i + 1];
    }
    int colours = tigetnum("colors");
    t.colors = colours > 0 ? colours : 0;
    t.auto_margins = tigetflag("am") > 0;
    t.eat_newline = tigetflag("xenl") > 0;
    t.back_colour_erase = tigetflag("bce") > 0;
    // The strings are copied: the entry is not needed any more (tiparm works without it).
    del_curterm(cur_term);
    set_curterm(previous);
    return t;
}

bool terminal_session::open(int in_fd, int out_fd, bool shared, const term_caps& caps) {
    if (open_ || signal_target || !isatty(out_fd)) return false;
    in_fd_ = in_fd;
    out_fd_ = out_fd;
    tty_fd_ = isatty(in_fd) ? in_fd : out_fd;
    if (tcgetattr(tty_fd_, &found_) != 0) return false;
    raw_ = make_raw(found_);
    lent_ = make_cooked(found_);

    // Bytes for taking the terminal on and for leaving it, ready for signal handlers. A
    // terminal without an alternate screen is cleared on leaving instead.
    enter_len_ = leave_len_ = 0;
    std::string leave = caps.sgr0 + caps.smam;
    if (!caps.utf8) leave += caps.rmacs;
    std::string enter = shared ? "" : caps.smcup;
    if (!caps.utf8) enter += caps.enacs; // line drawing needs the alternate set ready
    if (!shared) leave += caps.cnorm + caps.se + (caps.rmcup.empty() ? caps.clear : caps.rmcup);
    if (!append(enter_, sizeof enter_, enter_len_, enter)) enter_len_ = 0;
    if (!append(leave_, sizeof leave_, leave_len_, leave)) {
        leave_len_ = 0;
        append(leave_, sizeof leave_, leave_len_, caps.sgr0);
    }
    // Lent to a program on a shared screen: the cursor shows, and the program starts on a
    // clear screen at the top left (the screen is repainted when it ends).
    lend_len_ = 0;
    if (shared && !append(lend_, sizeof lend_, lend_len_, caps.cnorm + caps.clear)) lend_len_ = 0;

    open_ = 1;
    signal_target = this;
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0; // no SA_RESTART: a wait for a key returns, and the next flush repaints
    sa.sa_handler = on_winch;
    sigaction(SIGWINCH, &sa, &old_winch_);
    sa.sa_handler = on_tstp;
    sigaction(SIGTSTP, &sa, &old_tstp_);
    sa.sa_handler = on_cont;
    sigaction(SIGCONT, &sa, &old_cont_);
    enter_now();
    return true;
}

void terminal_session::close() {
    if (!open_) return;
    restore_now();
    sigaction(SIGWINCH, &old_winch_, nullptr);
    sigaction(SIGTSTP, &old_tstp_, nullptr);
    sigaction(SIGCONT, &old_cont_, nullptr);
    open_ = 0;
    if (signal_target == this) signal_target = nullptr;
}

void terminal_session::enter_now() {
    tcsetattr(tty_fd_, TCSADRAIN, &raw_); // TCSADRAIN, not TCSAFLUSH: keep keys typed ahead
    raw_write(out_fd_, enter_, enter_len_);
    held_ = 1;
}

void terminal_session::restore_now() {
    if (!open_ || !held_) return;
    held_ = 0;
    raw_write(out_fd_, leave_, leave_len_);
    tcsetattr(tty_fd_, TCSADRAIN, &found_);
}

void terminal_session::suspend() {
    if (!open_ || !held_) return;
    restore_now();
    raw_write(out_fd_, lend_, lend_len_);
    tcsetattr(tty_fd_, TCSADRAIN, &lent_);
    foreground_ = tcgetpgrp(tty_fd_) == getpgrp();
}

void terminal_session::resume() {
    if (!open_ || held_) return;
    // A program that made its own process group the terminal's foreground (a shell with job
    // control) and ended without giving it back would leave this one unable to read keys.
    if (foreground_ && tcgetpgrp(tty_fd_) != getpgrp()) {
        struct sigaction ignore = {};
        struct sigaction old = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGTTOU, &ignore, &old);
        tcsetpgrp(tty_fd_, getpgrp());
        sigaction(SIGTTOU, &old, nullptr);
    }
    foreground_ = false;
    enter_now();
    resumed_ = 1;
}

void terminal_session::size(int& rows, int& cols) const {
    winsize ws{};
    if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows = ws.ws_row;
        cols = ws.ws_col;
    } else {
        rows = 25;
        cols = 80;
    }
}

bool terminal_session::take_resized() {
    bool r = resized_;
    resized_ = 0;
    return r;
}

bool terminal_session::take_resumed() {
    bool r = resumed_;
    resumed_ = 0;
    return r;
}

bool terminal_session::write_all(const char* data, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(out_fd_, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The descriptor is shared with a non-blocking input: wait until it drains.
            pollfd p{out_fd_, POLLOUT, 0};
            poll(&p, 1, -1);
            continue;
        }
        if (w <= 0) return false;
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

void terminal_session::on_winch(int) {
    if (terminal_session* t = signal_target) t->resized_ = 1;
}

void terminal_session::on_tstp(int) {
    int saved_errno = errno;
    terminal_session* t = signal_target;
    if (t && t->held_) {
        t->stopped_ = 1;
        t->restore_now();
    }
    // Stop as the default action would; SIGCONT takes the terminal on again.
    struct sigaction dfl {
    }, ours{};
    sigemptyset(&dfl.sa_mask);
    dfl.sa_handler = SIG_DFL;
    sigaction(SIGTSTP, &dfl, &ours);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
    errno = saved_errno;
}

void terminal_session::on_cont(int) {
    int saved_errno = errno;
    // Continued after our stop, or after a stop we did not see (SIGSTOP): take the
    // terminal on again. A session suspended for another program stays suspended.
    terminal_session* t = signal_target;
    if (t && t->open_ && (t->held_ || t->stopped_)) {
        t->stopped_ = 0;
        t->enter_now();
        t->resumed_ = 1;
    }
    errno = saved_errno;
}

void terminal_emergency_restore() {
    if (terminal_session* t = signal_target) t->restore_now();
}

} // namespace plat
