// The custom page's definition: one table of definition lines and the fields they give,
// and whole definition files read from a drive mapped onto a temporary folder.
#include "common/numbers.h"
#include "common/temp_folder.h"
#include "form/custom_form.h"
#include "form/form_tables.h"
#include "form/lookups.h"
#include "form/values.h"
#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int custom = screen_count - 1;

field_def& h1(int n) {
    return screen_table()[custom].fields[n - 1];
}

// The built-in state of a custom field: hidden, no label, width 50, colour 6.
void expect_untouched(int n) {
    SCOPED_TRACE("H-1-" + std::to_string(n));
    EXPECT_EQ(HIDDEN, h1(n).ftype);
    EXPECT_STREQ("", h1(n).label);
    EXPECT_EQ(50, h1(n).width);
    EXPECT_EQ(0x06, h1(n).attr);
}

struct line_case {
    const char* line;
    bool defines; // false: the field keeps its built-in state
    const char* label;
    int width;
    uint8_t ftype;
    int decimals;
};

const line_case line_cases[] = {
    // label alone, and the label's own limits
    {"\"Lot size\"", true, "Lot size", 50, TEXT, 0},
    {"\"\"", true, "", 50, TEXT, 0},
    {"\"A label longer than twenty-five characters\"", true, "A label longer than twent", 50, TEXT,
     0},
    {"\"Unclosed label", true, "Unclosed label", 50, TEXT, 0},
    {"\"Name\" ,20", true, "Name", 50, TEXT, 0}, // no comma right after the quote
    // width: only ever narrowed, fraction dropped, never below zero
    {"\"Name\",", true, "Name", 0, TEXT, 0},
    {"\"Name\",60", true, "Name", 50, TEXT, 0},
    {"\"Name\",50", true, "Name", 50, TEXT, 0},
    {"\"Name\",10", true, "Name", 10, TEXT, 0},
    {"\"Name\",10.9", true, "Name", 10, TEXT, 0},
    {"\"Name\", 12", true, "Name", 12, TEXT, 0},
    {"\"Name\",-5", true, "Name", 0, TEXT, 0},
    {"\"Name\",-70000.5", true, "Name", 0, TEXT, 0},
    {"\"Name\",abc", true, "Name", 0, TEXT, 0},
    // kind word, compared without regard to case
    {"\"Total\",20,NUMBER,2", true, "Total", 20, NUMBER, 2},
    {"\"Box\",1,hot_box", true, "Box", 1, HOT_BOX, 0},
    {"\"Right\",30,RightText", true, "Right", 30, RTEXT, 0},
    {"\"Date\",10,DATE", true, "Date", 10, TEXT, 0},
    {"\"Spaced\",20, NUMBER", true, "Spaced", 20, TEXT, 0},
    {"\"Empty kind\",20,,2", true, "Empty kind", 20, TEXT, 2},
    {"\"No width\",,NUMBER,1", true, "No width", 0, NUMBER, 1},
    // decimals: 1, 2 or 3, anything else changes nothing
    {"\"D1\",20,NUMBER,1", true, "D1", 20, NUMBER, 1},
    {"\"D3\",20,NUMBER,3", true, "D3", 20, NUMBER, 3},
    {"\"D4\",20,NUMBER,4", true, "D4", 20, NUMBER, 0},
    {"\"D0\",20,NUMBER,0", true, "D0", 20, NUMBER, 0},
    {"\"Dneg\",20,NUMBER,-2", true, "Dneg", 20, NUMBER, 0},
    {"\"Dfrac\",20,NUMBER,2.5", true, "Dfrac", 20, NUMBER, 0},
    {"\"Dnone\",20,NUMBER,", true, "Dnone", 20, NUMBER, 0},
    {"\"More\",20,NUMBER,2,9", true, "More", 20, NUMBER, 2},
    // line ends and trailing blanks are not part of the last item
    {"\"Price\",12,NUMBER,2\r\n", true, "Price", 12, NUMBER, 2},
    {"\"Price\",12 \t \r\n", true, "Price", 12, TEXT, 0},
    // lines that do not begin with a double quote
    {" \"Name\",10", false, "", 50, HIDDEN, 0},
    {"Name,10", false, "", 50, HIDDEN, 0},
    {"", false, "", 50, HIDDEN, 0},
    {"\r\n", false, "", 50, HIDDEN, 0},
};

struct CustomForm : ::testing::Test {};

TEST_F(CustomForm, DefinitionLines) {
    for (const line_case& c : line_cases) {
        SCOPED_TRACE(c.line);
        reset_form();
        apply_custom_line(1, c.line);
        if (!c.defines) {
            expect_untouched(1);
            continue;
        }
        EXPECT_STREQ(c.label, h1(1).label);
        EXPECT_EQ(c.width, h1(1).width);
        EXPECT_EQ(c.ftype, h1(1).ftype);
        EXPECT_EQ(c.decimals << 4 | 6, h1(1).attr);
        for (int n = 2; n <= custom_field_count; ++n) expect_untouched(n);
    }
}

TEST_F(CustomForm, EachFieldKeepsItsOwnLabel) {
    apply_custom_line(1, "\"First\"");
    apply_custom_line(20, "\"Last\",5");
    apply_custom_line(0, "\"None\"");  // no field 0
    apply_custom_line(21, "\"None\""); // nor 21
    EXPECT_STREQ("First", h1(1).label);
    EXPECT_STREQ("Last", h1(20).label);
    EXPECT_EQ(5, h1(20).width);
    for (int n = 2; n < 20; ++n) expect_untouched(n);
    // The other screens are untouched too.
    EXPECT_EQ(value_count, first_value(custom) + field_count(custom));
    EXPECT_EQ(80, find_field("E-1-35")->width);
}

TEST_F(CustomForm, NarrowingCutsAValueAlreadyHeld) {
    alloc_values();
    std::memset(h1(3).value, 'v', 50);
    h1(3).value[50] = 0;
    apply_custom_line(3, "\"Short\",8");
    EXPECT_STREQ("vvvvvvvv", h1(3).value);
    apply_custom_line(4, "\"Nothing\",-3");
    EXPECT_STREQ("", h1(4).value);
}

// Whole files, read through the DOS streams from the current directory of drive C.
struct CustomFormFile : CustomForm {
    temp_folder folder{"form_custom_"};
    std::filesystem::path dir = folder.path;
    void SetUp() override {
        plat::map_drive('C', dir.string(), false);
        plat::dos_set_drive(2);
        plat::dos_chdir("C:\\");
        write("PROBE", "x");
        plat::dos_stream* probe = plat::dos_fopen("PROBE", "rb");
        if (!probe && plat::errno_value() == 1) GTEST_SKIP() << "DOS file services not built";
        ASSERT_NE(nullptr, probe);
        plat::dos_fclose(probe);
        std::filesystem::remove(dir / "PROBE");
    }
    void write(const char* name, const std::string& text) {
        FILE* f = std::fopen((dir / name).string().c_str(), "wb");
        ASSERT_NE(nullptr, f);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
};

TEST_F(CustomFormFile, NoDefinitionFileLeavesThePageHidden) {
    load_custom_form();
    for (int n = 1; n <= custom_field_count; ++n) expect_untouched(n);
}

TEST_F(CustomFormFile, ALineThatStartsWithABlankDefinesNothing) {
    write("CUSTOM.FRM", "\"Pool\",3,hot_box\r\n \"Spa\",3\r\n\"Acres\",8,NUMBER,2\r\n");
    load_custom_form();
    EXPECT_STREQ("Pool", h1(1).label);
    EXPECT_EQ(HOT_BOX, h1(1).ftype);
    EXPECT_EQ(3, h1(1).width);
    expect_untouched(2);
    EXPECT_STREQ("Acres", h1(3).label);
    EXPECT_EQ(NUMBER, h1(3).ftype);
    EXPECT_EQ(8, h1(3).width);
    EXPECT_EQ(0x26, h1(3).attr);
    for (int n = 4; n <= custom_field_count; ++n) expect_untouched(n);
}

TEST_F(CustomFormFile, KvtFrmIsPreferredToCustomFrm) {
    write("KVT.FRM", "\"From KVT\"\n");
    write("CUSTOM.FRM", "\"From CUSTOM\"\n\"Second\"\n");
    load_custom_form();
    EXPECT_STREQ("From KVT", h1(1).label);
    expect_untouched(2);
}

TEST_F(CustomFormFile, TwentyLinesAtMostEachOfAtMost78Characters) {
    std::string text;
    for (int n = 1; n <= 25; ++n)
        text += "\"F" + std::to_string(n) + "\"," + std::to_string(n) + "\n";
    write("KVT.FRM", text);
    load_custom_form();
    for (int n = 1; n <= custom_field_count; ++n) {
        EXPECT_EQ("F" + std::to_string(n), h1(n).label);
        EXPECT_EQ(n, h1(n).width);
    }

    // A longer line is read in pieces of 78 characters, and its rest counts as a line of
    // its own.
    reset_form();
    write("KVT.FRM", "\"Long\",10" + std::string(69, ' ') + "\"Rest\"\n\"Next\"\n");
    load_custom_form();
    EXPECT_STREQ("Long", h1(1).label);
    EXPECT_EQ(10, h1(1).width);
    EXPECT_STREQ("Rest", h1(2).label);
    EXPECT_STREQ("Next", h1(3).label);
}

} // namespace
