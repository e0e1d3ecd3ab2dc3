// The block file name prompt: the keys its input takes, the full name or new list pattern a
// typed name gives (devices and the scrap file refused, the extension always ending in "D"),
// and the list of block files with its pages.
#include "addendum/block_fixture.h"
#include "addendum/block_name_prompt.h"
#include "common/named_cases.h"

namespace {

using NamePrompt = BlockTest;

// Checks the block name prompt at three depths: single keys fed into a growing string, a finished
// string turned into a full name or a list pattern, and the whole prompt driven by scripted keys.
// typed_by starts from an empty string and hands over one character after another, ignoring the
// answer, so a refused key simply leaves the string as it was. The list and prompt tests work on
// real files put into the fixture's DOC folder and read the result from the screen cells.
std::string typed_by(const std::string& keys, bool plain) {
    std::string typed;
    for (char c : keys) take_name_key(typed, static_cast<uint8_t>(c), plain);
    return typed;
}

// A refused key does not end the typing, later ones still count: in "a.b.c" the second "." is
// dropped and the "c" goes on with the extension, which gives "A.BC".
TEST_F(NamePrompt, TheInputTakesWhatANameCanHold) {
    struct row {
        const char* keys;
        bool plain;
        const char* typed;
    } rows[] = {
        {"notes1", true, "NOTES1"},
        {"abcdefghij", true, "ABCDEFGH"},             // 8 in a name part
        {"c:\\sub\\x.kvd", true, "CSUBXKVD"},         // plain names: letters and digits only
        {"c:\\sub\\x.kvdx", false, "C:\\SUB\\X.KVD"}, // 3 in an extension
        {"a:b", false, "A:B"},                        // ":" only as the second character
        {"ab:", false, "AB"},
        {"..\\..\\x", false, "..\\..\\X"}, // ".." but no third "."
        {"...", false, ".."},
        {"a.b.c", false, "A.BC"},
        {"\\\\x", false, "\\X"}, // no two backslashes in a row
        {"*-x", false, "*-X"},
        {"*-x", true, "X"},
        {"abcdefgh\\abcdefgh\\abcdefgh", false, "ABCDEFGH\\ABCDEFGH\\AB"}, // 20 in all
    };
    for (const row& r : rows) EXPECT_EQ(typed_by(r.keys, r.plain), r.typed) << r.keys;
    // typed_by throws the answer away, so refusal is checked here directly: false comes back and
    // the text typed so far stays.
    std::string typed = "A";
    EXPECT_FALSE(take_name_key(typed, key_f1, false));
    EXPECT_FALSE(take_name_key(typed, ' ', false));
    EXPECT_EQ(typed, "A");
}

struct name_case {
    const char* name;
    const char* typed;
    typed_name kind;
    const char* full;
};
// gtest finds this by argument type, so it must stay in the namespace of name_case; without it a
// failing case would be printed as raw bytes.
void PrintTo(const name_case& c, std::ostream* os) {
    *os << c.name;
}

// BlockTest already is a gtest fixture, so only the parameter interface is added; every case gets
// its own temporary drive.
class TypedName : public BlockTest, public ::testing::WithParamInterface<name_case> {};

TEST_P(TypedName, BecomesAFullNameOrAPattern) {
    const name_case& c = GetParam();
    // "OLD" becomes a pattern only because this folder exists; "NOTES", where no folder stands, is
    // taken as a file name.
    std::filesystem::create_directories(drive.path / "DOC" / "OLD");
    std::string full;
    // The full name is checked for refused kinds too: "PRN" is a device, yet full still holds
    // C:\DOC\PRN.KVD.
    EXPECT_EQ(resolve_block_name(c.typed, "C:\\DOC\\*.KVD", full), c.kind);
    EXPECT_EQ(full, c.full);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TypedName,
    ::testing::Values(
        name_case{"InThePatternsFolder", "NOTES", typed_name::file, "C:\\DOC\\NOTES.KVD"},
        name_case{"AnExtensionNotEndingInDIsReplaced", "NOTES.TXT", typed_name::file,
                  "C:\\DOC\\NOTES.KVD"},
        name_case{"AnExtensionEndingInDStays", "NOTES.ABD", typed_name::file, "C:\\DOC\\NOTES.ABD"},
        name_case{"ABackslashIsTakenAsTyped", "\\TEXTS\\A", typed_name::file, "\\TEXTS\\A.KVD"},
        name_case{"ADriveIsTakenAsTyped", "D:A", typed_name::file, "D:A.KVD"},
        name_case{"AWildcardIsAPattern", "N*", typed_name::pattern, "C:\\DOC\\N*.KVD"},
        name_case{"ADriveAloneListsItsFolder", "D:", typed_name::pattern, "D:\\*.KVD"},
        name_case{"AFolderListsItsFiles", "OLD", typed_name::pattern, "C:\\DOC\\OLD\\*.KVD"},
        name_case{"AnEmptyNameListsThePatternAgain", "", typed_name::pattern, "C:\\DOC\\*.KVD"},
        name_case{"TheScrapFile", "SCRAP", typed_name::scrap, "C:\\DOC\\SCRAP.KVD"},
        name_case{"Prn", "PRN", typed_name::device, "C:\\DOC\\PRN.KVD"},
        name_case{"Con", "CON", typed_name::device, "C:\\DOC\\CON.KVD"},
        name_case{"Aux", "AUX", typed_name::device, "C:\\DOC\\AUX.KVD"},
        name_case{"Nul", "NUL", typed_name::device, "C:\\DOC\\NUL.KVD"},
        name_case{"Lpt2", "LPT2", typed_name::device, "C:\\DOC\\LPT2.KVD"},
        name_case{"Com1", "COM1", typed_name::device, "C:\\DOC\\COM1.KVD"},
        name_case{"ADeviceInAnotherFolder", "\\X\\LPT1", typed_name::device, "\\X\\LPT1.KVD"}),
    case_name{});

TEST_F(NamePrompt, ThePatternWithoutAnExtensionGivesOneEndingInD) {
    std::string full;
    EXPECT_EQ(resolve_block_name("NOTES", "C:\\DOC\\*", full), typed_name::pattern);
    EXPECT_EQ(full, "C:\\DOC\\NOTES.??D");
}

TEST_F(NamePrompt, TheListShowsBlockFilesSortedTenAPage) {
    // B100 to B122 all have three digits, so sorting by text is also sorting by number.
    for (int i = 0; i < 23; ++i) put_doc_file("B" + std::to_string(100 + i) + ".KVD", "");
    put_doc_file("alpha.KVD", ""); // a host name in small letters: ALPHA for DOS
    put_doc_file("SCRAP.KVD", ""); // never listed
    put_doc_file("A-1-3.KVD", ""); // a field's documents: listed only for read and print
    put_doc_file("OTHER.TXT", "");
    // 23 numbered files and ALPHA make 24; passing false adds A-1-3, which sorts first because "-"
    // comes before letters.
    EXPECT_EQ(block_list("C:\\DOC\\*.KVD", true).size(), 24u);
    const std::vector<std::string> all = block_list("C:\\DOC\\*.KVD", false);
    ASSERT_EQ(all.size(), 25u);
    EXPECT_EQ(all[0], "A-1-3.KVD");
    EXPECT_EQ(all[1], "ALPHA.KVD");
    EXPECT_EQ(all[2], "B100.KVD");

    std::vector<std::string> pages;
    std::string prompt;
    // Runs before each key is read, so pages[0] is the list before the first PgDn and pages[4] the
    // one before Esc.
    keys.before_read = [&] {
        prompt = cells(10, 27, 24);
        // The heading takes 24 cells and a bar, each of the ten rows 12 cells and a bar, so row i
        // starts at 25 + 13 * i in the string.
        std::string page = cells(9, 27, 24) + "|";
        for (int r = 13; r <= 22; ++r) page += cells(r, 33, 12) + "|";
        pages.push_back(page);
    };
    // The 25 names start pages at 0, 10 and 20, which are A-1-3, B108 and B118; the third PgDn
    // stays on the last page and PgUp goes back to B108.
    keys.keys = {key_pgdn, key_pgdn, key_pgdn, key_pgup, key_esc};
    // Filled beforehand, so the check after Esc shows that the prompt itself empties the name.
    char name[path_buffer_size] = "x";
    EXPECT_FALSE(block_name_prompt("Read Block Name:", false, name));
    EXPECT_EQ(name[0], 0);
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[0].substr(0, 25), "      C:\\DOC\\*.KVD      |");
    EXPECT_EQ(pages[0].substr(25, 13), "A-1-3       |");
    EXPECT_EQ(pages[1].substr(25, 13), "B108        |");
    EXPECT_EQ(pages[2].substr(25, 13), "B118        |");
    EXPECT_EQ(pages[2].substr(25 + 5 * 13, 13), "            |"); // the last page: 5 names
    EXPECT_EQ(pages[3], pages[2]);                                // no page past the last
    EXPECT_EQ(pages[4], pages[1]);
    EXPECT_EQ(prompt, "    Read Block Name:    ");
    EXPECT_EQ(windows().level, -1); // the screen restored
}

TEST_F(NamePrompt, ATypedPatternListsAgainWithTheExtensionsShown) {
    put_doc_file("ONE.KVD", "");
    put_doc_file("TWO.ABD", "");
    // THREE sorts between ONE and TWO, so the second row tells whether ".TXT" matched: if it did
    // not, TWO would stand there.
    put_doc_file("THREE.TXT", "");
    // "*.*D" is "*.*" to DOS, which ignores what follows a "*".
    std::string list;
    keys.before_read = [&] {
        list = cells(9, 27, 24) + "|" + cells(13, 33, 12) + "|" + cells(14, 33, 12);
    };
    // The first Enter gives a pattern, so the prompt goes on with the new list; only the second,
    // after a file name, ends it. The hook overwrites its string at each read, which leaves the
    // new list in it.
    keys.keys = {'*', '.', '*', 'd', key_enter, 'o', 'n', 'e', '.', 'k', 'v', 'd', key_enter};
    char name[path_buffer_size];
    ASSERT_TRUE(block_name_prompt("Read Block Name:", false, name));
    EXPECT_EQ(list, "      C:\\DOC\\*.*D       |ONE      KVD|THREE    TXT");
    EXPECT_EQ(std::string(name), "C:\\DOC\\ONE.KVD");
}

} // namespace
