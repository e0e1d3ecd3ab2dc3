// A pseudo-terminal for tests: the program side (slave) stands in for the user's terminal,
// and the test reads from the other side (master) what the program sent.
#pragma once
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace plat::testing_pty {

struct pty {
    int master = -1;
    int slave = -1;
    pty(int rows = 25, int cols = 80) {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        resize(rows, cols);
    }
    ~pty() {
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
    }
    void resize(int rows, int cols) const {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        ioctl(master, TIOCSWINSZ, &ws);
    }
    // Everything the program side has written so far.
    std::string drain() const {
        std::string got;
        char buf[4096];
        pollfd p{master, POLLIN, 0};
        while (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
            ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }
    termios settings() const {
        termios t{};
        tcgetattr(slave, &t);
        return t;
    }
};

inline bool same_settings(const termios& a, const termios& b) {
    if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_cflag != b.c_cflag ||
        a.c_lflag != b.c_lflag)
        return false;
    for (int i = 0; i < NCCS; ++i)
        if (a.c_cc[i] != b.c_cc[i]) return false;
    return true;
}

} // namespace plat::testing_pty
