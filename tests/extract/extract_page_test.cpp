// Extracting a page from another report: the report's name as typed (jones.old, c:jones), the
// values of every screen of the page letter, an older version's missing values, the addendum
// question asked once, and every kind of report that cannot be used, none of them changed.
#include "extract/extract_dialog.h"
#include "extract/extract_fixture.h"
#include "extract/extract_page.h"

namespace {

using namespace extract_test;
using namespace std::string_literals;

using ExtractPage = ExtractTest;

// Writes report and addendum files into the test's drive tree, queues the answers to the prompts,
// runs the extraction and reads back the form's values and the line pool. Answers are used in the
// order asked: the report's name first, then the addendum question. Once the queue is empty the
// prompt returns an empty text, which as a name ends the extraction. Error messages wait for a
// key, so a before_read hook copies them from the screen and a queued space lets the program go
// on.
const std::map<std::string, std::string> jones{
    {"A-1-1", "A one"},       {"B-1-1", "Interior of Jones"},
    {"B-1-2", "       1500"}, {"B-1-3", "Exterior"},
    {"B-2-1", "Site"},        {"B-2-4", "          4"},
    {"B-2-5", "       1504"}, {"C-1-3", "Plumbing"},
    {"H-1-1", "custom one"}};

TEST_F(ExtractPage, TheNameTypedIsAReportOfTheFormInTheDataLocation) {
    // A drive other than the fixture's C:, so that the result shows whether the drive came from
    // DATPATH or from the name typed.
    set_location(DATPATH, "D:", "\\DATA\\");
    struct row {
        const char* typed;
        const char* full;
    } rows[] = {
        {"jones.old", "D:\\DATA\\jones.KVT"},   // the typed extension goes
        {"c:jones", "c:\\DATA\\jones.KVT"},     // DATPATH's folder on the drive typed
        {"\\OLD\\JONES.X", "\\OLD\\JONES.KVT"}, // a backslash: as typed
        {"C:\\A.B\\JONES", "C:\\A.B\\JONES.KVT"},
    };
    // An extension is looked for only behind the last backslash: the dot in the folder A.B is left
    // alone and .KVT is added to JONES.
    for (const row& r : rows) {
        char path[path_buffer_size];
        ASSERT_TRUE(report_full_name(r.typed, path)) << r.typed;
        EXPECT_STREQ(path, r.full);
    }
}

TEST_F(ExtractPage, AMissingReportIsAskedForAgain) {
    put("c/DATA/JONES.KVT", report_bytes(jones));
    // The first name has no file. The second also shows that leading blanks are dropped and that
    // .old gives way to .KVT.
    answers({"nobody", "  jones.old"});
    std::string error;
    keys.before_read = [&] { error = screen_text::cells(13, 28, 23); };
    keys.keys = {' '};
    char path[path_buffer_size];
    ASSERT_TRUE(ask_report_name(path));
    EXPECT_STREQ(path, "C:\\DATA\\jones.KVT");
    EXPECT_EQ(error, "Error...File not found!");
    EXPECT_EQ(script().asked, (std::vector<std::string>{"Report Name:", "Report Name:"}));
    EXPECT_EQ(screen_text::cells(13, 28, 23), std::string(23, ' ')); // the error line cleared
}

TEST_F(ExtractPage, PageBTakesEveryValueOfItsScreensAndTheSectionsOnTheFirstYes) {
    put("c/DATA/JONES.KVT", report_bytes(jones));
    put("c/ADD/JONES.KVA",
        addendum_bytes({{1, {{"Interior text", 0}, {"goes on.", 1}}}, {4, {{"Appliances", 1}}}}));
    set("A-1-1", "mine");
    set("C-1-3", "mine too");
    // Gives section 3 a text of its own, so that the single empty line found at the end proves it
    // was replaced and not just left alone.
    build(3, {{"My site notes", 1}}); // B-2-1: the other report has it empty
    answers({"jones", "y"});
    EXPECT_TRUE(extract_page('B', 1));
    EXPECT_EQ(value("B-1-1"), "Interior of Jones");
    EXPECT_EQ(value("B-1-2"), "       1500");
    EXPECT_EQ(value("B-2-2"), "");
    EXPECT_EQ(value("B-2-5"), "       1504");
    EXPECT_EQ(value("A-1-1"), "mine"); // other pages keep theirs
    EXPECT_EQ(value("C-1-3"), "mine too");
    // One yes covers the whole page: the question appears once, yet sections 1, 3 and 4 all
    // change.
    EXPECT_EQ(script().asked,
              (std::vector<std::string>{"Report Name:", "Extract Addendum with Section (Y/N):"}));
    EXPECT_EQ(section(1), (std::vector<text_line>{{"Interior text", 0}, {"goes on.", 1}}));
    EXPECT_EQ(section(4), (std::vector<text_line>{{"Appliances", 1}}));
    EXPECT_EQ(section(3), (std::vector<text_line>{{"", 0}})); // stored empty: the defaults'
    EXPECT_EQ(section(5), (std::vector<text_line>{{"", 0}}));
    EXPECT_EQ(windows().level, -1);
    // Replacing sections frees old lines and links new ones; this finds a line linked twice or
    // still held but reached from no section.
    expect_sound_pool();
}

TEST_F(ExtractPage, NoToTheAddendumQuestionIsNotAskedAgain) {
    put("c/DATA/JONES.KVT", report_bytes(jones));
    put("c/ADD/JONES.KVA", addendum_bytes({{1, {{"Interior text", 1}}}}));
    build(1, {{"My interior", 1}});
    // The two spare "y" answers are there to be taken if the question came again; section 1 would
    // then lose its own text and the list of prompts would grow.
    answers({"jones", "n", "y", "y"});
    EXPECT_TRUE(extract_page('B', 1));
    EXPECT_EQ(script().asked,
              (std::vector<std::string>{"Report Name:", "Extract Addendum with Section (Y/N):"}));
    EXPECT_EQ(section(1), (std::vector<text_line>{{"My interior", 1}}));
    EXPECT_EQ(value("B-1-1"), "Interior of Jones");
}

TEST_F(ExtractPage, AnOlderVersionsPageReadsItsValuesInTheCurrentNumbering) {
    // A version 4 file has no values for the custom page, so a reader that counted them would be
    // twenty values out after that point.
    put("c/DATA/OLD.KVT", report_bytes(jones, 4));
    answers({"old", "n"});
    EXPECT_TRUE(extract_page('B', 1));
    EXPECT_EQ(value("B-1-1"), "Interior of Jones");
    EXPECT_EQ(value("B-2-5"), "       1504");
    // The custom page came after that version: its values are empty.
    set("H-1-1", "mine");
    answers({"old"});
    EXPECT_TRUE(extract_page('H', 11));
    EXPECT_EQ(value("H-1-1"), "");
    // In a current report they are there.
    put("c/DATA/NEW.KVT", report_bytes(jones));
    answers({"new"});
    EXPECT_TRUE(extract_page('H', 11));
    EXPECT_EQ(value("H-1-1"), "custom one");
}

TEST_F(ExtractPage, TheFieldActionsRunAsAfterEnter) {
    // B-2-5, the sum of the four cost figures, follows each one taken (the other report's
    // own B-2-5 comes last and is the value kept, so it is left empty here).
    std::map<std::string, std::string> values{{"B-1-2", "100"}, {"B-1-4", "20"}, {"B-2-2", "3"}};
    put("c/DATA/SUMS.KVT", report_bytes(values));
    // The answer to the addendum question is asked after B-1-1, before the costs.
    answers({"sums", "n"});
    // The normal action runs first, then the sum is noted while the page is still being read. It
    // goes into the shared prompt list because the lambda has no captures.
    extract_hooks().take_value = [](int screen, int field, const char* v, bool shown) {
        take_value_as_entered(screen, field, v, shown);
        if (screen == 2 && field == 3) script().asked.push_back(value("B-2-5"));
    };
    EXPECT_TRUE(extract_page('B', 0));
    ASSERT_EQ(script().asked.size(), 3u);
    // Entry 2 follows the two prompts. By then 100, 20 and 3 have been taken, giving 123,
    // right-aligned in the field's 11 columns.
    EXPECT_EQ(script().asked[2], "        123");
}

struct bad_case {
    const char* name;
    std::string bytes;
};
// GoogleTest prints a parameter through this function; the name alone keeps the file's raw bytes
// out of the failure messages.
void PrintTo(const bad_case& c, std::ostream* os) {
    *os << c.name;
}

class BadReport : public ExtractTest, public ::testing::WithParamInterface<bad_case> {};

// Each case must show the same message, leave the file byte for byte as it was and close its
// windows.
TEST_P(BadReport, IsRefusedWithTheMessageAndLeftAsItWas) {
    const bad_case& c = GetParam();
    put("c/DATA/BAD.KVT", c.bytes);
    set("B-1-1", "mine");
    std::string message;
    keys.before_read = [&] { message = screen_text::cells(12, 22, 35); };
    keys.keys = {' '};
    answers({"bad"});
    const bool changed = extract_page('B', 1);
    EXPECT_EQ(message, "Error...Incompatible or Bad Report!");
    EXPECT_EQ(get("c/DATA/BAD.KVT"), c.bytes);
    // The return value tells whether the form was touched. The report that ends inside page B has
    // already delivered B-1-1 by then, so the old value is only expected when nothing was taken.
    if (!changed) {
        EXPECT_EQ(value("B-1-1"), "mine");
    }
    EXPECT_EQ(windows().level, -1);
}

const std::string short_report = [] {
    // Header, mark and the values up to B-1-2: page B runs out after two values.
    std::string s(128, '\0');
    std::memcpy(s.data(), "KVT:", 4);
    s[6] = 5;
    s += '\x1A';
    // Six empty values fill page A, then come B-1-1 and B-1-2, and the file stops before B-1-3.
    // Each terminator is added as a single character because a plain literal would end at its
    // first zero byte.
    s += std::string(6, '\0') + "Theirs"s + '\0' + "12"s + '\0';
    return s;
}();

// The cases fail at different depths: the 60 bytes of Damaged are shorter than the 128-byte
// header, while EndingBeforeThePage has a header and mark but only three of page A's six values.
INSTANTIATE_TEST_SUITE_P(
    Reports, BadReport,
    ::testing::Values(bad_case{"OfAnotherForm", ExtractTest::report_bytes({}, 5, "ABC:")},
                      bad_case{"Damaged", std::string(60, '\x7F')},
                      bad_case{"AnUnconvertibleVersion", ExtractTest::report_bytes({}, 3)},
                      bad_case{"WithoutTheMarkAfterItsHeader",
                               [] {
                                   std::string s = ExtractTest::report_bytes({});
                                   // Byte 128 is the mark straight after the header; the rest of
                                   // the file stays valid, so only the mark can cause the refusal.
                                   s[128] = 'X';
                                   return s;
                               }()},
                      bad_case{"EndingBeforeThePage", std::string("KVT:\0\0\5", 7) +
                                                          std::string(121, '\0') + "\x1A" +
                                                          std::string(3, '\0')},
                      bad_case{"EndingInsideThePage", short_report},
                      bad_case{"WithAnFFByte",
                               [] {
                                   std::string s = ExtractTest::report_bytes({});
                                   // The values start at byte 129 and each empty one is a single
                                   // zero. Places 0 to 5 are page A and 6 is B-1-1, so 7 puts the
                                   // bad byte in B-1-2, inside the page being read.
                                   s[129 + 7] = '\xFF';
                                   return s;
                               }()}),
    [](const ::testing::TestParamInfo<bad_case>& p) { return std::string(p.param.name); });

TEST_F(ExtractPage, ValuesTakenBeforeTheReportRanOutStay) {
    put("c/DATA/BAD.KVT", short_report);
    keys.keys = {' '};
    answers({"bad"});
    // True despite the error message: two values were stored before the file ran out, and they are
    // not taken back.
    EXPECT_TRUE(extract_page('B', 1));
    EXPECT_EQ(value("B-1-1"), "Theirs");
    EXPECT_EQ(value("B-1-2"), "12");
}

TEST_F(ExtractPage, TheReportBeingEditedIsRefused) {
    put("c/DATA/SMITH.KVT", report_bytes(jones));
    std::string error;
    keys.before_read = [&] { error = screen_text::cells(13, 24, 31); };
    keys.keys = {' '};
    // Typed in lower case, the name still matches SMITH.KVT. After the error the name is asked for
    // again, and the empty answer ends the extraction.
    answers({"smith", ""});
    EXPECT_FALSE(extract_page('B', 1));
    EXPECT_EQ(error, "Error...Report Is Being Edited!");
    EXPECT_EQ(value("B-1-1"), "");
}

TEST_F(ExtractPage, AnEmptyNameOrEscChangesNothing) {
    // The report exists, so only the empty name can be what stops the extraction.
    put("c/DATA/JONES.KVT", report_bytes(jones));
    answers({""});
    EXPECT_FALSE(extract_page('B', 1));
    EXPECT_EQ(value("B-1-1"), "");
    EXPECT_EQ(windows().level, -1);
}

TEST_F(ExtractPage, TheWindowShowsItsTitleAndThePromptInItsColours) {
    put("c/DATA/JONES.KVT", report_bytes(jones));
    // Replaces the scripted prompt to note what is on screen while the name is asked for: the
    // title, the prompt's label, the corner of the bottom row and the answer field's row, column
    // and width, joined by bars.
    extract_hooks().prompt = [](int row, int col, int width, char* text, size_t cap) {
        script().asked.push_back(screen_text::cells(10, 12, 55) + "|" +
                                 screen_text::cells(12, 13, 12) + "|" +
                                 screen_text::cells(24, 74, 6) + "|" + std::to_string(row) + " " +
                                 std::to_string(col) + " " + std::to_string(width));
        // An empty name ends the extraction at once, so exactly one prompt is recorded.
        text[0] = 0;
        (void)cap;
    };
    extract_page('B', 1);
    ASSERT_EQ(script().asked.size(), 1u);
    // The title's 27 characters sit centred in 55 columns, with 14 blanks on either side.
    EXPECT_EQ(script().asked[0], "              Extract Section From Report              |"
                                 "Report Name:| TEXT |12 26 40");
}

} // namespace
