// The print data file read back line by line from the file it was written to, and the list
// cleaning of the data files.
#include "print/print_data.h"

#include "form/report_fixture.h"
#include "platform/devices.h"
#include "print/list_clean.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(ListClean, TrimAndClean) {
    // Blanks, tabs and line feeds go from both ends, a carriage return only from the right one.
    EXPECT_EQ("a b", trim_value(" \t\na b \t\r\n"));
    EXPECT_EQ("", trim_value(" \r\n"));
    EXPECT_EQ("", trim_value(nullptr));
    EXPECT_EQ("\ra", trim_value("\ra")) << "a leading carriage return is not a blank";

    // An item is empty when nothing but blanks stands between its commas. The spacing after the
    // last comma of a run is what remains: "a, , b" gives "a, b", but "a, ,, ,b" gives "a,b".
    // Blanks inside an item are left alone.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a, , b", "a, b"},
        {"a,,b", "a,b"},
        {", ,a, b, ,", "a, b"},
        {"  ,  ", ""},
        {"a , b", "a , b"}, // a blank before a comma is no empty item
        {"a, ,, ,b", "a,b"},
        {"Main St, , , Springfield   12345", "Main St, Springfield   12345"},
        {"a", "a"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.out, clean_list(c.in)) << '"' << c.in << '"';
}

// The two constants name the same file, first as the DOS path the program opens and then as the
// path below the test's root directory.
struct PrintData : report_tree {
    const std::string data_path = "C:\\DATA\\R.KVS";
    const std::string data_host = "c/DATA/R.KVS";

    // Writes the file and answers its lines without their line ends (CR LF in text mode).
    std::vector<std::string> write_and_read() {
        plat::dos_stream* out = plat::dos_fopen(data_path.c_str(), "w");
        EXPECT_NE(nullptr, out);
        if (!out) return {};
        // After a successful write the stream is still open and the caller closes it. After a
        // failed one write_print_data() has closed it already, so the caller must not.
        EXPECT_TRUE(write_print_data(out));
        EXPECT_EQ(0, plat::dos_fclose(out));
        std::string text = get(data_host);
        std::vector<std::string> lines;
        size_t at = 0;
        // Splits strictly at CR LF and keeps empty lines, because a value is found by its line
        // number alone. Text after the last line end is a failure.
        while (at < text.size()) {
            size_t end = text.find("\r\n", at);
            if (end == std::string::npos) {
                ADD_FAILURE() << "last line without its line end";
                break;
            }
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
    // Every field gets a value of its own: its id, cut to the field's width.
    static void every_value_its_id() {
        for (int i = 0; i < value_count; ++i) {
            field_def* f = value_field(i);
            int screen = 0, number = 0;
            // The value index runs on through all screens, so the screen is the one whose range of
            // first_value() and field_count() holds i. The field number within it counts from 1.
            for (int s = 0; s < screen_count; ++s)
                if (i >= first_value(s) && i < first_value(s) + field_count(s)) screen = s;
            number = i - first_value(screen) + 1;
            char id[field_id_size];
            field_id(screen, number, id, sizeof id);
            std::string v = std::string(id).substr(0, static_cast<size_t>(f->width));
            // Copies the ending zero as well, so a field needs room for its width plus one byte.
            std::memcpy(f->value, v.c_str(), v.size() + 1);
        }
    }
};

TEST_F(PrintData, EveryLineInItsPlace) {
    every_value_its_id();
    // The invoice amounts get numbers: two of the five are filled.
    for (const char* id : {"E-1-12", "E-1-14", "E-1-16"}) set_value(id, "");
    set_value("E-1-8", "     60.00");
    set_value("E-1-10", "     40.00");
    set_value("E-1-17", "    100.00");
    set_value("E-1-19", "      7.00");
    report().client_doc = 12;
    report().appr_doc = 7;
    report().rappr_doc = 0;
    // Maps line numbers, counted from 1, to their text. A line that is not listed here must be
    // present in the file and empty.
    std::map<int, std::string> expected = {
        {1, "F-1-12"},
        {2, "F-1-13"},
        {3, "E-1-22"},
        {4, "F-1-14"},
        {5, "A-1-1"},
        {6, "A-1-4"},
        {7, "A-1-5"},
        {8, "A-1-6"},
        {15, "12"},
        {16, "A-1-3"},
        {18, "E-1-4"},
        {19, "E-1-5"},
        {20, "E-1-6"},
        {45, "7"},
        {46, "0"},
        {47, "D-1-4"},
        {48, "D-1-6"},
        {51, "E-1-1"},
        {67, "E-1-23"},
        {68, "E-1-24"},
        {69, "E-1-25"},
        {70, "A-1-2"},
        {91, "F-1-15"},
        {92, "F-1-16"},
        {93, "F-1-17"},
        {124, "E-1-2"},
        {125, "E-1-3"},
        {131, "F-1-3"},
        {133, "F-1-6"},
        {148, "D-1-5"},
        {127, "A-1-5, A-1-6"},
        {128, "A-1-5, A-1-6"},
        {129, "F-1-14, F-1-15, F-1-16"},
        {130, "F-1-14, F-1-15, F-1-16   F-1-17"},
        {132, "F-1-4, F-1-5"},
    };
    for (int n = 7; n <= 21; ++n) expected[52 + n - 7] = "E-1-" + std::to_string(n);
    expected[53] = "     60.00";
    expected[55] = "     40.00";
    expected[57] = expected[59] = expected[61] = "";
    expected[62] = "    100.00";
    expected[63] = "E-1-1"; // E-1-18, the tax rate, is 5 wide
    expected[64] = "      7.00";
    expected[134] = "    100.00";
    expected[135] = "     93.00";
    for (int n = 1; n <= 11; ++n) expected[79 + n] = "F-1-" + std::to_string(n);
    for (int n = 1; n <= 20; ++n) expected[175 + n] = "H-1-" + std::to_string(n);
    std::vector<std::string> lines = write_and_read();
    // Has to stop the test on a wrong count, since the loop below reads up to lines[194] without a
    // check of its own.
    ASSERT_EQ(195u, lines.size());
    for (int n = 1; n <= 195; ++n) {
        auto it = expected.find(n);
        EXPECT_EQ(it == expected.end() ? "" : it->second, lines[n - 1]) << "line " << n;
    }
}

TEST_F(PrintData, TotalLinesGoByTheAmounts) {
    empty_all_values();
    struct Case {
        std::vector<std::pair<const char*, const char*>> values;
        const char* line134;
        const char* line135;
    } cases[] = {
        {{{"E-1-8", "    250.00"}, {"E-1-17", "    250.00"}}, "", "    250.00"},
        {{{"E-1-8", "    250.00"}, {"E-1-12", "      0.00"}, {"E-1-17", "    250.00"}},
         "",
         "    250.00"},
        {{{"E-1-8", "    250.00"},
          {"E-1-16", "     50.50"},
          {"E-1-17", "    300.50"},
          {"E-1-19", "     21.04"}},
         "    300.50",
         "    279.46"},
        {{{"E-1-10", "1K"}, {"E-1-14", "2"}, {"E-1-17", "1002"}, {"E-1-19", "2K"}},
         "1002",
         "       -1K"}, // the tax was written with K: so is the difference
    };
    for (const auto& c : cases) {
        empty_all_values();
        for (const auto& [id, v] : c.values) set_value(id, v);
        std::vector<std::string> lines = write_and_read();
        ASSERT_EQ(195u, lines.size());
        EXPECT_EQ(c.line134, lines[133]) << c.values.size();
        EXPECT_EQ(c.line135, lines[134]) << c.values.size();
    }
}

TEST_F(PrintData, JoinedLinesAreTrimmedAndCleaned) {
    empty_all_values();
    // F-1-15 stays empty between these two, so the joined line must lose an item. The values must
    // also be trimmed one by one before they are joined, because cleaning the list keeps blanks
    // that stand before a comma.
    set_value("F-1-14", "  Main Street  ");
    set_value("F-1-16", "\tSpringfield");
    set_value("F-1-4", " , Acme,");
    set_value("F-1-6", ", Suite 4 ,");
    set_value("A-1-5", "Dayton");
    std::vector<std::string> lines = write_and_read();
    ASSERT_EQ(195u, lines.size());
    // A-1-6 is empty, yet its separator remains: this line is neither trimmed nor cleaned, unlike
    // the joined address lines below.
    EXPECT_EQ("Dayton, ", lines[126]) << "joined as stored";
    EXPECT_EQ("Main Street, Springfield", lines[128]);
    EXPECT_EQ("Main Street, Springfield", lines[129]) << "no trailing blanks without F-1-17";
    EXPECT_EQ("Acme", lines[131]);
    EXPECT_EQ("Suite 4", lines[132]);
    EXPECT_EQ("  Main Street  ", lines[3]) << "single values are written as stored";

    // A line end inside a value does not move the later lines.
    set_value("A-1-1", "ab\ncd");
    lines = write_and_read();
    ASSERT_EQ(195u, lines.size());
    // The line feed was replaced by a blank, so the value still takes one line and the count stays
    // at 195.
    EXPECT_EQ("ab cd", lines[4]);
}

TEST_F(PrintData, FailedWriteIsReportedAndClosesTheStream) {
    // On Linux /dev/full can be opened like any file but refuses written data for lack of space,
    // so the open succeeds and the failure comes from the writing. With so little text it may show
    // only when the buffer is flushed, and the answer must still be false.
    plat::map_device("PRN", plat::device_kind::file, "/dev/full");
    empty_all_values();
    set_value("A-1-1", "x");
    plat::dos_stream* out = plat::dos_fopen("PRN", "w");
    ASSERT_NE(nullptr, out);
    EXPECT_FALSE(write_print_data(out));
    // The stream was closed: a new one opens in its place without exhausting the handles.
    for (int i = 0; i < 30; ++i) {
        plat::dos_stream* s = plat::dos_fopen(data_path.c_str(), "w");
        ASSERT_NE(nullptr, s) << i;
        ASSERT_EQ(0, plat::dos_fclose(s));
    }
}

} // namespace
