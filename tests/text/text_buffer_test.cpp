// The line buffer: INIT_TEXT's limit and the primitives at the 998-character limit.
#include "text_fixture.h"

#include <cstring>
#include <string>

namespace {

using TextBuffer = TextFixture;
using TextBufferFatal = TextFatalFixture;

// Checks the line buffer at its length limits: what INIT_TEXT accepts, and what the insert,
// overtype and delete primitives do near 998 characters. load copies a text and its terminating
// zero straight into the editor's line, without INIT_TEXT, so each table case starts from exactly
// the text it names. The case then runs one primitive and compares its answer, the line and the
// bells. The fatal stop is tried in a child process, whose message is read back from the screen.
void load(const std::string& s) {
    std::memcpy(text_editor().line, s.c_str(), s.size() + 1);
}

TEST_F(TextBufferFatal, InitTextTakes999CharactersAndStopsAt1000) {
    SCREEN_CONVERT(layout_def{78, 17, 1, 78, 78, 15, 1, 78, 78});
    // One character more than the 998 that the primitives keep to.
    const std::string longest(999, 'q');
    INIT_TEXT(longest.c_str());
    EXPECT_EQ(line(), longest);
    EXPECT_EQ(text_editor().cursor, 0);
    const std::string too_long(1000, 'q');
    EXPECT_EXIT(INIT_TEXT(too_long.c_str()), ::testing::ExitedWithCode(exit_internal), "");
    // The parent sees the child's message because TextFatalFixture keeps the screen in a session
    // file that both share.
    EXPECT_EQ(message_line(), "INIT_TEXT: String too long");
}

TEST_F(TextBuffer, InitTextWithoutATextEmptiesTheField) {
    open_field("A-1-1", "ORDER-17");
    INIT_TEXT(nullptr);
    EXPECT_EQ(line(), "");
    // The 15 cells of the field must all show the filler, with nothing left of "ORDER-17".
    EXPECT_EQ(cells(8, 34, 15), std::string(15, '_'));
}

TEST_F(TextBuffer, PrimitivesKeepTheTextWithin998) {
    const std::string full(998, 'f');
    struct primitive_case {
        const char* name;
        std::string before;
        // A plain function pointer, so the lambdas can't capture; positions and strings are
        // written into each one.
        bool (*op)();
        // For primitives that answer a count, op compares the count itself. So ok is true even for
        // the refused string at 998, where the expected count is 0.
        bool ok;
        std::string after;
        int bells;
    };
    // Too long a result is cut without a bell, and only an insert or overtype at index 998 rings
    // one; deletes with nothing to delete just answer false. Four characters put into a full text
    // at 10 leave 10 + 4 + 984 = 998, while at 996 only two of the four fit. Deleting from index 4
    // of "one two   three" takes "two" and three spaces, so the count is 6.
    const primitive_case cases[] = {
        {"insert in the middle", "abcd", [] { return text_insert(2, 'X'); }, true, "abXcd", 0},
        {"insert at the end", "abcd", [] { return text_insert(4, 'X'); }, true, "abcdX", 0},
        {"insert into a full text drops its last character", full,
         [] { return text_insert(0, 'X'); }, true, "X" + std::string(997, 'f'), 0},
        {"insert at index 998 is refused", full, [] { return text_insert(998, 'X'); }, false, full,
         1},
        {"insert at 997 of a full text replaces the last", full,
         [] { return text_insert(997, 'X'); }, true, std::string(997, 'f') + "X", 0},
        {"overtype replaces", "abcd", [] { return text_overtype(1, 'X'); }, true, "aXcd", 0},
        {"overtype at the end inserts", "abcd", [] { return text_overtype(4, 'X'); }, true, "abcdX",
         0},
        {"overtype at 998 is refused", full, [] { return text_overtype(998, 'X'); }, false, full,
         1},
        {"delete at", "abcd", [] { return text_delete(0); }, true, "bcd", 0},
        {"delete past the end", "abcd", [] { return text_delete(4); }, false, "abcd", 0},
        {"delete before", "abcd", [] { return text_delete_before(4); }, true, "abc", 0},
        {"delete before index 0", "abcd", [] { return text_delete_before(0); }, false, "abcd", 0},
        {"insert a string", "ad", [] { return text_insert_string(1, "bc") == 2; }, true, "abcd", 0},
        {"a string cuts the text to 998", full, [] { return text_insert_string(10, "1234") == 4; },
         true, std::string(10, 'f') + "1234" + std::string(984, 'f'), 0},
        {"a string near the limit is cut itself", std::string(996, 'f'),
         [] { return text_insert_string(996, "1234") == 2; }, true, std::string(996, 'f') + "12",
         0},
        {"a string at 998 is refused", full, [] { return text_insert_string(998, "x") == 0; }, true,
         full, 1},
        {"delete to the next space and the spaces after it", "one two   three",
         [] { return text_delete_word(4) == 6; }, true, "one three", 0},
        {"delete from a space takes only spaces", "one   two",
         [] { return text_delete_word(3) == 3; }, true, "onetwo", 0},
        {"delete leading spaces", "   lead", [] { return text_delete_leading_spaces() == 3; }, true,
         "lead", 0},
    };
    for (const primitive_case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.before);
        // The session's bell count isn't reset between cases.
        const int bells_before = bells();
        EXPECT_EQ(c.op(), c.ok);
        EXPECT_EQ(line(), c.after);
        EXPECT_EQ(bells() - bells_before, c.bells);
    }
}

} // namespace
