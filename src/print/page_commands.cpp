// The P and A commands: their compiled bytes read into the page engine's and the alignment's
// arguments.
#include "print/page_commands.h"

#include "print/page_image.h"
#include "print/page_print.h"
#include "print/paper_align.h"

namespace {

// Byte `i` (from 0) after the type letter, 0 past the end of the stored bytes.
int value_byte(const char* command, int i) {
    if (command == nullptr || command[0] == 0) return 0;
    for (int k = 0; k <= i; ++k)
        if (command[1 + k] == 0) return 0;
    return static_cast<unsigned char>(command[1 + i]);
}

} // namespace

int page_command(const char* command) {
    mappage(value_byte(command, 0));
    page_engine().extra_margin = value_byte(command, 1);
    return print_page();
}

void align_command(const char* command) {
    align_values v{};
    v.first_column = value_byte(command, 0);
    v.count = value_byte(command, 1);
    v.step = value_byte(command, 2);
    v.first_mark = static_cast<char>(value_byte(command, 3));
    v.second_column = value_byte(command, 4);
    v.second_mark = static_cast<char>(value_byte(command, 5));
    v.ask = static_cast<char>(value_byte(command, 6));
    v.advance = value_byte(command, 7);
    align_paper(v);
}
