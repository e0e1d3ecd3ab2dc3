// The addendum file: the bytes of its line records and empty-section marks, no file for an
// addendum without text, sections taken from the DEFAULTS report's file with their flags,
// a section taken from another report, the pool running out, a save killed before the new
// file takes the old one's place, and the save that a memory failure makes.
#include "common/common_hooks.h"
#include "common/memory.h"
#include "form/addendum_file.h"
#include "form/line_pool.h"
#include "form/report_fixture.h"
#include "form/report_saving.h"
#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Checks how save_addendum and load_addendum move section text between the line pool and files in
// a temporary folder tree. build links lines into a pool section and lines_of reads them back,
// while rec and addendum_bytes put together file bytes independently of the code under test.
// Loading tests write such files and compare the pool; saving tests fill the pool and compare the
// file. The pool is shared state, so new_run replaces it wherever a load must not see earlier
// lines. The death tests end the program in a child process and then look at the files it left.
struct tline {
    std::string text;
    uint8_t flags = 0;
    uint8_t spare = 0;
    bool operator==(const tline&) const = default;
};
// Used in failure messages. The int casts matter because a uint8_t would be printed as a
// character.
std::ostream& operator<<(std::ostream& o, const tline& l) {
    return o << '{' << l.text << ", " << int(l.flags) << ", " << int(l.spare) << '}';
}
using lines = std::vector<tline>;

// Section numbers in the section-name table.
constexpr int sec_1 = 0, sec_b11 = 1, sec_b13 = 2, sec_c13 = 5, sec_2 = 9;

// Low byte first: 258 becomes 02 01, and -1 becomes FF FF. The cast to unsigned keeps the shift
// from spreading the sign.
std::string word(int16_t v) {
    return {static_cast<char>(static_cast<uint16_t>(v) & 0xFF),
            static_cast<char>(static_cast<uint16_t>(v) >> 8)};
}
// A line record typed from the layout: length, previous, next, text, NUL, flags, spare.
std::string rec(int16_t prev, int16_t next, const std::string& text, uint8_t flags = 0,
                uint8_t spare = 0) {
    // The length byte counts everything after itself: two links of 2 bytes, the text, NUL, flags
    // and spare. "Hello" therefore gives 12 in a record of 13 bytes.
    return std::string(1, static_cast<char>(text.size() + 7)) + word(prev) + word(next) + text +
           '\0' + static_cast<char>(flags) + static_cast<char>(spare);
}
// A section whose only line has no text gives these same bytes, so a file cannot tell it from a
// section without lines.
std::string empty_rec(uint8_t flags = 0, uint8_t spare = 0) {
    return rec(-1, -1, "", flags, spare);
}
// A file of ten sections: `sections[j]`'s lines as records (numbered from 1 in the file),
// an empty-section mark for a section without lines.
std::string addendum_bytes(const std::vector<lines>& sections) {
    std::string b(1, '\x02');
    for (int j = 0; j < section_count; ++j) {
        // A vector shorter than section_count is filled up with marks, so callers may give just
        // the first sections.
        if (j >= static_cast<int>(sections.size()) || sections[j].empty()) {
            b += empty_rec();
            continue;
        }
        const lines& ls = sections[j];
        // Numbering restarts in each section. Three lines get previous links -1, 1, 2 and next
        // links 2, 3, -1.
        for (size_t i = 0; i < ls.size(); ++i)
            b += rec(i == 0 ? -1 : static_cast<int16_t>(i),
                     i + 1 == ls.size() ? -1 : static_cast<int16_t>(i + 2), ls[i].text, ls[i].flags,
                     ls[i].spare);
    }
    return b;
}

struct AddendumFile : report_tree {
    const std::string own_host = "c/ADD/R.KVA";
    const std::string defaults_host = "c/DEF/DEFAULTS.KVA";

    void SetUp() override {
        report_tree::SetUp();
        ASSERT_TRUE(create_pool());
    }

    // Returns the pool numbers in line order, which tests need to work out the links a save
    // writes. The section should be empty beforehand: its head is overwritten, and lines already
    // there are not freed.
    std::vector<int16_t> build(int s, const lines& ls) {
        std::vector<int16_t> numbers;
        for (const tline& l : ls) {
            // The first line's prev and the last line's next are not set below, so this relies on
            // alloc_line handing out records with both links at no_line.
            int16_t n = alloc_line();
            EXPECT_NE(n, no_line);
            line_record& r = *pool_line(n);
            std::strcpy(r.text, l.text.c_str());
            r.flags = l.flags;
            r.spare = l.spare;
            if (numbers.empty()) {
                pool().head[s] = n;
            } else {
                r.prev = numbers.back();
                pool_line(numbers.back())->next = n;
            }
            numbers.push_back(n);
        }
        return numbers;
    }
    static lines lines_of(int s) {
        lines out;
        int16_t prev = no_line;
        // Follows the next links and checks each prev link on the way, so every comparison of a
        // section's text also tests its back links.
        for (int16_t n = pool().head[s]; n != no_line; n = pool_line(n)->next) {
            const line_record& r = *pool_line(n);
            EXPECT_EQ(prev, r.prev) << "section " << s;
            out.push_back({r.text, r.flags, r.spare});
            prev = n;
        }
        return out;
    }
    // A fresh pool, as a new run of the program has.
    static void new_run() {
        release_pool();
        ASSERT_TRUE(create_pool());
    }
    // The DEFAULTS report's file: C-1-3 has two paragraphs, "2" one line.
    void put_defaults(const std::string& where = "c/DEF/DEFAULTS.KVA") {
        std::vector<lines> d(section_count);
        // Only "ends here" is marked as a paragraph end. "last" is left unmarked on purpose, to
        // show that loading adds the mark.
        d[sec_c13] = {{"Default one"}, {"ends here", line_para_end}, {"second"}, {"last"}};
        d[sec_2] = {{"def end", 0, 4}};
        put(where, addendum_bytes(d));
    }
};

// The file holds only 0 and line_para_end, which is 1. Loading adds 8 to all four lines, 2 to
// those of the first paragraph, and 1 to the last line. So "ends here" becomes 1 + 2 + 8 = 0x0B,
// and "last" becomes 1 + 8 = 0x09.
const lines default_c13 = {
    {"Default one", 0x0A}, {"ends here", 0x0B}, {"second", 0x08}, {"last", 0x09}};
// What a section holds after a load that found no text for it: a single line with empty text and
// zero flags, not an empty chain.
const lines one_empty_line = {{""}};

TEST_F(AddendumFile, SaveWritesEveryLineAndAMarkForEachEmptySection) {
    std::vector<int16_t> n = build(sec_1, {{"Hello"}, {"World", line_para_end, 5}});
    build(sec_c13, {{"", line_para_end, 3}}); // emptied: its one line's flags and spare
    EXPECT_EQ(0, save_addendum());
    // A save writes the pool's own line numbers as links, here n[0] and n[1], unlike
    // addendum_bytes, which counts from 1.
    std::string want = "\x02" + rec(-1, n[1], "Hello") + rec(n[0], -1, "World", 1, 5);
    // The emptied section is stored as a mark too, but with flags 1 and spare 3 from its one line;
    // the other marks hold zeros.
    for (int j = 1; j < section_count; ++j) want += j == sec_c13 ? empty_rec(1, 3) : empty_rec();
    EXPECT_EQ(want, get(own_host));
    EXPECT_FALSE(exists("c/DEF/R.KVA"));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(root / "c/ADD"),
                               std::filesystem::directory_iterator()))
        << "no new file left behind";
}

TEST_F(AddendumFile, AnAddendumWithoutTextLeavesNoFile) {
    // An older file must be there so that the save has something to delete.
    put(own_host, "an older addendum");
    build(sec_1, {{"default text", line_default}}); // default lines are not the report's text
    build(sec_b11, {{""}});
    EXPECT_EQ(0, save_addendum());
    EXPECT_FALSE(exists(own_host));
    // A file that is already gone counts as success, not as a failed delete.
    EXPECT_EQ(0, save_addendum()); // nothing to delete now
    EXPECT_FALSE(exists(own_host));
}

TEST_F(AddendumFile, ASaveThatFailsSaysSoAndLeavesTheOldFile) {
    put(own_host, "the previous addendum");
    // Read-only blocks both ways a save can change the file: replacing it, tried first, and
    // deleting it, tried with an empty pool below.
    ASSERT_EQ(0, plat::dos_set_attr("C:\\ADD\\R.KVA", plat::attr_read_only));
    build(sec_1, {{"new text"}});
    EXPECT_EQ(1, save_addendum()) << "a read-only file is not replaced";
    EXPECT_EQ("the previous addendum", get(own_host));
    release_pool();
    ASSERT_TRUE(create_pool()); // no text: the file is to be deleted, which it refuses
    EXPECT_EQ(1, save_addendum());
    EXPECT_EQ("the previous addendum", get(own_host));
    // Cleared so that the next failure can come only from the missing folder.
    ASSERT_EQ(0, plat::dos_set_attr("C:\\ADD\\R.KVA", 0));

    set_location(ADDPATH, "C:", "\\NOPE\\");
    // The pool was renewed above and holds no text, so a line is needed to make the save try to
    // write a file.
    build(sec_1, {{"new text"}});
    EXPECT_EQ(1, save_addendum()) << "no such folder";
    EXPECT_EQ((std::vector<std::string>{"R.KVA"}), [&] {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(root / "c/ADD"))
            names.push_back(e.path().filename().string());
        return names;
    }()) << "no new file left behind";
}

TEST_F(AddendumFile, EmptiedSectionComesFromTheDefaultsNextTime) {
    put_defaults();
    build(sec_1, {{"Mine", line_para_end, 2}, {"more"}});
    // One empty line is saved as an empty mark, which is what sends the later load to the
    // defaults.
    build(sec_c13, {{""}});
    save_addendum();

    new_run();
    load_addendum(addendum_of_report, -1, nullptr);
    // "more" comes back with flags 0: the last line of the report's own text is not made a
    // paragraph end, as it is for default text.
    EXPECT_EQ((lines{{"Mine", line_para_end, 2}, {"more"}}), lines_of(sec_1))
        << "the report's own lines carry no default flags";
    EXPECT_EQ(default_c13, lines_of(sec_c13));
    EXPECT_EQ((lines{{"def end", 0x0B, 4}}), lines_of(sec_2));
    EXPECT_EQ(one_empty_line, lines_of(sec_b13)) << "empty in both files";
}

TEST_F(AddendumFile, OneSectionFromTheDefaultsIsMarkedDefaultText) {
    put_defaults();
    std::vector<int16_t> mine = build(sec_1, {{"keep"}});
    build(sec_c13, {{"replaced"}});
    // With no path given, the text comes from the DEFAULTS file, and only the named section is
    // replaced.
    load_addendum(addendum_of_other, sec_c13, nullptr);
    EXPECT_EQ(default_c13, lines_of(sec_c13));
    // The same pool number, not just the same text, shows that the section was never freed and
    // loaded again.
    EXPECT_EQ(mine[0], pool().head[sec_1]) << "sections not named keep their lines";
    EXPECT_EQ((lines{{"keep"}}), lines_of(sec_1));

    // Not in DEFPATH: ADDPATH is looked in.
    std::filesystem::rename(root / defaults_host, root / "c/ADD/DEFAULTS.KVA");
    load_addendum(addendum_of_other, sec_2, nullptr);
    EXPECT_EQ((lines{{"def end", 0x0B, 4}}), lines_of(sec_2));
}

TEST_F(AddendumFile, MissingFileTakesEverySectionFromTheDefaults) {
    // The report has no file of its own here, and the defaults lie only in ADDPATH, so both
    // fallbacks are taken in one load.
    put_defaults("c/ADD/DEFAULTS.KVA");
    load_addendum(addendum_of_report, -1, nullptr);
    EXPECT_EQ(default_c13, lines_of(sec_c13));
    EXPECT_EQ(one_empty_line, lines_of(sec_1));

    // Without the DEFAULTS file either, every section is one empty line.
    std::filesystem::remove(root / "c/ADD/DEFAULTS.KVA");
    new_run();
    load_addendum(addendum_of_report, -1, nullptr);
    for (int j = 0; j < section_count; ++j) EXPECT_EQ(one_empty_line, lines_of(j)) << j;
}

// Bytes this process has read from files so far (Linux).
long long bytes_read() {
    // The rchar counter covers the whole process, including this read of the counter itself. The
    // result is -1 if the file or the key is not there.
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

TEST_F(AddendumFile, TheDefaultsFileIsReadOnceForAllTheSectionsItFills) {
    // Every section of the report stored empty but the first; the defaults' long last
    // section makes each further pass over their file cost its whole size.
    std::vector<lines> d(section_count);
    d[sec_c13] = {{"Default one", line_para_end}};
    // Each text has 30 characters plus 1 to 3 digits, and each record adds 8 bytes. The 120
    // records come to 4810 bytes, so a second pass over them would go well beyond the 2048 bytes
    // of slack allowed below.
    for (int i = 0; i < 120; ++i)
        d[sec_2].push_back({"a default line of some length " + std::to_string(i)});
    const std::string defaults = addendum_bytes(d);
    put(defaults_host, defaults);
    const std::string own = addendum_bytes({{{"Mine", line_para_end}}});
    put(own_host, own);
    if (bytes_read() < 0) GTEST_SKIP() << "no /proc/self/io";
    // Taken after the test files are written, so that the difference covers little besides the
    // load.
    const long long before = bytes_read();
    load_addendum(addendum_of_report, -1, nullptr);
    const long long read = bytes_read() - before;
    EXPECT_EQ((lines{{"Mine", line_para_end}}), lines_of(sec_1));
    EXPECT_EQ((lines{{"Default one", 0x0B}}), lines_of(sec_c13));
    EXPECT_EQ(120u, lines_of(sec_2).size());
    EXPECT_LT(read, static_cast<long long>(own.size() + defaults.size()) + 2048)
        << "the DEFAULTS file read more than once";
}

TEST_F(AddendumFile, DefaultsReportReadsItsOwnFileFromDefpathOrAddpath) {
    // The name is given in lower case and with its extension, and must still be recognised as the
    // DEFAULTS report.
    set_report_name("defaults.kvt");
    std::vector<lines> own(section_count);
    own[sec_1] = {{"template", 0, 0}};
    // Written only to ADDPATH, so the load has to fall back to it, while the save further down
    // still goes to DEFPATH.
    put("c/ADD/DEFAULTS.KVA", addendum_bytes(own));
    load_addendum(addendum_of_report, -1, nullptr);
    EXPECT_EQ((lines{{"template"}}), lines_of(sec_1)) << "read as the report's own lines";
    save_addendum();
    EXPECT_TRUE(exists(defaults_host)) << "saved to DEFPATH";
}

TEST_F(AddendumFile, SectionFromAnotherReport) {
    put_defaults();
    std::vector<lines> other(section_count);
    other[sec_b11] = {{"a", 0, 1}, {"b"}};
    other[sec_c13] = {}; // stored empty: its text comes from the defaults
    put("c/DATA/OTHER.KVA", addendum_bytes(other));
    build(sec_1, {{"keep"}});

    load_addendum(addendum_of_other, sec_b11, "C:\\DATA\\OTHER.KVA");
    // "a" keeps flags 0 and spare 1 from the file, while "b" gains line_para_end though the file
    // has 0 for it. The report's own text is loaded without that addition.
    EXPECT_EQ((lines{{"a", 0, 1}, {"b", line_para_end}}), lines_of(sec_b11))
        << "no default flags; the last line ends its paragraph";
    load_addendum(addendum_of_other, sec_c13, "C:\\DATA\\OTHER.KVA");
    EXPECT_EQ(default_c13, lines_of(sec_c13));
    EXPECT_EQ((lines{{"keep"}}), lines_of(sec_1));
}

TEST_F(AddendumFile, PoolRunningOutDropsTheRestOfTheSection) {
    std::vector<lines> file(section_count);
    file[sec_1] = {{"x1"}, {"x2"}, {"x3"}};
    put(own_host, addendum_bytes(file));
    std::vector<int16_t> taken;
    // Empties the pool, then gives two lines back, so the load finds room for exactly two of the
    // section's three lines.
    for (int16_t n; (n = alloc_line()) != no_line;) taken.push_back(n);
    free_line(taken[0]);
    free_line(taken[1]);
    load_addendum(addendum_of_report, -1, nullptr);
    // "x2" ends the chain properly although its record in the file names a following line.
    EXPECT_EQ((lines{{"x1"}, {"x2"}}), lines_of(sec_1));
    // Later sections do not even get their one empty line, so after such a load a section's head
    // can be no_line.
    EXPECT_EQ(no_line, pool().head[sec_b11]);
}

// Does the same pool setup on top of report_death, for tests in which the program ends. What the
// child process changes in memory is lost to the test, but its files remain to be checked.
struct AddendumFileDeath : report_death {
    void SetUp() override {
        report_death::SetUp();
        ASSERT_TRUE(create_pool());
    }
    // Stands in for the allocator and fails at any size, so even a request for 10 bytes takes the
    // memory failure path.
    static void* no_memory(size_t) { return nullptr; }
};

TEST_F(AddendumFileDeath, KilledBeforeTheNewFileTakesItsPlace) {
    put("c/ADD/R.KVA", "the previous addendum");
    int16_t n = alloc_line();
    std::strcpy(pool_line(n)->text, "new text");
    pool().head[sec_1] = n;
    // The hook runs when the new text is ready but the old file is still in place. SIGKILL cannot
    // be caught, so no cleanup code gets a chance to run.
    report().before_replace = [](const char*) { kill(getpid(), SIGKILL); };
    EXPECT_EXIT(save_addendum(), ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ("the previous addendum", get("c/ADD/R.KVA"));
}

TEST_F(AddendumFileDeath, MemoryFailureSavesReportAndAddendum) {
    empty_all_values();
    set_value("A-1-1", "SAVED");
    int16_t n = alloc_line();
    std::strcpy(pool_line(n)->text, "kept");
    pool().head[sec_1] = n;
    header_fields h;
    // Each number equals the low four bits of its letter's ASCII code: S is 0x53 and gives 3, V is
    // 0x56 and gives 6. The sum is 19.
    h.checksum = 3 + 1 + 6 + 5 + 4; // S A V E D
    const std::string report_want = report_bytes(h, {"SAVED"}, 234);
    std::string addendum_want = "\x02" + rec(-1, -1, "kept");
    for (int j = 1; j < section_count; ++j) addendum_want += empty_rec();

    // The failure path reaches the save only through this hook, and one call has to write both the
    // report and its addendum.
    common_hooks().memory_failure_save = [](memory_failure) { save_report_files(); };
    set_editing_flag(true);
    set_allocator_for_test(no_memory);
    EXPECT_EXIT(allocate(10), ::testing::ExitedWithCode(8), "");
    EXPECT_EQ(report_want, get(report_host));
    EXPECT_EQ(addendum_want, get("c/ADD/R.KVA"));

    // Both files are removed so that the next check cannot pass on what the first failure saved.
    std::filesystem::remove(root / report_host);
    std::filesystem::remove(root / "c/ADD/R.KVA");
    // One byte more than the work buffer holds must fail the same way as an allocation: save both
    // files, then exit with code 8.
    EXPECT_EXIT(get_buf(work_buffer_size + 1), ::testing::ExitedWithCode(8), "");
    EXPECT_EQ(report_want, get(report_host));
    EXPECT_EQ(addendum_want, get("c/ADD/R.KVA"));

    // Outside editing nothing is saved.
    std::filesystem::remove(root / report_host);
    // The hook is still set, so the flag alone decides that nothing is written; the exit code
    // stays 8.
    set_editing_flag(false);
    EXPECT_EXIT(allocate(10), ::testing::ExitedWithCode(8), "");
    EXPECT_FALSE(exists(report_host));
}

} // namespace
