// Token replacement: the ordinary tokens and their exceptions for the DEFAULTS report, the
// two passes over "&&", the warnings for broken tokens, the limits of the 127-byte buffer,
// the photo tokens and the photo data file line by line.
#include "pak_fixture.h"

#include "print/list_clean.h"
#include "print/photo_data.h"
#include "print/printer_output.h"
#include "print/token_replace.h"

namespace {

using Replace = PakTest;

// The replaced text, or "<none>" when replace answered nothing.
std::string replaced(const std::string& src) {
    // The buffer must have this full size: replace ends the program when told 128, as a test below
    // shows.
    char out[replace_buffer_size];
    const char* r = replace(src.c_str(), out, replace_buffer_size);
    return r ? std::string(r) : std::string("<none>");
}

// Null means there was nothing to replace, while an empty string is a real result, as for &TEMP&.
// The two passes show in "&&&&": the first leaves "&&", the second "&". Between two tokens, as in
// &DATPATH&&FILE&, the same pair just closes one and opens the next.
TEST_F(Replace, OrdinaryTokens) {
    print_session().client = 12;
    // Zero means no number: &APPR& gives nothing between its brackets, where 7 is written out. The
    // client number behaves the same way further down.
    print_session().appraiser = 0;
    print_session().second_appraiser = 7;
    st.order_f = 'a';
    st.prtline = 0;
    struct Case {
        const char* src;
        const char* out;
    } cases[] = {
        {"", "<none>"},
        {"no tokens here", "<none>"},
        {"&DATPATH&&FILE&.DAT", "C:\\DATA\\SMITH.DAT"},
        {"&DEFPATH&x", "C:\\DEF\\x"},
        {"&MASPATH&&PAKPATH&", "C:\\C:\\PAK\\"},
        {"KVT&CLIENT&.PAK", "KVT12.PAK"},
        {"[&APPR&][&RAPPR&]", "[][7]"},
        {"&ORDER& &PRTLINE& &PIC&&APIC& &PP3&", "A 0 NN FALSE"},
        {"&LTYPE&/&INA&/&OUTDEV&", "Wide/A/PRN"},
        {"&&&&", "&"},
        {"a&&&&b", "a&b"},
        {"&TEMP&", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.out, replaced(c.src)) << c.src;
    EXPECT_TRUE(keys.boxes.empty());

    set_outdev_name("C:\\OUT.TXT");
    EXPECT_EQ("C:\\OUT.TXT", replaced("&OUTDEV&")) << "the D command's file comes first";
    print_session().client = 0;
    EXPECT_EQ("KVT.PAK", replaced("KVT&CLIENT&.PAK"));
    // Both passes turn "&&" into "&": the second then meets an unclosed token.
    EXPECT_EQ("", replaced("a&&b"));
    EXPECT_EQ(1u, keys.boxes.size());
}

// The report counts as DEFAULTS whatever the case of its name: it is spelled in small letters
// here, and that spelling is kept in the result.
TEST_F(Replace, TheDefaultsReportTakesItsOwnDirectories) {
    std::snprintf(print_session().report_name, session_name_size, "defaults.KVT");
    EXPECT_EQ("C:\\DEF\\defaults.DAT", replaced("&DATPATH&&FILE&.DAT"));
    EXPECT_EQ("C:\\DATA\\x", replaced("&DATPATH&x")) << "only directly before &FILE&";
    EXPECT_EQ("C:\\PIM\\defaults", replaced("&PIMPATH&&FILE&")) << "no DEFAULTS.KVP yet";
    // Empty files are enough, since only their presence matters.
    write("DEF/DEFAULTS.KVP", "");
    write("DEF/DEFAULTS.KVA", "");
    EXPECT_EQ("C:\\DEF\\defaults", replaced("&PIMPATH&&FILE&"));
    EXPECT_EQ("C:\\DEF\\defaults", replaced("&ADDPATH&&FILE&"));
    // Both files are still there, so it is the report name alone that brings the ordinary
    // directory back.
    std::snprintf(print_session().report_name, session_name_size, "SMITH.KVT");
    EXPECT_EQ("C:\\PIM\\SMITH", replaced("&PIMPATH&&FILE&"));
}

TEST_F(Replace, BrokenTokensWarnAndLeaveTheCommandAsItIs) {
    // These two numbers only show up in the warnings, to tell which command is broken.
    st.cur_block = 3;
    st.cur_com = 4;
    // A fault in the first pass gives null, so the command keeps its text. A fault in the second
    // pass, further down, gives an empty string instead.
    EXPECT_EQ("<none>", replaced("copy A & B"));
    EXPECT_EQ("<none>", replaced("&FILE"));
    EXPECT_EQ((std::vector<std::string>{"WARNING: replace() block 3, com 4 <copy A & B>.",
                                        "WARNING: replace() block 3, com 4 <&FILE>."}),
              keys.boxes);
    keys.boxes.clear();
    // An unknown token passes the first pass and fails the second: an empty command.
    EXPECT_EQ("", replaced("x &NOSUCH& y"));
    EXPECT_EQ((std::vector<std::string>{"WARNING: hard_replace() block 3, com 4 <x &NOSUCH& y>."}),
              keys.boxes);
    // The size is checked before the text is looked at: "x" holds no token and would fit easily.
    EXPECT_EQ("ERROR: replace() hstr[] to small.", fatal_text([] {
                  char out[128];
                  replace("x", out, 128);
              }));
}

TEST_F(Replace, TheBufferTakesCopiedTextTo124AndValuesTo126) {
    const std::string first = "WARNING: replace() block 0, com 0";
    const std::string second = "WARNING: hard_replace() block 0, com 0";
    // True when exactly one box was shown and it begins with the given lead, which tells the two
    // passes apart. It also empties the boxes, so each case must call it before the next one
    // starts.
    auto warned = [&](const std::string& lead) {
        bool w = keys.boxes.size() == 1 && keys.boxes[0].compare(0, lead.size(), lead) == 0;
        keys.boxes.clear();
        return w;
    };
    // SMITH is 5 characters: with 119 copied the text is 124 long.
    EXPECT_EQ("SMITH" + std::string(119, 'p'), replaced("&FILE&" + std::string(119, 'p')));
    EXPECT_TRUE(keys.boxes.empty());
    EXPECT_EQ("<none>", replaced("&FILE&" + std::string(120, 'p')));
    EXPECT_TRUE(warned(first)) << "the 125th copied character overflows";
    // An appended value may bring the first pass to 126 characters; the second pass copies
    // them and overflows at the 125th, which leaves an empty command.
    EXPECT_EQ("", replaced(std::string(121, 'p') + "&FILE&"));
    EXPECT_TRUE(warned(second));
    EXPECT_EQ("<none>", replaced(std::string(122, 'p') + "&FILE&"));
    EXPECT_TRUE(warned(first)) << "a value may not make it 127";
}

// Fields 5, 6 and 7 choose the background 100, 101 or 102; the lowest marked one wins, and 102 is
// taken when none is marked. Fields 2, 3 and 4 then choose the foreground within it: 101 to 103 on
// background 101, 104 to 106 on 102. Thus "37" gives 102 and 105. Background 100 has foreground
// 100 with or without such a mark; the others have none until one is set.
TEST_F(Replace, PhotoMarksGiveBackgroundAndForeground) {
    struct Case {
        const char* marks; // fields 2-7 of G-1 that hold an "X"
        const char* bg;
        const char* fg;
    } cases[] = {
        {"", "102", ""},      {"5", "100", "100"},      {"6", "101", ""},     {"26", "101", "101"},
        {"36", "101", "102"}, {"46", "101", "103"},     {"27", "102", "104"}, {"37", "102", "105"},
        {"47", "102", "106"}, {"234567", "100", "100"}, {"67", "101", ""},
    };
    for (const auto& c : cases) {
        // All six fields are written for every case, which clears the marks left by the one
        // before.
        for (int k = 2; k <= 7; ++k) {
            char id[8];
            std::snprintf(id, sizeof id, "G-1-%d", k);
            set_value(id, std::strchr(c.marks, '0' + k) ? "X" : "");
        }
        EXPECT_EQ(c.bg, replaced("&PHOTOBG1&")) << c.marks;
        EXPECT_EQ(c.fg, replaced("&PHOTOFG1&")) << c.marks;
    }
}

TEST_F(Replace, APhotoPageWithDataWritesThePhotoDataFile) {
    // Captions only and no foreground mark: FALSE and no file.
    set_value("G-2-8", "Front view");
    EXPECT_EQ("FALSE", replaced("&PHOTO2&"));
    EXPECT_FALSE(exists("DATA/SMITH.KV!"));
    EXPECT_EQ("FALSE", replaced("&PHOTO3&")) << "no data at all";

    // Marks 7 and 3 together mean foreground 105, and with a foreground chosen the page now counts
    // as a photo page.
    set_value("G-2-7", "X");
    set_value("G-2-3", "X");
    set_value("G-2-1", "Photo page two");
    set_value("G-2-43", "Last caption");
    set_value("A-1-1", "Subject");
    set_value("A-1-2", "12 Main St");
    set_value("A-1-5", "Springfield");
    set_value("A-1-6", "IL");
    set_value("F-1-3", "Lender");
    set_value("F-1-4", " , First, ");
    set_value("F-1-5", "");
    set_value("F-1-6", "a, , b,,c ,");
    set_value("F-1-12", "line one");
    set_value("F-1-14", "  Jane Roe\t");
    set_value("F-1-15", "");
    set_value("F-1-16", "Suite 5");
    set_value("F-1-17", "60601");
    // Replacing &PHOTO2& is what writes the file, so this must come before the read.
    EXPECT_EQ("TRUE/105", replaced("&PHOTO2&/&PHOTOFG2&"));
    std::string file = read("DATA/SMITH.KV!");
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t nl; (nl = file.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(file.substr(at, nl - at));
    // This has to stop the test on failure, because the loop at the end indexes 135 lines.
    ASSERT_EQ(135u, lines.size());
    EXPECT_EQ(file.size(), at) << "every line ends with a line feed, nothing after";
    // Keyed by line number counted from 1. A line not named here must be present and empty, so a
    // value that slips by one line fails twice.
    std::map<int, std::string> expected = {
        {1, "line one"},
        {3, "Subject"},
        {4, "  Jane Roe\t"},
        {5, "Photo page two"},
        {6, "Front view"},
        {41, "Last caption"},
        {42, "12 Main St"},
        {44, "Springfield"},
        {46, "IL"},
        {48, "Springfield, IL"},
        {49, "Springfield, IL"},
        {50, "Lender"},
        {51, "First"},
        {52, "a, b,c"},
        {92, "Suite 5"},
        {93, "60601"},
        {129, "Jane Roe, Suite 5"},
        {130, "Jane Roe, Suite 5     60601"},
    };
    for (int i = 1; i <= 135; ++i) {
        auto it = expected.find(i);
        EXPECT_EQ(it == expected.end() ? "" : it->second, lines[i - 1]) << "line " << i;
    }
}

// Items made of nothing but spaces are dropped with one comma, the rest keep their own spaces, and
// the ends of the whole are trimmed. "a , ,  b" splits into "a ", " " and "  b"; without the
// middle one it is "a ,  b".
TEST(CleanList, EmptyItemsAndEdgesDisappear) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},        {" , ,", ""},           {", a, b ,", "a, b"}, {"a, , b", "a, b"},
        {"a,,b", "a,b"}, {"a , ,  b", "a ,  b"}, {"a,b", "a,b"},       {"a, ,, , b", "a, b"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.out, clean_list(c.in)) << c.in;
}

} // namespace
