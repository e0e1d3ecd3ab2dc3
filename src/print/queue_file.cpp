// The two passes over a queue file: printing and marking the pending lines, then clearing
// every line's mark, one byte written at a time in place.
#include "print/queue_file.h"

#include "platform/dos_files.h"

#include <cstring>

namespace {

// Rewrites the first byte of the line at `pos` and goes on after the line as it was read
// (`end`): reading it again could end it sooner, where a cleared mark leaves a line feed.
bool rewrite_first_byte(plat::dos_stream* f, long pos, unsigned char byte, long end) {
    if (plat::dos_fseek(f, pos, SEEK_SET) != 0) return false;
    if (plat::dos_fputc(byte, f) == -1) return false;
    return plat::dos_fseek(f, end, SEEK_SET) == 0;
}

} // namespace

void process_queue_file(const char* path, void (*print_one)(const char* name, bool first)) {
    plat::dos_stream* f = plat::dos_fopen(path, "r+b");
    if (f == nullptr) return;
    char line[queue_line_max + 1];
    bool first = true;
    bool sound = true;
    for (;;) {
        long pos = plat::dos_ftell(f);
        if (pos < 0 || plat::dos_fgets(line, sizeof line, f) == nullptr) break;
        const long end = plat::dos_ftell(f);
        unsigned char lead = static_cast<unsigned char>(line[0]);
        // Done, or an empty line, whose line end must stay a line end.
        if ((lead & 0x80) || lead == '\n') continue;
        size_t n = std::strlen(line);
        if (n > 0 && line[n - 1] == '\n') line[--n] = '\0';
        if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
        print_one(line, first);
        first = false;
        if (end < 0 || !rewrite_first_byte(f, pos, lead | 0x80, end)) {
            sound = false;
            break;
        }
    }
    if (sound && plat::dos_fseek(f, 0, SEEK_SET) == 0) {
        for (;;) {
            long pos = plat::dos_ftell(f);
            if (pos < 0 || plat::dos_fgets(line, sizeof line, f) == nullptr) break;
            const long end = plat::dos_ftell(f);
            unsigned char lead = static_cast<unsigned char>(line[0]);
            if (!(lead & 0x80)) continue;
            if (end < 0 || !rewrite_first_byte(f, pos, lead & 0x7F, end)) break;
        }
    }
    plat::dos_fclose(f);
}
