// Extracting an addendum section from another report: insert at the cursor (at column 0 of
// the first line, inside a line, at its end), append, replace, a section without text of its
// own, a report without an addendum file, and the answers refused.
#include "extract/extract_fixture.h"
#include "extract/extract_section.h"

namespace {

using namespace extract_test;

// Runs extract_section against a second report's files and checks both the lines of section
// "C-1-3" in the pool and the place where the cursor ends up. SetUp writes that report with its
// addendum and builds a two-line section; run queues the answers, places the cursor, makes the
// call and hands back the changed cursor. Pool, files and queued answers are shared within a test,
// so a later run works on what the earlier one left unless build lays out the section anew.
constexpr uint8_t end = line_para_end;
constexpr int sec = 5; // "C-1-3"

struct ExtractSection : ExtractTest {
    void SetUp() override {
        ExtractTest::SetUp();
        put("c/DATA/JONES.KVT", report_bytes({}));
        // Only the last two of these four lines carry neither a ruler nor a default flag. Insert
        // and append bring in just those two, while replace takes all four.
        put("c/ADD/JONES.KVA", addendum_bytes({{sec,
                                                {{std::string(78, '\xF9'), line_ruler},
                                                 {"Default words", line_default | end},
                                                 {"Other text", 0},
                                                 {"more", end}}}}));
        build(sec, {{"first line", 0}, {"second", end}});
    }
    // Runs the extraction with the cursor on line `line` at `col`, answering `how`.
    bool run(int line, int col, const char* how, section_cursor* out = nullptr) {
        // The answers are used up in order: the report name first, then the letter for the way of
        // extracting.
        answers({"jones", how});
        section_cursor at{sec, line_at(sec, line), col};
        const bool changed = extract_section(at);
        if (out) *out = at;
        return changed;
    }
    // Pool numbers depend on allocation order, so tests compare a line's position in the chain
    // instead; -1 means the line is not in this section.
    static int index_of(int16_t n) {
        int i = 0;
        for (int16_t k = pool().head[sec]; k != no_line; k = pool_line(k)->next, ++i)
            if (k == n) return i;
        return -1;
    }
};

TEST_F(ExtractSection, AppendAddsTheOtherTextAfterTheLastLine) {
    section_cursor at;
    EXPECT_TRUE(run(0, 4, "A", &at));
    EXPECT_EQ(section(sec),
              (std::vector<text_line>{
                  {"first line", 0}, {"second", end}, {"Other text", 0}, {"more", end}}));
    EXPECT_EQ(index_of(at.line), 2);
    EXPECT_EQ(at.col, 0);
    EXPECT_EQ(script().asked,
              (std::vector<std::string>{"Report Name:", "Insert/Append/Replace (I/A/R):"}));
    expect_sound_pool();
}

TEST_F(ExtractSection, InsertAtColumnZeroOfTheFirstLineBeginsTheSectionWithTheOtherText) {
    section_cursor at;
    EXPECT_TRUE(run(0, 0, "i", &at));
    EXPECT_EQ(section(sec),
              (std::vector<text_line>{
                  {"Other text", 0}, {"more", end}, {"first line", 0}, {"second", end}}));
    EXPECT_EQ(index_of(at.line), 0);
    expect_sound_pool();
}

TEST_F(ExtractSection, InsertInsideALineSplitsItAndTheCursorStays) {
    section_cursor at;
    EXPECT_TRUE(run(0, 3, "I", &at));
    // Column 3 cuts "first line" into "fir" and "st line". The first half keeps flags 0, and the
    // inserted text keeps its own paragraph end on "more".
    EXPECT_EQ(section(sec),
              (std::vector<text_line>{
                  {"fir", 0}, {"Other text", 0}, {"more", end}, {"st line", 0}, {"second", end}}));
    EXPECT_EQ(index_of(at.line), 0);
    EXPECT_EQ(at.col, 3);
    // At the end of a line the text follows it.
    build(sec, {{"first line", 0}, {"second", end}});
    // "first line" has 10 characters, so column 10 leaves nothing to split off, and no empty line
    // may appear after the inserted text.
    EXPECT_TRUE(run(0, 10, "I", &at));
    EXPECT_EQ(section(sec),
              (std::vector<text_line>{
                  {"first line", 0}, {"Other text", 0}, {"more", end}, {"second", end}}));
    EXPECT_EQ(index_of(at.line), 0);
    expect_sound_pool();
}

TEST_F(ExtractSection, ReplaceTakesTheOtherSectionWithItsRulerAndDefaultLines) {
    section_cursor at;
    EXPECT_TRUE(run(1, 2, "r", &at));
    EXPECT_EQ(section(sec), (std::vector<text_line>{{std::string(78, '\xF9'), line_ruler},
                                                    {"Default words", line_default | end},
                                                    {"Other text", 0},
                                                    {"more", end}}));
    EXPECT_EQ(at.line, pool().head[sec]);
    EXPECT_EQ(at.col, 0);
    expect_sound_pool();
}

TEST_F(ExtractSection, ASectionWithoutTextOfItsOwnInsertsNothing) {
    // This overwrites the addendum from SetUp with one that holds a default line and nothing else.
    put("c/ADD/JONES.KVA", addendum_bytes({{sec, {{"Default words", line_default | end}}}}));
    EXPECT_FALSE(run(0, 0, "A"));
    EXPECT_EQ(section(sec), (std::vector<text_line>{{"first line", 0}, {"second", end}}));
    // Nor does a report without an addendum file: its sections are the defaults.
    std::remove((root / "c/ADD/JONES.KVA").c_str());
    EXPECT_FALSE(run(0, 0, "I"));
    EXPECT_EQ(section(sec), (std::vector<text_line>{{"first line", 0}, {"second", end}}));
    expect_sound_pool();
}

TEST_F(ExtractSection, TheAddendumFileBesideTheReportIsTakenFirst) {
    // SetUp's file in c/ADD still exists, so the last line shows which of the two was read.
    put("c/DATA/JONES.KVA", addendum_bytes({{sec, {{"Beside", end}}}}));
    EXPECT_TRUE(run(1, 0, "A"));
    EXPECT_EQ(section(sec).back(), (text_line{"Beside", end}));
}

TEST_F(ExtractSection, AnotherAnswerIsRefusedAndAskedAgainAndEscChangesNothing) {
    std::string error;
    // The message is copied just before the key is read, while it is still on the screen; its
    // length is 25 cells. The blank in keys.keys then ends the wait.
    keys.before_read = [&] { error = screen_text::cells(13, 22, 25); };
    keys.keys = {' '};
    // "x" is refused and only the letter is asked for again, so "a" is taken without the report
    // name being repeated.
    answers({"jones", "x", "a"});
    section_cursor at{sec, line_at(sec, 0), 0};
    EXPECT_TRUE(extract_section(at));
    EXPECT_EQ(error, "Error...Invalid Response!");
    EXPECT_EQ(section(sec).size(), 4u);
    // An empty answer: nothing.
    build(sec, {{"first line", 0}, {"second", end}});
    answers({"jones", ""});
    at = {sec, line_at(sec, 0), 0};
    EXPECT_FALSE(extract_section(at));
    // With an empty name the call ends before asking for the letter, so one answer is enough.
    answers({""});
    EXPECT_FALSE(extract_section(at));
    EXPECT_EQ(section(sec), (std::vector<text_line>{{"first line", 0}, {"second", end}}));
    // The calls that were given up must also have closed whatever windows they opened.
    EXPECT_EQ(windows().level, -1);
}

TEST_F(ExtractSection, NeitherReportsFilesChange) {
    const std::string report = get("c/DATA/JONES.KVT"), addendum = get("c/ADD/JONES.KVA");
    // The three runs follow each other on one section, whose contents don't matter here; only the
    // bytes on disk are compared.
    for (const char* how : {"A", "I", "R"}) run(0, 0, how);
    EXPECT_EQ(get("c/DATA/JONES.KVT"), report);
    EXPECT_EQ(get("c/ADD/JONES.KVA"), addendum);
    EXPECT_FALSE(exists("c/ADD/SMITH.KVA"));
}

TEST_F(ExtractSection, APoolWithoutRoomForTheSplitInsertsNothing) {
    // Taking every free line makes the split at column 3 fail. The section must then stay whole,
    // not end up cut at "fir".
    while (alloc_line() != no_line) {
    }
    EXPECT_FALSE(run(0, 3, "I"));
    EXPECT_EQ(section(sec), (std::vector<text_line>{{"first line", 0}, {"second", end}}));
}

} // namespace
