// Choosing the output channel's file or device for the D command and for a resumed run.
#include "print/print_device.h"

#include "print/pak_table.h"
#include "print/print_hooks.h"
#include "print/print_state.h"
#include "print/printer_output.h"
#include "print/token_replace.h"

namespace {

const char* skip_blanks(const char* p) {
    while (*p == ' ') ++p;
    return p;
}

} // namespace

void choose_output(const char* text) {
    // The old name decides here; the end sequence must go out before the channel closes.
    if (output_channel().outdev_name[0] == '\0') printer_end();
    prtclose();
    set_outdev_name(skip_blanks(text));
    // restore_output_name() finds the command again by these two indexes.
    st.dev_block = st.cur_block;
    st.dev_com = st.cur_com;
    prtopen();
    // The new name decides here, so a change from one file to another sends neither sequence.
    if (output_channel().outdev_name[0] == '\0') printer_start();
    print_hooks().redraw_device_line();
}

void restore_output_name() {
    int b = st.dev_block;
    int c = st.dev_com;
    if (b < 0 || b >= pak_blocks_max || c < 0 || c >= pak_command_slots) return;
    const char* stored = pak_table().block[b].com[c];
    if (stored == nullptr || stored[0] != 'D') return;
    char replaced[replace_buffer_size];
    const char* text = replace(stored, replaced, replace_buffer_size);
    // Steps over the "D", then the blanks: "D  A.TXT" names A.TXT. When replace() answers null,
    // the stored text serves.
    set_outdev_name(skip_blanks((text ? text : stored) + 1));
}
