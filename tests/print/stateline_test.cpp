// The stateline: the default statelines, building and reading it back, every check with its
// message, to_hex, and the replay of its menu keys.
#include "pak_fixture.h"

#include "common/keys.h"
#include "platform/shell_host.h"
#include "print/stateline.h"

#include <cstdlib>

namespace {

using Stateline = PakTest;

// Runs ck_stateline on the text and gives back the message it ended the program with, or an empty
// string when the text passed. The check is given no argument and reads what set_stateline stored,
// so the two calls must keep this order.
std::string check(const std::string& text) {
    set_stateline(text.c_str());
    return fatal_text([] { ck_stateline(); });
}

TEST_F(Stateline, TheDefaultsAre73CharactersAndPass) {
    for (const char* s : {default_stateline_a, default_stateline_c}) {
        EXPECT_EQ(73u, std::strlen(s));
        EXPECT_EQ("", check(s));
        set_stateline(s);
        get_stateline_data();
        EXPECT_EQ(1, st.carry_value);
        EXPECT_EQ(1, st.prtline);
        EXPECT_EQ('N', st.order_f);
        EXPECT_EQ('F', st.inf_copies_f);
        EXPECT_EQ('1', st.copies_default);
        EXPECT_EQ('F', st.stage_f);
        EXPECT_EQ(1, st.cur_printer);
        EXPECT_EQ(1, st.align_due);
        EXPECT_EQ('N', st.config_f);
        EXPECT_EQ(255, st.dev_block);
        EXPECT_EQ(48, st.sp_item);
        EXPECT_EQ(1, st.reps_left);
        EXPECT_EQ(1, st.sp_screen);
    }
}

// The text is built and read back with a different value in nearly every field, so two swapped
// fields cannot cancel out. Numbers travel as two hex digits and flags as T or F: 200 is written
// C8, block 104 is 68, command 33 is 21, and loop_flag 1, count 9, 2 repetitions left and loop
// block 104 give T090268.
TEST_F(Stateline, BuildingFromTheStateAndReadingBackAgree) {
    st.menu_letter = 'A';
    st.copies_key = '1';
    st.cur_block = 0;
    st.cur_com = 0;
    st.reps_left = 1;
    st.align_due = 1;
    build_stateline('F');
    EXPECT_STREQ(default_stateline_a, st.stateline) << "the state at start-up";

    st.menu_letter = 'D';
    st.copies_key = '3';
    st.carry_value = 0xAB;
    st.prtline = 200;
    st.order_f = 'i';
    st.inf_copies_f = 'N';
    st.copies_default = '7';
    st.stage_f = 'd';
    st.cur_printer = 2;
    st.align_due = 0;
    st.config_f = 'F';
    st.cur_block = 104;
    st.cur_com = 33;
    st.dev_block = 3;
    st.dev_com = 4;
    st.copy_no = '5';
    st.loop_flag = 1;
    st.loop_count = 9;
    st.reps_left = 2;
    st.loop_block = 104;
    st.diag_keys = 1;
    st.pak_trace = 0;
    st.sp_menu = 1;
    st.sp_screen = 2;
    std::memcpy(st.sp_selection, "ABC@@@@@@@@@@@@@@@@@@@@@@Z", 26);
    build_stateline('J');
    EXPECT_STREQ("J~D3~ABC8iN7d02FF68210304~5~130~T090268~TF~12ABC@@@@@@@@@@@@@@@@@@@@@@Z~4",
                 st.stateline);
    // Copied out first, because the text sits in st, which the next calls change. After the reset,
    // the values checked below can only have come from the text.
    std::string built = st.stateline;
    reset_print_state();
    set_stateline(built.c_str());
    get_stateline_data();
    EXPECT_EQ(0xAB, st.carry_value);
    EXPECT_EQ(200, st.prtline);
    EXPECT_EQ('i', st.order_f);
    EXPECT_EQ('N', st.inf_copies_f);
    EXPECT_EQ('d', st.stage_f);
    EXPECT_EQ(2, st.cur_printer);
    EXPECT_EQ(0, st.align_due);
    EXPECT_EQ('F', st.config_f);
    EXPECT_EQ(104, st.cur_block);
    EXPECT_EQ(33, st.cur_com);
    EXPECT_EQ('5', st.copy_no);
    EXPECT_EQ(1, st.loop_flag);
    EXPECT_EQ(9, st.loop_count);
    EXPECT_EQ(2, st.reps_left);
    EXPECT_EQ(104, st.loop_block);
    EXPECT_EQ(1, st.diag_keys);
    EXPECT_EQ(1, st.sp_menu);
    EXPECT_EQ(2, st.sp_screen);
    EXPECT_STREQ("ABC@@@@@@@@@@@@@@@@@@@@@@Z", st.sp_selection);

    // Menu 2 puts a caret between the letter and the copies key, where the build above wrote D3
    // without one.
    st.menu = 2;
    build_stateline('Q');
    EXPECT_EQ("Q~A^1~", std::string(st.stateline, 6)) << "a single-page run";
    // The build itself set this: copy_no was still 5 after the read above.
    EXPECT_EQ('1', st.copy_no);
    st.menu = 3;
    EXPECT_EQ("ERROR: build_stateline() st.menu bad.", fatal_text([] { build_stateline('J'); }));
    // A valid menu again, so that the build gets as far as the block number. -1 does not fit two
    // hex digits, and to_hex ends the program.
    st.menu = 1;
    st.cur_block = -1;
    EXPECT_EQ("ERROR: to_hex().", fatal_text([] { build_stateline('J'); }));
}

// The cases also fix the order of the checks: length first, then characters, then the number of ~,
// then the version at the end. 200 letters F are reported as oversized although they hold no ~ at
// all, and a space is reported although ~ are missing too.
TEST_F(Stateline, ChecksEndTheProgramWithTheirMessage) {
    // The first case swaps the leading F~A1 for F~A^1, which makes 74 characters and still passes.
    // Two characters added to the 73 make 75, which is oversized.
    std::string good = default_stateline_a;
    // A K stateline carries only the menu keys, so neither the count of ~ nor the version is asked
    // of it; a small k counts as well.
    std::string k_only = "K~A1~";
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"F~A^1" + good.substr(4), ""},
        {good + "xy", "ERROR: ck_stateline() oversized."},
        {std::string(200, 'F'), "ERROR: ck_stateline() oversized."},
        {"F~A1 ~x", "ERROR: ck_stateline() bad char/s < ~x>."},
        {"F~A1\x7F~x", "ERROR: ck_stateline() bad char/s <\x7F~x>."},
        {"F~A1\xC1~x", "ERROR: ck_stateline() bad char/s <\xC1~x>."},
        {"F~A1~2~3~4~5~6~7", "ERROR: ck_stateline # of ~ <F~A1~2~3~4~5~6~7>."},
        {"", "ERROR: ck_stateline # of ~ <>."},
        {"F~A1~2~3~4~5~6~7~5", "ERROR: ck_stateline() bad ver <F~A1~2~3~4~5~6~7~5>."},
        {"F~A1~2~3~4~5~6~7~4~", "ERROR: ck_stateline() bad ver <F~A1~2~3~4~5~6~7~4~>."},
        {k_only, ""},
        {"k~", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.message, check(c.text)) << c.text;

    // With the trace on, a good stateline still passes, but its whole text is shown in a box
    // first.
    st.pak_trace = 1;
    EXPECT_EQ("", check(good));
    EXPECT_EQ((std::vector<std::string>{"WARNING: --SL " + good + "."}), keys.boxes);
}

// The message quotes the stateline from the fault onwards. Hex numbers are taken in pairs: in
// 0000FFF~ the last pair would be F~, so the quote begins at that F and not at the ~ after it.
TEST_F(Stateline, ReadingFaultsNameThePlaceOfTheFault) {
    struct Case {
        std::string text;
        std::string at;
    } cases[] = {
        {"F~A1~0101NF1F01TN0000FFFF!~1~130~F000100~FF~01@@@@@@@@@@@@@@@@@@@@@@@@@@~4", "!~1~"},
        {"F~A1~0101NF1F01TN0000FFF~1~130~F000100~FF~01@@@@@@@@@@@@@@@@@@@@@@@@@@~4", "F~1~1"},
        {"F~A1~0101NF1F01TN00Z0FFFF~1~130~F000100~FF~01@@@@@@@@@@@@@@@@@@@@@@@@@@~4", "Z0FF"},
        {"F~A1~0101NF1F01TN0000FFFF~1~130~F000100~FF~0@@@@~4", "@@@@~4"},
        {"F~A1~x~x~x~x~x~x~4", "x~x~x"},
        {"F~~~~~~~~4", "~~~~~~4"},
        {"F~A1~0101NF1F01TN0000FFFF~1~130~F000100~FF~x1@@@@@@@@@@@@@@@@@@@@@@@@@@~4", "x1@@"},
    };
    for (const auto& c : cases) {
        set_stateline(c.text.c_str());
        std::string got = fatal_text([] { get_stateline_data(); });
        // The fixed lead of the message is 33 characters long; the quoted rest starts at index 33
        // and is compared only as far as the case spells it out.
        EXPECT_EQ("ERROR: get_stateline_data() bad <", got.substr(0, 33)) << c.text;
        EXPECT_EQ(c.at, got.substr(33, c.at.size())) << c.text;
    }
}

// Small letters and the L stand for locked settings here. The order and stage arrive locked in the
// text, while the copies and queue flags are set only in st, so the unlocking has to cover both
// and come after the text is read.
TEST_F(Stateline, PrintKrbTurnsOnTheTraceAndUnlocks) {
    st.stage_f = 'd';
    st.copies_f = 'L';
    st.queue_f = 'n';
    std::string text = default_stateline_a;
    text[12] = 'd'; // the stage
    text[9] = 'i';  // the order
    set_stateline(text.c_str());
    plat::set_env("PRINT_KRB", "1");
    get_stateline_data();
    // The environment belongs to the whole process, so the variable is removed before later tests
    // read a stateline.
    plat::unset_env("PRINT_KRB");
    EXPECT_EQ(1, st.pak_trace);
    EXPECT_EQ(1, st.diag_keys);
    EXPECT_EQ('D', st.stage_f);
    EXPECT_EQ('I', st.order_f);
    EXPECT_EQ('N', st.queue_f);
    EXPECT_EQ('N', st.copies_f);
}

// One byte gives two capital hex digits with a leading zero; 0 and 255 are the ends of the range,
// and a value outside it ends the program.
TEST_F(Stateline, ToHex) {
    EXPECT_STREQ("00", to_hex(0));
    EXPECT_STREQ("0A", to_hex(10));
    EXPECT_STREQ("FF", to_hex(255));
    EXPECT_EQ("ERROR: to_hex().", fatal_text([] { to_hex(256); }));
    EXPECT_EQ("ERROR: to_hex().", fatal_text([] { to_hex(-1); }));
}

// Only the second field becomes keys. After B, ^ and 7 the next key is already the F3 pushed
// beforehand, so the other fields add nothing.
TEST_F(Stateline, ReplayPushesTheMenuKeysToBeReadInOrder) {
    push_key(key_f3);
    set_stateline("C~B^7~0101NF1F01TN0000FFFF~1~130~F000100~FF~01@@@@@@@@@@@@@@@@@@@@@@@@@@~4");
    replay_keys();
    EXPECT_EQ('B', get_key());
    EXPECT_EQ('^', get_key());
    EXPECT_EQ('7', get_key());
    EXPECT_EQ(key_f3, get_key()) << "keys pushed before come after";

    set_stateline("K~A2~");
    replay_keys();
    EXPECT_EQ('A', get_key());
    EXPECT_EQ('2', get_key());
    // One ~ is too few here, although k~ gets through ck_stateline in the cases above.
    set_stateline("K~A2");
    EXPECT_EQ("ERROR: ck_stateline # of ~ <K~A2>.", fatal_text([] { replay_keys(); }))
        << "a K stateline still needs its second ~";
}

} // namespace
