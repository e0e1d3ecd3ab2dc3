// The addendum editor's line-level keys: an empty section, word wrap at the 78th character,
// Enter (on text and on a ruler), the deletion joins, ^Y, the paragraph marks, Tab to a
// decimal stop, the moves between lines, a pool with no free line, and the keys while a
// block is shown.
#include "addendum/addendum_editor_fixture.h"
#include "addendum/addendum_hooks.h"
#include "addendum/tab_ruler.h"
#include "common/named_cases.h"

namespace {

// Short name for the flag that closes a paragraph. A line without it runs on into the next one, so
// a case that omits it lets the editor join the two lines, and a case that sets it keeps them
// apart.
constexpr uint8_t end = line_para_end;

using Editor = AddendumEditorTest;

// With one line taken, the count of remaining lines reads 399. The section's line fills its row
// with underscores up to the border, while the row below, which has no line behind it, stays
// blank.
TEST_F(Editor, EmptySectionStaysOneEmptyLineAndCtrlEndKeepsColumnZero) {
    build(test_section, {{"", 0}});
    edit({key_ctrl_end});
    EXPECT_EQ(section(), (std::vector<text_line>{{"", 0}}));
    EXPECT_EQ(addendum_editor().col, 0);
    EXPECT_EQ(text_editor().cursor, 0);
    EXPECT_EQ(cells(12, 5, 10), "Column:  0");
    EXPECT_EQ(cells(12, 54, 20), "Remaining Lines: 399");
    EXPECT_EQ(cells(14, 1, 78), std::string(78, '_'));
    EXPECT_EQ(colours(14, 1, 3), "666");
    EXPECT_EQ(ch(14, 79), 179); // a line without marks: the border
    EXPECT_EQ(cells(15, 1, 78), std::string(78, ' '));
    EXPECT_EQ(colours(15, 79, 1), "3");
    EXPECT_EQ(cells(13, 1, 78), ruler_text); // the default ruler
    EXPECT_FALSE(text_editor().addendum);    // the line editor left addendum mode
}

TEST_F(Editor, TypedTextIsStoredAndShownWithItsMarker) {
    build(test_section, {{"", end}});
    edit(keys_of("Roof leaks."));
    EXPECT_EQ(section(), (std::vector<text_line>{{"Roof leaks.", end}}));
    EXPECT_EQ(row_text(14), "Roof leaks.");
    // A paragraph end without marks shows '<' in colour 1; the marks tested further down change
    // the character or the colour.
    EXPECT_EQ(ch(14, 79), '<');
    EXPECT_EQ(colours(14, 79, 1), "1");
}

TEST_F(Editor, TheSeventyEighthCharacterCarriesTheLastWordAndTheCursorToANewLine) {
    // The last word starts at column 70; typing its 78th character wraps it.
    build(test_section, {{std::string(69, 'a') + " bcdefgh", end}});
    // The line holds 69 + 1 + 7 = 77 characters, so "i" is the 78th and triggers the wrap. "Z"
    // then proves that the cursor moved along with the word: it lands after "i" on the new line.
    // The space at the break is dropped, and the paragraph end passes to the second line.
    edit(keys_of("iZ"), 0, 77);
    EXPECT_EQ(section(), (std::vector<text_line>{{std::string(69, 'a'), 0}, {"bcdefghiZ", end}}));
    EXPECT_EQ(current_index(), 1);
    EXPECT_EQ(addendum_editor().row, 15);
    EXPECT_EQ(row_text(14), std::string(69, 'a'));
    EXPECT_EQ(row_text(15), "bcdefghiZ");
}

// The space itself becomes the line break. The 77 characters already there stay whole, no space is
// stored on either side of the break, and "ab" begins at column 0 of the new line. Had the wrap
// carried "wo" down as it does for a letter, the first line would end at "bcd".
TEST_F(Editor, ASpaceTypedAsTheSeventyEighthCharacterStartsTheNextWordOnANewLine) {
    const std::string full = std::string(70, 'a') + " bcd wo"; // 77 characters
    build(test_section, {{full, end}});
    edit(keys_of(" ab next"), 0, 77);
    EXPECT_EQ(section(), (std::vector<text_line>{{full, 0}, {"ab next", end}}));
    EXPECT_EQ(current_index(), 1);
    EXPECT_EQ(addendum_editor().col, 7);
    EXPECT_EQ(row_text(15), "ab next");
    expect_sound_pool();
}

struct date_case {
    const char* name;
    std::string text; // one line, a paragraph of its own
    int col;          // where Alt-T is pressed
};
// Found by GoogleTest when it prints the parameter, so a failure shows the case's name.
void PrintTo(const date_case& c, std::ostream* os) {
    *os << c.name;
}

class DateNearTheEnd : public AddendumEditorTest,
                       public ::testing::WithParamInterface<date_case> {};

// The line that the date makes too long is wrapped at its last space within 77 characters:
// no word and no date is cut, the first line gives up the paragraph end to the second, and
// the cursor stays after the date.
TEST_P(DateNearTheEnd, WrapsTheLineAtAWordBreak) {
    const date_case& c = GetParam();
    build(test_section, {{c.text, end}});
    edit({key_alt_t}, 0, c.col);
    // The expected lines are worked out from the current date, since Alt-T inserts whatever today
    // is. The date is always eight characters wide, because month and day are padded to two
    // places.
    std::string typed = c.text;
    typed.insert(static_cast<size_t>(c.col), today_date());
    // rfind also accepts a space exactly at wrap_width, since a line may be full right up to the
    // space that is dropped.
    const size_t cut = typed.rfind(' ', wrap_width);
    EXPECT_EQ(section(),
              (std::vector<text_line>{{typed.substr(0, cut), 0}, {typed.substr(cut + 1), end}}));
    const int cursor = c.col + static_cast<int>(today_date().size());
    EXPECT_EQ(current_index(), cursor > static_cast<int>(cut) ? 1 : 0);
    // A cursor beyond the break loses the first line's length and the dropped space. With the date
    // 12/25/24 typed at column 72 after 69 x's and " ab", the break is at 69 and the cursor at 80,
    // so it ends at 80 - 69 - 1 = 10, right after "ab12/25/24".
    EXPECT_EQ(addendum_editor().col,
              cursor > static_cast<int>(cut) ? cursor - static_cast<int>(cut) - 1 : cursor);
    expect_sound_pool();
}

// The lines start at 72, 72 and 75 characters, so eight more push each past the limit. The first
// case has text after the date, which must follow it to the new line; in the other two the date is
// typed at the end of the line.
INSTANTIATE_TEST_SUITE_P(
    Addendum, DateNearTheEnd,
    ::testing::Values(date_case{"InsideTheLastWord", std::string(65, 'x') + " abcdef", 69},
                      date_case{"AtTheEndOfASeventyTwoCharacterLine", std::string(69, 'x') + " ab",
                                72},
                      date_case{"AtColumnSeventyFive", std::string(69, 'x') + " abcde", 75}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Without a space to break at, the 78th x forces a cut after 77 characters. That x opens the
// second line and the "y" follows it there.
TEST_F(Editor, AWordOfSeventyEightCharactersIsSplitAtSeventySeven) {
    build(test_section, {{"", 0}});
    edit(keys_of(std::string(78, 'x') + "y"));
    EXPECT_EQ(texts(), (std::vector<std::string>{std::string(77, 'x'), "xy"}));
    expect_sound_pool();
}

TEST_F(Editor, TypingInTheMiddleOfAFullParagraphKeepsTheCursorOnItsCharacter) {
    // "word " at the front grows until the line overflows; the cursor stays after "word".
    build(test_section, {{"word " + std::string(60, 'b') + " cccccccccc", 0}, {"tail", end}});
    // The first line starts at 5 + 60 + 1 + 10 = 76 characters, so "B" is the one that overflows
    // it. The c's move down and join "tail" in the same paragraph, leaving room for the remaining
    // keys: the line ends at 4 + 11 + 1 + 60 = 76 characters.
    edit(keys_of("ABCDEFGHIJ!"), 0, 4);
    EXPECT_EQ(texts(), (std::vector<std::string>{"wordABCDEFGHIJ! " + std::string(60, 'b'),
                                                 "cccccccccc tail"}));
    EXPECT_EQ(current_index(), 0);
    EXPECT_EQ(addendum_editor().col, 15); // after the "!" typed last
}

// One press of Enter on the first line at `col`, with the whole section expected afterwards, flags
// included.
struct enter_case {
    const char* name;
    std::vector<text_line> lines;
    int col;
    std::vector<text_line> after;
    int current; // index of the current line afterwards
};
void PrintTo(const enter_case& c, std::ostream* os) {
    *os << c.name; // by its name, not as the bytes of the object
}

class EnterKey : public AddendumEditorTest, public ::testing::WithParamInterface<enter_case> {};

TEST_P(EnterKey, SplitsOrOpensLines) {
    const enter_case& c = GetParam();
    build(test_section, c.lines);
    edit({key_enter}, 0, c.col);
    EXPECT_EQ(section(), c.after);
    EXPECT_EQ(current_index(), c.current);
    // The editor opens with the first line on row 14, and in each case the current line ends up
    // second. For Enter at column 0 of a ruler that is the ruler itself, pushed down by the line
    // opened above it.
    EXPECT_EQ(addendum_editor().row, 15);
    expect_sound_pool();
}

// Splitting text ends the paragraph at the break: the first half gains the paragraph end and both
// halves keep the mark, while the second keeps its leading space. At the end of a line the new one
// takes the paragraph end but not the mark. A ruler is never split, whatever the column, because
// its 78 cells must stay whole; an empty paragraph opens above or below it instead.
INSTANTIATE_TEST_SUITE_P(
    Addendum, EnterKey,
    ::testing::Values(enter_case{"InTheText",
                                 {{"hello world", line_mark_a}},
                                 5,
                                 {{"hello", line_mark_a | end}, {" world", line_mark_a}},
                                 1},
                      enter_case{"AtTheEndTheNewLineLosesTheMarks",
                                 {{"hello", line_mark_b | end}},
                                 5,
                                 {{"hello", line_mark_b | end}, {"", end}},
                                 1},
                      enter_case{"AtColumnZeroOfARulerOpensALineAboveIt",
                                 {{ruler_text, line_ruler}, {"text", 0}},
                                 0,
                                 {{"", end}, {ruler_text, line_ruler}, {"text", 0}},
                                 1},
                      enter_case{"InsideARulerOpensALineBelowIt",
                                 {{ruler_text, line_ruler}, {ruler_text, line_ruler}},
                                 5,
                                 {{ruler_text, line_ruler}, {"", end}, {ruler_text, line_ruler}},
                                 1}),
    case_name{});

struct delete_case {
    const char* name;
    std::vector<text_line> lines;
    int col;
    uint16_t key;
    std::vector<text_line> after;
};
void PrintTo(const delete_case& c, std::ostream* os) {
    *os << c.name; // by its name, not as the bytes of the object
}

class DeleteKey : public AddendumEditorTest, public ::testing::WithParamInterface<delete_case> {};

TEST_P(DeleteKey, JoinsWhatFollows) {
    const delete_case& c = GetParam();
    build(test_section, c.lines);
    edit({c.key}, 0, c.col);
    EXPECT_EQ(section(), c.after);
    expect_sound_pool();
}

// A join puts one space between the texts and takes the flags of the line pulled up, so "first
// second" loses its paragraph end. "third" stays where it is, although it would fit. After Ctrl-T,
// "one " already ends in a space and no second one is added. A ruler can't be joined to text, so
// Del in front of it changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Addendum, DeleteKey,
    ::testing::Values(delete_case{"AtTheEndOfAParagraphJoinsTheNext",
                                  {{"first", end}, {"second", 0}, {"third", end}},
                                  5,
                                  key_del,
                                  {{"first second", 0}, {"third", end}}},
                      delete_case{"NotBeforeARuler",
                                  {{"first", end}, {ruler_text, line_ruler}},
                                  5,
                                  key_del,
                                  {{"first", end}, {ruler_text, line_ruler}}},
                      delete_case{"OnALineEnteredEmptyRemovesIt",
                                  {{"", end}, {"next", end}},
                                  0,
                                  key_ctrl('G'),
                                  {{"next", end}}},
                      delete_case{"AWordDeletedPullsUpTheNextLine",
                                  {{"one " + std::string(70, 'w'), 0}, {"two three", end}},
                                  4,
                                  key_ctrl('T'),
                                  {{"one two three", end}}},
                      delete_case{"InTheMiddleOfAParagraphEndKeepsIt",
                                  {{"first", end}, {"second", end}},
                                  2,
                                  key_del,
                                  {{"fist", end}, {"second", end}}}),
    case_name{});

// A section keeps at least one line, so Ctrl-Y on the only line empties it in place: the flags go,
// but the head still names the same pool line.
TEST_F(Editor, CtrlYClearsTheOnlyAndTheLastLineAndRemovesAnyOther) {
    auto only = build(test_section, {{"abc", end | line_mark_a}});
    edit({key_ctrl('Y')});
    EXPECT_EQ(section(), (std::vector<text_line>{{"", 0}}));
    EXPECT_EQ(pool().head[test_section], only[0]);

    // A fresh pool is needed before building again, because build() overwrites the section's head
    // without freeing the old lines, and expect_sound_pool() would report them as lost.
    release_pool();
    ASSERT_TRUE(create_pool());
    build(test_section, {{"one", end}, {"two", end | line_mark_b}});
    edit({key_ctrl('Y')}, 1);
    EXPECT_EQ(section(), (std::vector<text_line>{{"one", end}, {"", 0}}));
    EXPECT_EQ(current_index(), 1);
    EXPECT_EQ(ch(15, 79), 179);

    release_pool();
    ASSERT_TRUE(create_pool());
    build(test_section, {{"one", end}, {"two", end}, {"three", 0}});
    // After the first Ctrl-Y the cursor is on the line that moved up, so the second removes "two".
    edit({key_ctrl('Y'), key_ctrl('Y')});
    EXPECT_EQ(section(), (std::vector<text_line>{{"three", 0}}));
    expect_sound_pool();
}

// A ruler can't belong to a paragraph, so the line that comes to stand before it must take the
// paragraph end.
TEST_F(Editor, CtrlYOntoARulerEndsTheParagraphBeforeIt) {
    build(test_section, {{"text", 0}, {"gone", 0}, {ruler_text, line_ruler}});
    edit({key_ctrl('Y')}, 1);
    EXPECT_EQ(section(), (std::vector<text_line>{{"text", end}, {ruler_text, line_ruler}}));
}

TEST_F(Editor, ParagraphMarksToggleOverTheWholeParagraph) {
    build(test_section, {{"before", end}, {"a", 0}, {"b", 0}, {"c", end}, {"after", 0}});
    // Pressed on "b", in the middle, so the toggle has to reach back to the line after the
    // previous paragraph end and forward to the next one.
    edit({key_alt_c}, 2);
    EXPECT_EQ(section(), (std::vector<text_line>{{"before", end},
                                                 {"a", line_mark_b},
                                                 {"b", line_mark_b},
                                                 {"c", end | line_mark_b},
                                                 {"after", 0}}));
    // Row 15 shows "a", marked but within the paragraph, and row 17 shows "c", where the mark and
    // the paragraph end share one character.
    EXPECT_EQ(ch(15, 79), '+');
    EXPECT_EQ(ch(17, 79), '*');
    edit({key_alt_m, key_alt_c}, 3);
    EXPECT_EQ(section(), (std::vector<text_line>{{"before", end},
                                                 {"a", line_mark_a},
                                                 {"b", line_mark_a},
                                                 {"c", end | line_mark_a},
                                                 {"after", 0}}));
    // With line_mark_a the paragraph end keeps its '<', and only colour 2 instead of 1 tells that
    // the mark is set.
    EXPECT_EQ(ch(17, 79), '<');
    EXPECT_EQ(colours(17, 79, 1), "2");
}

TEST_F(Editor, AltIInsertsADefaultRulerAndTabFillsADecimalStop) {
    build(test_section, {{"intro", 0}, {"", end}});
    // A ruler above the empty line, a decimal stop typed at its column 20 ("x" is no stop
    // letter), then Tab on the line below and a number typed at the stop.
    std::vector<uint16_t> script = {key_alt_i};
    // Alt-I leaves the cursor on the new ruler at column 0, so twenty moves to the right reach
    // column 20.
    script.insert(script.end(), 20, key_right);
    for (uint16_t k : {uint16_t('x'), uint16_t('d'), key_down, key_tab}) script.push_back(k);
    for (char c : std::string("12.5")) script.push_back(static_cast<uint16_t>(c));
    edit(script, 1);
    const std::string ruler = std::string(20, '\xF9') + "D" + std::string(57, '\xF9');
    // Digits typed at a decimal stop shift left until the point is entered: 18 spaces and "12" put
    // the point at column 20, under the "D". The lower-case "d" is stored as a capital, and
    // "intro" gains a paragraph end because a ruler now follows it.
    EXPECT_EQ(section(),
              (std::vector<text_line>{
                  {"intro", end}, {ruler, line_ruler}, {std::string(18, ' ') + "12.5", end}}));
    EXPECT_EQ(cells(13, 1, 78), ruler); // the ruler in force for the last line
}

TEST_F(Editor, TabWithoutAStopBeeps) {
    build(test_section, {{"abc", 0}});
    // Beeps are compared with the count before the key, so earlier ones don't matter.
    const int before = bells();
    edit({key_tab}, 0, 3);
    EXPECT_EQ(texts(), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(bells(), before + 1);
}

TEST_F(Editor, MovesBetweenLinesKeepTheColumnAndReflowTheParagraphLeft) {
    build(test_section, {{"short", 0}, {"pulled up", end}, {"a longer line", end}});
    // Up and Down keep the desired column, cut to the line entered; leaving the first line
    // reflows its paragraph first.
    edit({key_down, 'X'}, 0, 4);
    EXPECT_EQ(texts(), (std::vector<std::string>{"short pulled up", "a loXnger line"}));
}

std::string line_text(int i) {
    return "n" + std::to_string(i) + std::string(72, 'z');
}

struct move_case {
    const char* name;
    int start;
    std::vector<uint16_t> keys;
    int line; // index reached
    int col;
    int row;
};
void PrintTo(const move_case& c, std::ostream* os) {
    *os << c.name; // by its name, not as the bytes of the object
}

class Moves : public AddendumEditorTest, public ::testing::WithParamInterface<move_case> {};

TEST_P(Moves, ReachTheirLine) {
    const move_case& c = GetParam();
    // 25 lines in paragraphs of five, each one word too long to join the line before.
    std::vector<text_line> lines;
    for (int i = 0; i < 25; ++i) lines.push_back({line_text(i), uint8_t(i % 5 == 4 ? end : 0)});
    build(test_section, lines);
    auto script = c.keys;
    script.push_back('#'); // marks where the cursor ended
    edit(script, c.start, 0);
    EXPECT_EQ(current_index(), c.line);
    std::string expect = line_text(c.line);
    expect.insert(static_cast<size_t>(c.col), "#");
    EXPECT_EQ(texts()[static_cast<size_t>(c.line)], expect);
    EXPECT_EQ(addendum_editor().row, c.row);
    EXPECT_EQ(row_text(c.row), expect);
}

INSTANTIATE_TEST_SUITE_P(
    Addendum, Moves,
    ::testing::Values(
        move_case{"CtrlEndGoesToTheEndOfTheLastLine", 0, {key_ctrl_end}, 24, 75, 14},
        move_case{"CtrlHomeGoesToTheFirstLine", 20, {key_ctrl_home}, 0, 0, 14},
        move_case{"PgDnMovesTenLines", 3, {key_pgdn}, 13, 0, 14},
        move_case{"PgUpNearTheTopGoesToTheFirstLine", 12, {key_pgup}, 0, 0, 14},
        move_case{"PgUpFarDownMovesTenLines", 24, {key_pgup}, 14, 0, 14},
        move_case{"CtrlPgDnGoesToTheNextParagraph", 6, {key_ctrl_pgdn}, 10, 0, 14},
        move_case{"CtrlPgUpGoesToThisParagraphsStart", 8, {key_ctrl_pgup}, 5, 0, 14},
        move_case{"CtrlPgUpTwiceGoesToThePreviousOne", 8, {key_ctrl_pgup, key_ctrl_pgup}, 0, 0, 14},
        move_case{"RightAtTheEndGoesToTheNextLine", 2, {key_end, key_right}, 3, 0, 17},
        move_case{"LeftAtColumnZeroGoesToThePreviousEnd", 2, {key_left}, 1, 74, 15},
        move_case{"UpOnTheFirstLineGoesToColumnZero", 0, {key_end, key_up}, 0, 0, 14},
        move_case{"DownOnTheLastLineGoesToTheEnd", 24, {key_down}, 24, 75, 23}),
    case_name{});

TEST_F(Editor, OpenedOnTheLastOfTwelveLinesItShowsOnTheBottomTextRow) {
    std::vector<text_line> lines;
    for (int i = 0; i < 12; ++i) lines.push_back({"line " + std::to_string(i), end});
    build(test_section, lines);
    put_text(24, 0, std::string(80, '=').c_str(), 1); // stands for the window's bottom frame
    edit({}, 11);
    EXPECT_EQ(addendum_editor().row, last_text_row);
    for (int row = first_text_row; row <= last_text_row; ++row)
        EXPECT_EQ(row_text(row), "line " + std::to_string(row - first_text_row + 2));
    // The line editor's insert word is the only thing written there.
    EXPECT_EQ(cells(24, 0, 1) + cells(24, 10, 70), std::string(71, '='));
}

TEST_F(Editor, WithEveryLineInUseEnterDoesNothingAndTheCountShowsZero) {
    build(test_section, {{"full pool", end}});
    // Together with the line under test this takes the whole pool; the filler goes into section 0
    // so that expect_sound_pool() can still reach every line.
    std::vector<text_line> filler(pool_lines - 1, text_line{"x", 0});
    build(0, filler);
    edit({key_enter, key_alt_i});
    EXPECT_EQ(section(), (std::vector<text_line>{{"full pool", end}}));
    EXPECT_EQ(cells(12, 54, 20), "Remaining Lines:   0");
    expect_sound_pool();

    // A wrap without a free line cuts the line to 78 characters.
    auto& r = *pool_line(pool().head[test_section]);
    // Written straight into the record, which keeps its place in the chain and its flags.
    std::snprintf(r.text, sizeof r.text, "%s", std::string(77, 'q').c_str());
    // "r" is the 78th character and would normally wrap; with no line to wrap into it stays, and
    // "s" is lost.
    edit({'r', 's'}, 0, 77);
    EXPECT_EQ(texts(), (std::vector<std::string>{std::string(77, 'q') + "r"}));
    expect_sound_pool();
}

TEST_F(Editor, WhileABlockIsShownOnlyCursorKeysBlockCommandsAndEscWork) {
    build(test_section, {{"abcdef", end}, {"second", end}});
    // Takes the place of the real block command: Ctrl-K only puts the editor in the state in which
    // a block is shown.
    addendum_hooks().block_command = [] { addendum_editor().block.state = 2; };
    const int before = bells();
    // "x" and Del are refused with a beep each, while the cursor keys still work and lead to
    // column 2 of "second". The first Esc only ends the block, so "y" is typed as text there, and
    // the Esc that edit() adds then leaves the editor.
    edit({key_ctrl('K'), key_right, key_right, 'x', key_del, key_down, key_esc, 'y'});
    EXPECT_EQ(texts(), (std::vector<std::string>{"abcdef", "seycond"}));
    EXPECT_EQ(bells(), before + 2);
}

} // namespace
