// The PAK interpreter: block and command order, the commands it carries out itself, token
// replacement before the others, and the diversion of a run to the print queue.
#include "print/pak_run.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/screen.h"
#include "form/report_file.h"
#include "print/docommand.h"
#include "print/heapdump.h"
#include "print/messages.h"
#include "print/pak_table.h"
#include "print/print_hooks.h"
#include "print/print_session.h"
#include "print/print_state.h"
#include "print/print_text.h"
#include "print/printer_config.h"
#include "print/stateline.h"
#include "print/stop_key.h"
#include "print/token_replace.h"

#include "platform/dos_files.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Runs the PAK in the block table, with st.cur_block and st.cur_com as the shared position. propak
// picks the block and counts its repeats, run_pass steps through the commands, and run_command
// carries out jumps and tests or passes the command on. A jump just moves the shared position
// through goto_label, and run_pass goes on from there. Loop state is copied into st before
// commands that may chain out, so that a resumed run can take it up. Run faults end in pak_errmsg,
// which does not return.
const char* const run_fault_text[] = {nullptr, "Bad I line", "propak() Wrong line type",
                                      "Label missing", "Bad J line"};

// The loop state of one propak call.
struct loop_state {
    // When set, the next L falls through instead of jumping; loop_back clears it as it does so.
    int16_t flag = 0;
    // Rounds of the L loop still due; 0 makes the next L start afresh from st.copies_n.
    int16_t count = 0;
    // Repeats of the current block still to come after the running pass; a jump into another block
    // sets it to 0.
    int16_t reps_left = 0;
};

bool same_ignoring_case(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) !=
            std::toupper(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

bool valid_block(int b) {
    // A null title marks both the end of the table and a block emptied by set_pakorder, so neither
    // can be run.
    return b >= 0 && b < pak_blocks_max && pak_table().block[b].title != nullptr;
}

void show_title(int b, int show, int row, int col) {
    if (!show || row < 0 || row > 24 || col < 0 || col > 78) return;
    // Inside the menu's frame, whose right side is column 79.
    clear_area(colour_background, row, col, row, 78);
    put_text_n(row, col, pak_table().block[b].title, colour_background, 79 - col);
}

// Whether the command's modifiers let it run for the current printer entry.
bool modifiers_allow(uint8_t mod1, uint8_t mod2) {
    const printer_config_state& c = printer_config();
    int kind = 0;
    int feed = 0;
    if (st.cur_printer >= 1 && st.cur_printer <= c.printer_count) {
        kind = c.pconfig[st.cur_printer - 1].device_kind;
        feed = c.pconfig[st.cur_printer - 1].feed;
    }
    // A zero mask sets no limit, and both masks must pass. With st.cur_printer outside the table,
    // kind and feed are both tested as 0.
    return (mod1 == 0 || (mod1 & bit_of(kind))) && (mod2 == 0 || (mod2 & bit_of(feed)));
}

// Splits the strings of an I or J command (after its type character) at the DEL bytes
// into `parts` (copies in `buf`); answers their count.
int split_strings(const char* text, char (&buf)[replace_buffer_limit], const char* (&parts)[5]) {
    std::snprintf(buf, sizeof buf, "%s", text + 1);
    int n = 0;
    char* p = buf;
    for (;;) {
        // Strings past the fifth are counted but not kept, so callers can test for too few while
        // extra ones are ignored.
        if (n < 5) parts[n] = p;
        ++n;
        char* sep = std::strchr(p, string_separator);
        if (sep == nullptr) break;
        *sep = '\0';
        p = sep + 1;
    }
    return n;
}

void if_file(const char* text, const char* path) {
    char buf[replace_buffer_limit];
    const char* s[5] = {};
    if (split_strings(text, buf, s) < 3) pak_errmsg(1, path);
    uint8_t attr = 0;
    bool exists = plat::dos_get_attr(s[1], attr) == 0;
    // Y jumps when the file exists and N when it does not; any other first letter jumps in both
    // cases.
    bool jump = exists ? s[0][0] != 'N' : s[0][0] != 'Y';
    if (jump) goto_label(s[2], path);
}

void if_text(const char* text, const char* path) {
    // With N as the first string the whole command is compared in upper case.
    char command[replace_buffer_limit];
    // Works on a copy because upper-casing must not touch the stored command. The label is raised
    // too, which does no harm as goto_label ignores case.
    std::snprintf(command, sizeof command, "%s", text);
    if (command[1] == 'N')
        for (char* p = command; *p; ++p)
            *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    char buf[replace_buffer_limit];
    const char* s[5] = {};
    if (split_strings(command, buf, s) < 5) pak_errmsg(4, path);
    size_t n = std::strlen(s[1]);
    // The length of the first operand decides how much is compared, so "AB" equals "ABC" but "ABC"
    // does not equal "AB". An empty first operand takes the other's length, and so equals only
    // another empty one.
    if (n == 0) n = std::strlen(s[3]);
    bool equal = std::strncmp(s[1], s[3], n) == 0;
    // Needs no initial value: the branch that leaves it unset calls pak_errmsg, which does not
    // return.
    bool jump;
    if (std::strncmp(s[2], "==", 2) == 0)
        jump = equal;
    else if (std::strncmp(s[2], "!=", 2) == 0)
        jump = !equal;
    else
        pak_errmsg(4, path);
    if (jump) goto_label(s[4], path);
}

void loop_back(const char* word, loop_state& loop, const char* path) {
    // With copies_n 3 the first L makes count 2 and jumps, the second makes it 1 and jumps, and
    // the third makes it 0 and falls through: the body has run three times. The 0 left behind lets
    // a later L start a new loop.
    if (loop.count == 0) loop.count = st.copies_n;
    --loop.count;
    if (loop.count <= 0) loop.flag = 1;
    if (loop.flag) {
        loop.flag = 0;
        return;
    }
    char label[replace_buffer_limit + 2];
    // The L is put back before the word, so the command "L1" jumps to the label command ":L1".
    std::snprintf(label, sizeof label, "L%s", word);
    goto_label(label, path);
}

// Carries out one command (its text with tokens replaced where they apply).
void run_command(const char* text, int block, loop_state& loop, const char* path) {
    switch (text[0]) {
    case ':': break;
    case 'G': goto_label(text + 1, path); break;
    case 'L': loop_back(text + 1, loop, path); break;
    case 'I': if_file(text, path); break;
    case 'J': if_text(text, path); break;
    case 'P': print_hooks().page_command(text); break;
    case 'O':
    case 'R':
    case 'W': // W and Z may chain out too
    case 'Z':
        // Must be stored before docommand, since the command may leave this run; propak reads the
        // flag, count and repeats back from these fields when it resumes.
        st.loop_flag = loop.flag;
        st.loop_count = loop.count;
        st.reps_left = loop.reps_left;
        st.loop_block = static_cast<int16_t>(block);
        docommand(text);
        break;
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'E':
    case 'K':
    case 'S':
    case 'X':
    case '{': docommand(text); break;
    default: pak_errmsg(2, path);
    }
}

bool takes_replacement(char type) {
    // strchr also finds the terminating zero of its string, so an empty command has to be ruled
    // out separately.
    return std::strchr("BDEIJKORSWZ{", type) != nullptr && type != '\0';
}

// One pass over the commands of the current block from the command after st.cur_com.
// Answers false when the run stops.
bool run_pass(loop_state& loop, int show, int row, int col, const char* path) {
    for (;;) {
        // Stepping first lets one rule serve three cases: a new pass starts from -1, a jump leaves
        // the position on its label, and a resumed run stands on the command already carried out.
        ++st.cur_com;
        if (!valid_block(st.cur_block) || st.cur_com < 0 || st.cur_com >= pak_command_slots)
            return true;
        pak_block& b = pak_table().block[st.cur_block];
        char* stored = b.com[st.cur_com];
        if (stored == nullptr) return true;
        int block = st.cur_block;
        // Asked before each command, even one that its modifiers skip; false makes propak end the
        // whole run, not just this block.
        if (stop_key()) return false;
        if (!modifiers_allow(b.mod1[st.cur_com], b.mod2[st.cur_com])) continue;
        if (st.pak_trace) warning("PAK TRACE %d %d >%s", st.cur_block, st.cur_com, stored);
        const char* text = stored;
        char replaced[replace_buffer_size];
        if (takes_replacement(stored[0]) && replace(stored, replaced, replace_buffer_size)) {
            text = replaced;
            if (st.pak_trace) warning("--REPLACED >%s", replaced);
            // A command line goes to the host's command interpreter: a value from outside the
            // PAK (the report's name, TEMP) must not change what it does.
            if (stored[0] == 'S' && !token_values_plain(stored)) {
                warning("docommand() unsafe token value [%s]", replaced);
                continue;
            }
        }
        // The slot shows the replaced text while the command runs.
        int com = st.cur_com;
        b.com[com] = const_cast<char*>(text);
        run_command(text, block, loop, path);
        // The command may have changed the table. The stored text goes back only if the slot still
        // holds what was put there; otherwise the old pointer could overwrite a newer command.
        if (valid_block(block) && pak_table().block[block].com[com] == text) b.com[com] = stored;
        if (st.cur_block != block) {
            // A block reached by a jump runs once from its label to its end, whatever its own rep
            // says, and propak then goes on with the block after it. A jump within the same block
            // keeps the repeats.
            loop.reps_left = 0;
            if (!valid_block(st.cur_block)) return true;
            config_ok(st.cur_block);
            show_title(st.cur_block, show, row, col);
        }
    }
}

// Saves the report with the queue stateline in its header and runs the queue PAK.
void divert_to_queue(int show, int row, int col) {
    // The stateline is to describe a run from the beginning, so these fields must be set before
    // build_stateline is called.
    st.loop_flag = 0;
    st.loop_count = 0;
    st.reps_left = 1;
    st.loop_block = 0;
    build_stateline('Q');
    char qpath[pak_path_size];
    const char* p = build_location_path(PAKPATH, queue_pak_name);
    std::snprintf(qpath, sizeof qpath, "%s", p ? p : "");
    int16_t printer = 0;
    char* title = read_pak_title(qpath, printer);
    if (title == nullptr) {
        warning("Q PAK not found ......... will continue");
        return;
    }
    heap_release(title);
    // Keeps the nested propak call below from diverting again, which would otherwise recurse
    // without end; it is cleared once the queue PAK has run.
    st.queue_run = 1;
    std::snprintf(report().print_state, sizeof report().print_state, "%.*s", stateline_max,
                  st.stateline);
    const char* name = print_session().report_name;
    char rpath[pak_path_size];
    p = build_location_path(report_location(name), name);
    std::snprintf(rpath, sizeof rpath, "%s", p ? p : "");
    while (save_report(rpath) != 0) {
        char question[pak_path_size + 40];
        std::snprintf(question, sizeof question, "Error writing %s:  A=Abort/R=Retry ", rpath);
        put_text(23, 4, question, colour_message);
        int answer = prompt_key("AR\r", true);
        clear_area(colour_background, 23, 2, 23, 79);
        if (answer == 'A') break;
    }
    // The stateline belongs in the saved file only, so it is taken out of the report in memory
    // again.
    report().print_state[0] = '\0';
    propak(qpath, -1, show, row, col);
    st.queue_run = 0;
}

} // namespace

void pak_errmsg(int number, const char* path) {
    // Entry 0 of the text table is null, so valid fault numbers start at 1 and match their index.
    if (number < 1 || number >= static_cast<int>(std::size(run_fault_text))) error("pak_errmsg()");
    error("%s. {B%d C%d [%s]}", run_fault_text[number], st.cur_block, st.cur_com, path);
}

void goto_label(const char* label, const char* path) {
    for (int b = 0; b < pak_blocks_max; ++b) {
        const pak_block& blk = pak_table().block[b];
        // The scan of a block ends at its first null slot, so an emptied block offers no labels.
        for (int c = 0; c < pak_command_slots && blk.com[c]; ++c) {
            const char* t = blk.com[c];
            if (t[0] == ':' && same_ignoring_case(t + 1, label)) {
                st.cur_block = static_cast<int16_t>(b);
                st.cur_com = static_cast<int16_t>(c);
                return;
            }
        }
    }
    pak_errmsg(3, path);
}

void propak(const char* name, int start, int show, int row, int col) {
    char path[pak_path_size];
    // Copied before loading, because loadpak frees the old table's texts and the name is needed
    // again afterwards.
    std::snprintf(path, sizeof path, "%s", name);
    if (start != -2 && start <= 0) loadpak(path);
    if (start == 0) return;

    if (std::toupper(static_cast<unsigned char>(st.queue_f)) == 'N' && !st.queue_run) {
        divert_to_queue(show, row, col);
        // The queue run may have left its own PAK in the table, so the caller's PAK is loaded
        // again before returning.
        loadpak(path);
        return;
    }

    loop_state loop;
    bool resume_pass = false;
    if (st.resume_f) {
        get_stateline_data();
        // Cleared at once so that a later or nested propak call starts normally.
        st.resume_f = 0;
        loop.flag = st.loop_flag;
        loop.count = st.loop_count;
        loop.reps_left = st.reps_left;
        switch (std::toupper(static_cast<unsigned char>(st.stateline[0]))) {
        case 'C':
        case 'F':
        case 'Q': break;
        // Only J goes on inside a block, with the saved position and loop state; C, F and Q start
        // again as set by `start`.
        case 'J': resume_pass = true; break;
        default:
            warning("Bad function in stateline[0] ascii(%d)",
                    static_cast<unsigned char>(st.stateline[0]));
            return;
        }
    }
    if (!resume_pass) {
        loop.flag = 0;
        loop.count = 0;
        // The loop below steps forward before it runs, so block n - 1 is reached from n - 2: start
        // 3 sets 1 here and runs block 2.
        st.cur_block = static_cast<int16_t>(start == -1 || start == -2 ? -1 : start - 2);
    } else if (!valid_block(st.cur_block)) {
        return;
    }

    for (;;) {
        if (!resume_pass) {
            ++st.cur_block;
            if (!valid_block(st.cur_block)) return;
            loop.reps_left = pak_table().block[st.cur_block].rep;
            config_ok(st.cur_block);
            show_title(st.cur_block, show, row, col);
        }
        // With rep 2 the test sees 2 and then 1, giving two passes, and stops at 0. A resumed pass
        // skips the countdown, because its saved value was already lowered when that pass began.
        while (resume_pass || loop.reps_left-- != 0) {
            if (!resume_pass) st.cur_com = -1;
            resume_pass = false;
            if (!run_pass(loop, show, row, col, path)) return;
            if (loop.reps_left < 0) loop.reps_left = 0;
        }
        if (start != -1 && start != -2) return;
    }
}
