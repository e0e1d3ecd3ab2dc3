// Appending a line to a file and deleting a file, for the E and K commands.
#include "print/print_files.h"

#include "platform/dos_files.h"
#include "print/messages.h"
#include "print/printer_output.h"

#include <cstdio>
#include <cstring>

void append_line(const char* text) {
    while (*text == ' ') ++text;
    size_t n = std::strcspn(text, " ");
    char name[outdev_name_max + 1];
    std::snprintf(name, sizeof name, "%.*s", static_cast<int>(n), text);
    // Drops one blank only: "LOG.TXT  done" appends " done", its second blank kept.
    const char* line = text[n] == ' ' ? text + n + 1 : "";
    plat::dos_stream* f = plat::dos_fopen(name, "a");
    if (f == nullptr) {
        warning("docommand() open error [%s]", name);
        return;
    }
    plat::dos_fputs(line, f);
    plat::dos_fputc('\n', f);
    // Buffered text may reach the disk only at the close, so a full disk can first show here.
    if (plat::dos_fclose(f) != 0) warning("closefile() error [%s]\n", name);
}

void delete_file(const char* text) {
    while (*text == ' ') ++text;
    // The name runs to the end of the text, so inner and trailing blanks are passed on with it.
    plat::dos_delete(text);
}
