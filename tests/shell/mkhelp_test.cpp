// The help source of mkhelp: screens, colour marks, CP437 conversion and errors with their
// line, the records it draws, and the demo FORM.HLP that the build makes from it, paged
// through by the help viewer.
#include "common/fake_keys.h"
#include "common/help_viewer.h"
#include "common/screen_fixture.h"
#include "platform/dos_files.h"
#include "tools/help_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using helpsrc::help_screen;

// The tests follow help text from its source form to the viewer: parse_help_source splits it into
// screens of coloured cells, help_file_bytes turns these into fixed-size records, and show_help
// pages through the finished file. The small helpers turn cells and record bytes into strings that
// can be compared. The first tests use sources written in place, and the later ones use the demo's
// source together with the file the build made from it. Those later tests need an up-to-date
// build, because they compare the two byte for byte.
const fs::path demo_source = fs::path(KVT_SOURCE_DIR) / "demo" / "help" / "form_help.txt";
const fs::path built_help = fs::path(KVT_BIN_DIR) / ".." / "demo" / "FORM.HLP";

// Binary mode keeps the record bytes unchanged. A file that cannot be opened gives an empty
// string, so callers have to check for that.
std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The characters of a parsed line as a string, and its colours as digits/letters.
std::string chars(const helpsrc::help_line& l) {
    std::string s;
    for (auto c : l.cells) s += static_cast<char>(c.ch);
    return s;
}
std::string colours(const helpsrc::help_line& l) {
    std::string s;
    // The colour indexes a 16-character string and so must be 0 to 15. Colour 12, for instance,
    // shows as 'c'.
    for (auto c : l.cells) s += "0123456789abcdef"[c.colour];
    return s;
}

// One cell of a record: character and colour index.
uint8_t rec_ch(const std::array<uint8_t, helpsrc::record_size>& r, int row, int col) {
    // A cell is two bytes, character then colour, stored row by row. Row 1, column 2 is cell 82,
    // so its character is 164 bytes after the header and its colour 165.
    return r[helpsrc::record_header + (row * 80 + col) * 2];
}
uint8_t rec_colour(const std::array<uint8_t, helpsrc::record_size>& r, int row, int col) {
    return r[helpsrc::record_header + (row * 80 + col) * 2 + 1];
}
// Columns are not checked against the row's end: a range that passes column 79 goes on in the next
// row.
std::string rec_text(const std::array<uint8_t, helpsrc::record_size>& r, int row, int col, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(rec_ch(r, row, col + i));
    return s;
}

TEST(HelpSource, ReadsScreensCommentsMarksAndDividers) {
    // The source mixes line endings, pads a title with spaces and ends both screens with blank
    // lines. None of this may show in the parsed result.
    const std::string src = "# comment before the screens\n"
                            "\n"
                            "=== SCREEN 0:   First  \r\n"
                            "{0}Keys{}: {4}F1{} menu\r\n"
                            "---\n"
                            "# a comment inside a screen is not a line\n"
                            "  {{braces} {12}x\n"
                            "\n"
                            "\n"
                            "=== SCREEN 1: Second\n"
                            "\n"
                            "after a blank\n"
                            "   \n";
    std::vector<help_screen> screens;
    std::string error;
    ASSERT_TRUE(helpsrc::parse_help_source(src, "h.txt", screens, error)) << error;
    ASSERT_EQ(2u, screens.size());

    EXPECT_EQ("First", screens[0].title);
    EXPECT_EQ(3, screens[0].source_line);
    ASSERT_EQ(3u, screens[0].lines.size()); // blank lines at the end are dropped
    EXPECT_EQ("Keys: F1 menu", chars(screens[0].lines[0]));
    // Marks take up no cell, and {} returns to colour 1: "Keys" is 0, ": " is 1, "F1" is 4 and "
    // menu" is 1.
    EXPECT_EQ("0000114411111", colours(screens[0].lines[0]));
    EXPECT_TRUE(screens[0].lines[1].divider);
    // A doubled opening brace stands for one, while a closing brace outside a mark is plain text.
    EXPECT_EQ("  {braces} x", chars(screens[0].lines[2]));
    EXPECT_EQ("11111111111c", colours(screens[0].lines[2]));

    // The last source line holds nothing but spaces and is dropped like an empty one.
    ASSERT_EQ(2u, screens[1].lines.size()); // a blank line inside the screen stays
    EXPECT_TRUE(screens[1].lines[0].cells.empty());
    EXPECT_EQ("after a blank", chars(screens[1].lines[1]));
}

TEST(HelpSource, TurnsUtf8IntoCodePage437) {
    const struct {
        const char* utf8;
        std::string cp437;
    } cases[] = {
        {"┌─┐│└┘", "\xDA\xC4\xBF\xB3\xC0\xD9"},
        {"├┤═║", "\xC3\xB4\xCD\xBA"},
        {"é½°±", "\x82\xAB\xF8\xF1"},
        {"↑↓→←", "\x18\x19\x1A\x1B"}, // the PC's pictures of control codes
        {"·■", "\xFA\xFE"},
        {"a b", "a b"}, // a space is 0x20, never 0x00 or 0xFF, which also show blank
    };
    for (const auto& c : cases) {
        std::string out, error;
        EXPECT_TRUE(helpsrc::to_cp437(c.utf8, out, error)) << c.utf8 << ": " << error;
        EXPECT_EQ(c.cp437, out) << c.utf8;
    }
}

TEST(HelpSource, ErrorsNameTheFileAndLine) {
    const std::string ok = "=== SCREEN 0: A\n";
    const std::string many_lines = [] {
        std::string s = "=== SCREEN 0: A\n";
        for (int i = 0; i < 24; ++i) s += "line\n";
        return s;
    }();
    // Each expected text is the beginning of a message. The width limit of 76 is 80 columns less a
    // border and a blank column on each side, and colour marks end at 15, so {16} is the first bad
    // one. The bytes C0 AF are an overlong form of "/", which UTF-8 forbids.
    const struct {
        std::string source;
        std::string error;
    } cases[] = {
        {"", "f.txt: no screens"},
        {"# only a comment\n", "f.txt: no screens"},
        {"hello\n=== SCREEN 0: A\n", "f.txt:1: text before the first"},
        {"=== SCREEN 0 A\n", "f.txt:1: expected '=== SCREEN n: title'"},
        {"=== screen 0: A\n", "f.txt:1: expected '=== SCREEN n: title'"},
        {"=== SCREEN 0:   \n", "f.txt:1: screen without a title"},
        {"=== SCREEN 1: A\n", "f.txt:1: screen 1 where screen 0 comes next"},
        {ok + "=== SCREEN 2: B\n", "f.txt:2: screen 2 where screen 1 comes next"},
        {ok + "=== SCREEN 0: B\n", "f.txt:2: screen 0 where screen 1 comes next"},
        {many_lines, "f.txt:25: screen 0 has more than 23 lines"},
        {ok + std::string(77, 'x') + "\n", "f.txt:2: line is 77 characters wide; 76 fit"},
        {ok + "\n\n{16}x\n", "f.txt:4: bad colour mark"},
        {ok + "{x}\n", "f.txt:2: bad colour mark"},
        {ok + "{3 unclosed\n", "f.txt:2: bad colour mark"},
        {ok + "a\tb\n", "f.txt:2: control character U+0009 (use spaces)"},
        {ok + "price €\n", "f.txt:2: character U+20AC is not in code page 437"},
        {ok + "cut \xC3\n", "f.txt:2: malformed UTF-8"},
        {ok + "overlong \xC0\xAF\n", "f.txt:2: malformed UTF-8"},
        {"=== SCREEN 0: Euro €\n", "f.txt:1: character U+20AC is not in code page 437"},
    };
    for (const auto& c : cases) {
        std::vector<help_screen> screens;
        std::string error;
        EXPECT_FALSE(helpsrc::parse_help_source(c.source, "f.txt", screens, error)) << c.source;
        // Comparing with position 0 ties the file name and line to the start of the message while
        // leaving its end free.
        EXPECT_EQ(0u, error.find(c.error)) << "source:\n" << c.source << "error: " << error;
    }
}

TEST(HelpSource, AScreenFillsItsFrameWithTitleTextAndPagingHint) {
    std::vector<help_screen> screens;
    std::string error;
    ASSERT_TRUE(helpsrc::parse_help_source("=== SCREEN 0: Zero\n=== SCREEN 1: Main menu\n"
                                           "{5}F3{} exit\n---\n" +
                                               std::string(76, 'w') + "\n",
                                           "f", screens, error))
        << error;
    const std::vector<uint8_t> file = helpsrc::help_file_bytes(screens);
    // A record is 4008 bytes, of which the 25 rows of 80 two-byte cells take 4000.
    ASSERT_EQ(2u * 4008, file.size());
    std::array<uint8_t, helpsrc::record_size> r;
    // The second record is examined, so an offset error between records would show up as well.
    std::copy(file.begin() + 4008, file.end(), r.begin());
    for (int i = 0; i < helpsrc::record_header; ++i) EXPECT_EQ(0, r[i]);

    // Frame corners and sides in the frame colour.
    EXPECT_EQ(218, rec_ch(r, 0, 0));
    EXPECT_EQ(191, rec_ch(r, 0, 79));
    EXPECT_EQ(192, rec_ch(r, 24, 0));
    EXPECT_EQ(217, rec_ch(r, 24, 79));
    EXPECT_EQ(179, rec_ch(r, 12, 0));
    EXPECT_EQ(179, rec_ch(r, 12, 79));
    EXPECT_EQ(3, rec_colour(r, 12, 79));
    // Title centred in the top border.
    EXPECT_EQ(" Main menu ", rec_text(r, 0, 34, 11));
    EXPECT_EQ(0, rec_colour(r, 0, 35));
    EXPECT_EQ(196, rec_ch(r, 0, 33));
    // Text from row 1, column 2; the rest blank in the default colour.
    EXPECT_EQ(" F3 exit ", rec_text(r, 1, 1, 9));
    EXPECT_EQ(5, rec_colour(r, 1, 2));
    // The mark ends after "F3", so the "e" of "exit" in column 5 is back in the default colour.
    EXPECT_EQ(1, rec_colour(r, 1, 5));
    EXPECT_EQ(1, rec_colour(r, 1, 60));
    // Divider with tees, and a full-width line that ends just inside the frame.
    EXPECT_EQ(195, rec_ch(r, 2, 0));
    EXPECT_EQ(196, rec_ch(r, 2, 40));
    EXPECT_EQ(180, rec_ch(r, 2, 79));
    // 76 characters starting in column 2 end in column 77, which leaves column 78 blank before the
    // frame.
    EXPECT_EQ('w', rec_ch(r, 3, 77));
    EXPECT_EQ(' ', rec_ch(r, 3, 78));
    EXPECT_EQ(179, rec_ch(r, 3, 79));
    // Paging hint and place in the bottom border.
    const std::string hint(helpsrc::footer_text);
    EXPECT_EQ(hint, rec_text(r, 24, (80 - static_cast<int>(hint.size())) / 2,
                             static_cast<int>(hint.size())));
    // The place counts from 1, although screens are numbered from 0: screen 1 of two shows as 2/2.
    EXPECT_EQ(" 2/2 ", rec_text(r, 24, 73, 5));
}

// The help file the build makes for the demo, and its source.
struct DemoHelp : ::testing::Test {
    std::vector<help_screen> screens;
    std::string built;
    // A fatal failure here keeps the test body from running, so the tests can rely on screens
    // having been parsed.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(
            helpsrc::parse_help_source(read_all(demo_source), demo_source.string(), screens, error))
            << error;
        built = read_all(built_help);
    }
};

TEST_F(DemoHelp, BuiltFileHoldsEveryScreenOfItsSource) {
    // An empty file would pass the remainder check below, since 0 is a multiple of the record
    // size.
    ASSERT_FALSE(built.empty()) << built_help;
    EXPECT_EQ(0u, built.size() % helpsrc::record_size);
    EXPECT_EQ(screens.size(), built.size() / helpsrc::record_size);
    // The build is up to date with the source.
    const std::vector<uint8_t> want = helpsrc::help_file_bytes(screens);
    // Compared inside EXPECT_TRUE so that a failure does not print both binary files.
    EXPECT_TRUE(std::string(want.begin(), want.end()) == built);
}

TEST_F(DemoHelp, EveryScreenNumberTheProgramsOpenHasItsScreen) {
    // Alt-H: 0 form fields, 2 text fields, 3 document lists, 4 addendum editor, 6 main
    // menu, 7 end-of-screen question, 8 print menus.
    const struct {
        int number;
        const char* title_word;
        const char* text;
    } opened[] = {
        {0, "Form editor", "next field"},
        {2, "Text fields", "INSERT"},
        {3, "lists", "Enter Document Number:"},
        {4, "Addendum editor", "Import Addendum Field?"},
        {6, "Main menu", "ADDENDUM WRITER SECTIONS"},
        {7, "Are these OK", "Are these OK <Y/N>? Y"},
        {8, "Print menus", "SINGLE PAGE PRINT-MENU"},
    };
    for (const auto& o : opened) {
        // A fatal check, because the next line indexes screens with this number.
        ASSERT_LT(static_cast<size_t>(o.number), screens.size());
        const help_screen& s = screens[o.number];
        EXPECT_NE(std::string::npos, s.title.find(o.title_word)) << o.number << ": " << s.title;
        bool found = false;
        // The text has to lie within one line of the screen. A phrase broken across two lines in
        // the help source would not be found.
        for (const auto& l : s.lines) found = found || chars(l).find(o.text) != std::string::npos;
        EXPECT_TRUE(found) << "screen " << o.number << " lacks " << o.text;
    }
}

struct DemoHelpViewer : ScreenTest {
    fake_keys keys;
    std::string titles; // the title shown while the viewer waited for each key
    // The attribute of the left border in row 12, taken at the same moments as the titles.
    std::vector<uint8_t> frame_attrs;

    void SetUp() override {
        ScreenTest::SetUp();
        // The viewer opens its file by a DOS path, so the build's demo folder becomes drive H.
        // Normalising removes the ".." from the host path.
        plat::map_drive('H', built_help.parent_path().lexically_normal().string(), false);
        // The hook runs before a key is handed over, when the viewer has drawn its current screen.
        // The titles therefore record the path taken through the screens.
        keys.before_read = [this] {
            titles += text(0, 30, 20) + "|";
            frame_attrs.push_back(attr(12, 0));
        };
    }
    void TearDown() override {
        // Drive mappings outlive the fixture object, so they are removed for the tests that
        // follow.
        plat::unmap_all_drives();
        ScreenTest::TearDown();
    }
};

TEST_F(DemoHelpViewer, PagesThroughThePrintMenuScreens) {
    ASSERT_TRUE(fs::exists(built_help));
    std::vector<help_screen> screens;
    std::string error;
    ASSERT_TRUE(helpsrc::parse_help_source(read_all(demo_source), "src", screens, error));
    ASSERT_EQ(10u, screens.size()) << "update this test's last screen";

    // Starting at screen 8, Down goes to 9, PgDn stays there because it is the last, Up returns to
    // 8, PgUp goes to 7 and Esc leaves. This gives the five titles 8, 9, 9, 8, 7.
    keys.keys = {key_down, key_pgdn, key_up, key_pgup, key_esc};
    show_help("H:\\FORM.HLP", 8);
    auto title_at = [&](int n) {
        // The expected titles come from the renderer itself, so rewording a title in the demo
        // source does not break this comparison.
        auto r = helpsrc::render_screen(screens[n], n, 10);
        return rec_text(r, 0, 30, 20) + "|";
    };
    EXPECT_EQ(title_at(8) + title_at(9) + title_at(9) + title_at(8) + title_at(7), titles);
    EXPECT_NE(std::string::npos, titles.find("Print menus"));
    for (uint8_t a : frame_attrs) EXPECT_EQ(colour_attribute(helpsrc::frame_colour), a);
    // Pressing PgDn on the last screen must be ignored without a beep.
    EXPECT_EQ(0u, plat::session().bells);
    // A level of -1 means that no window is left open after the viewer returns.
    EXPECT_EQ(-1, windows().level);
}

} // namespace
