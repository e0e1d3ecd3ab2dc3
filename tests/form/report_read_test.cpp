// Reading and opening report files: the insertion list of older versions, a version-4 file
// read and written back as version 5, values cut to their width, the checksum's say over
// document numbers and the saved position, new reports, and the two ends of the program
// (old format, unusable file) that leave the file as it is.
#include "form/report_fixture.h"
#include "form/version_conversion.h"
#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using nodes = std::vector<std::pair<int, int>>;

nodes list_of(int old_version, int new_version, const conversion_row* table) {
    insert_node* list = build_insert_list(old_version, new_version, table);
    nodes out;
    for (insert_node* n = list; n; n = n->next) out.push_back({n->position, n->count});
    free_insert_list(list);
    return out;
}

TEST(InsertList, PositionsOfEveryOlderVersionInTheCurrentNumbering) {
    EXPECT_EQ((nodes{{215, 20}}), list_of(4, 5, report_conversion));
    EXPECT_EQ(nodes{}, list_of(5, 5, report_conversion)) << "the current version has no row";
    EXPECT_EQ(nodes{}, list_of(3, 5, report_conversion)) << "no row for version 3";
    EXPECT_EQ(nodes{}, list_of(2, 2, addendum_conversion));

    // Version 3 gets 2 values before its 10th and 1 before its 20th; version 4 gets 3 before
    // its 5th. In version-5 numbering the version-3 positions move past what was inserted
    // before them.
    const conversion_row steps[] = {{3, 10, 2}, {3, 20, 1}, {4, 5, 3}, {0, 0, 0}};
    EXPECT_EQ((nodes{{5, 3}, {13, 2}, {25, 1}}), list_of(3, 5, steps));
    EXPECT_EQ((nodes{{5, 3}}), list_of(4, 5, steps));
    EXPECT_EQ((nodes{{10, 2}, {22, 1}}), list_of(3, 4, steps));

    // A later node of the same position goes first.
    const conversion_row same[] = {{3, 5, 1}, {4, 5, 2}, {0, 0, 0}};
    EXPECT_EQ((nodes{{5, 2}, {5, 1}}), list_of(3, 5, same));
}

TEST(InsertList, TakingCountsNodesDown) {
    const conversion_row two[] = {{1, 2, 2}, {1, 4, 1}, {0, 0, 0}};
    insert_node* list = build_insert_list(1, 2, two); // (2, 2), (6, 1)
    std::string taken;
    for (int counter = 0; counter < 8; ++counter)
        taken += take_insertion(list, counter) ? 'I' : 'f';
    EXPECT_EQ("ffIIffIf", taken);
    EXPECT_EQ(nullptr, list);
}

struct ReportRead : report_tree {};

TEST_F(ReportRead, Version4IsReadWithEmptyCustomValuesAndWrittenBackAs5) {
    // 215 values: "SMITH" first, "LAST" in G-3-43. Checksum: S3 M5 I1 T4 H0, L4 A1 S3 T4.
    std::vector<std::string> v4(215);
    v4.front() = "SMITH";
    v4.back() = "LAST";
    header_fields h;
    h.version = 4;
    h.client = 9;
    h.checksum = 25;
    put(report_host, report_bytes(h, v4, 0));
    for (int n = 1; n <= 20; ++n) set_value(("H-1-" + std::to_string(n)).c_str(), "x");

    EXPECT_EQ(1, open_report(report_path.c_str()));
    EXPECT_EQ(9, report().client_doc) << "the checksum matched: inserted values add nothing";
    EXPECT_EQ("SMITH", value("A-1-1"));
    EXPECT_EQ("LAST", value("G-3-43"));
    for (int n = 1; n <= 20; ++n) EXPECT_EQ("", value(("H-1-" + std::to_string(n)).c_str()));

    ASSERT_EQ(0, save_report(report_path.c_str()));
    h.version = 5;
    EXPECT_EQ(report_bytes(h, v4, 20), get(report_host));
}

TEST_F(ReportRead, AValueLongerThanItsWidthIsCutAndSavedShorter) {
    // A-1-6 is 6 wide. The checksum covers all ten bytes read: 1+2+...+7+0+1+2.
    std::vector<std::string> values(235);
    values[5] = "ABCDEFGHIJ";
    header_fields h;
    h.appr = 4;
    h.checksum = 31;
    put(report_host, report_bytes(h, values, 0));

    EXPECT_EQ(1, open_report(report_path.c_str()));
    EXPECT_EQ("ABCDEF", value("A-1-6"));
    EXPECT_EQ(4, report().appr_doc);

    ASSERT_EQ(0, save_report(report_path.c_str()));
    values[5] = "ABCDEF";
    h.checksum = 21;
    EXPECT_EQ(report_bytes(h, values, 0), get(report_host));
}

TEST_F(ReportRead, ChecksumMismatchKeepsValuesButNoDocumentsOrPosition) {
    std::vector<std::string> values(235);
    values[0] = "AB";
    header_fields h;
    h.client = 5;
    h.letter = 'B';
    h.checksum = 4; // 3 is right
    put(report_host, report_bytes(h, values, 0));

    EXPECT_EQ(0, read_report(report_path.c_str()));
    EXPECT_EQ(3, report().checksum);
    EXPECT_EQ(1, open_report(report_path.c_str()));
    EXPECT_EQ("AB", value("A-1-1"));
    EXPECT_EQ(0, report().client_doc);
    EXPECT_FALSE(report().saved_valid);
}

TEST_F(ReportRead, SavedPositionOnlyOnFormPages) {
    struct case_row {
        uint8_t letter, screen, field;
        bool valid;
        int want_screen, want_field;
    };
    const case_row rows[] = {
        {'C', 1, 2, true, 1, 2},     // saved on C-2, field 3
        {'A', 0, 0xFF, true, 0, -1}, // no current field
        {'D', 0, 5, true, 0, 5},     // the last form page
        {'E', 0, 5, false, 0, 0},    // the invoice is above "D"
        {'c', 0, 0, false, 0, 0},    // not one of "ABCD"
        {0, 0, 0, false, 0, 0},      // saved without an editor
        {0xC3, 0, 0, false, 0, 0},   // negative as a signed byte, yet not a page letter
    };
    for (const case_row& r : rows) {
        header_fields h;
        h.letter = r.letter;
        h.screen = r.screen;
        h.field = r.field;
        h.rappr = 2;
        put(report_host, report_bytes(h, {}, 235));
        ASSERT_EQ(1, open_report(report_path.c_str())) << r.letter;
        EXPECT_EQ(2, report().rappr_doc);
        EXPECT_EQ(r.valid, report().saved_valid) << r.letter;
        if (!r.valid) continue;
        EXPECT_EQ(r.letter, report().saved.letter);
        EXPECT_EQ(r.want_screen, report().saved.screen);
        EXPECT_EQ(r.want_field, report().saved.field);
    }
}

TEST_F(ReportRead, MissingFileIsANewEmptyReport) {
    set_value("A-1-1", "old");
    report().client_doc = 3;
    EXPECT_EQ(0, open_report(report_path.c_str()));
    EXPECT_EQ("", value("A-1-1"));
    EXPECT_EQ(0, report().client_doc);
    EXPECT_FALSE(report().saved_valid);
    EXPECT_TRUE(has_report_magic(report().kept));
    EXPECT_EQ(5, report().kept.bytes[rh::version]);
    EXPECT_FALSE(exists(report_host)) << "nothing is written until a save";
}

struct ReportEnd : report_death {};

TEST_F(ReportEnd, Version3EndsWithTheConversionMessage) {
    header_fields h;
    h.version = 3;
    const std::string old = report_bytes(h, {}, 200);
    put(report_host, old);
    EXPECT_EXIT(open_report(report_path.c_str()), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ("First Run Maint to Convert Old KVT File.", row(23));
    EXPECT_EQ(old, get(report_host));
}

TEST_F(ReportEnd, AFileWithoutAUsableReportEndsAndStaysAsItIs) {
    const std::string good = report_bytes(header_fields{}, {}, 235);
    std::string other_magic = good;
    other_magic.replace(0, 4, "XYZ:");
    std::string magic_unended = good; // "KVT:!": no NUL at byte 4
    magic_unended[4] = '!';
    std::string no_mark = good;
    no_mark[128] = 'x';
    std::string with_ff = good;
    with_ff[129] = '\xFF';
    struct case_row {
        const char* what;
        std::string bytes;
    };
    const case_row rows[] = {
        {"empty file", ""},
        {"header cut short", good.substr(0, 60)},
        {"another magic", other_magic},
        {"magic without its NUL", magic_unended},
        {"no 0x1A after the header", no_mark},
        {"ends before its last value", good.substr(0, good.size() - 1)},
        {"0xFF in a value", with_ff},
    };
    for (const case_row& r : rows) {
        put(report_host, r.bytes);
        clear_row(23);
        EXPECT_EXIT(open_report(report_path.c_str()), ::testing::ExitedWithCode(1), "") << r.what;
        EXPECT_EQ("Cannot read report file C:\\DATA\\R.KVT.", row(23)) << r.what;
        EXPECT_EQ("Hit RETURN when ready", row(24)) << r.what;
        EXPECT_EQ(r.bytes, get(report_host)) << r.what;
    }

    // A file another program holds so that it cannot be opened.
    put(report_host, good);
    int holder = -1;
    ASSERT_EQ(0,
              plat::dos_open(report_path.c_str(), plat::open_read | plat::share_deny_all, holder));
    clear_row(23);
    EXPECT_EXIT(open_report(report_path.c_str()), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ("Cannot read report file C:\\DATA\\R.KVT.", row(23));
    plat::dos_close(holder);
    EXPECT_EQ(good, get(report_host));
}

} // namespace
