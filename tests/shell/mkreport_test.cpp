// The report source of mkreport: field lines, section blocks and their errors with lines,
// numbers and totals as the editor leaves them, a report written and read back, and the demo
// reports that the build makes, checked byte for byte against values stated here.
#include "form/addendum_file.h"
#include "form/form_tables.h"
#include "form/line_pool.h"
#include "form/lookups.h"
#include "form/report_file.h"
#include "temp_folder.h"
#include "tools/report_source.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using reportsrc::report_source;

const fs::path demo_data = fs::path(KVT_SOURCE_DIR) / "demo" / "data";
const fs::path built_demo = fs::path(KVT_BIN_DIR) / ".." / "demo";

report_source parse(const std::string& text) {
    report_source src;
    std::string error;
    EXPECT_TRUE(reportsrc::parse_report_source(text, "t.txt", src, error)) << error;
    return src;
}

report_source parse_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    report_source src;
    std::string error;
    EXPECT_TRUE(reportsrc::parse_report_source(text, p.string(), src, error)) << error;
    return src;
}

std::string value(const char* id) {
    return find_field(id)->value;
}

// A section's lines as the line pool holds them: text and flags.
using lines = std::vector<std::pair<std::string, int>>;
constexpr int end = line_para_end;
lines section_lines(int section) {
    lines out;
    for (int16_t n = pool().head[section]; n != no_line; n = pool_line(n)->next)
        out.emplace_back(pool_line(n)->text, pool_line(n)->flags);
    return out;
}

// The paragraphs of a section as the line pool holds them: lines joined up to each
// paragraph end (a space between two lines unless the first ends in a hyphen). Fails the
// test for a line longer than the addendum's word wrap allows.
std::vector<std::string> pool_paragraphs(int section) {
    std::vector<std::string> out;
    bool open = false;
    for (int16_t n = pool().head[section]; n != no_line; n = pool_line(n)->next) {
        const line_record& r = *pool_line(n);
        EXPECT_LE(std::strlen(r.text), static_cast<size_t>(wrap_width)) << r.text;
        if (!open) {
            out.emplace_back(r.text);
        } else {
            if (!out.back().empty() && out.back().back() != '-') out.back() += ' ';
            out.back() += r.text;
        }
        open = !(r.flags & line_para_end);
    }
    if (out.size() == 1 && out[0].empty()) out.clear(); // an empty section's one line
    return out;
}

// The paragraphs the source gives each section of the section table.
std::vector<std::string> source_paragraphs(const report_source& src, int section) {
    for (const auto& s : src.sections)
        if (find_section(s.name.c_str()) == section) return s.paragraphs;
    return {};
}

// A report file read byte by byte as the file format lays it out, without the programs'
// reader: the header, the values up to their NULs, and the checksum summed by the format's
// rule (each value byte's remainder by 8, taken with the sign of the byte as a signed
// number, added into 8 bits; stored modulo 255).
struct raw_report {
    std::string header;
    std::vector<std::string> values;
    int checksum = -1;
    bool whole = false; // the last value ends the file with its NUL
};

raw_report read_raw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    raw_report r;
    if (bytes.size() < 129) return r;
    r.header = bytes.substr(0, 128);
    EXPECT_EQ('\x1A', bytes[128]);
    int sum = 0;
    std::string value;
    for (size_t i = 129; i < bytes.size(); ++i) {
        const int b = static_cast<unsigned char>(bytes[i]);
        const int as_signed = b < 128 ? b : b - 256;
        const int rem = as_signed < 0 ? -(-as_signed % 8) : as_signed % 8;
        sum = (sum + rem + 256) % 256;
        if (b == 0) {
            r.values.push_back(value);
            value.clear();
        } else {
            value += bytes[i];
        }
    }
    r.whole = value.empty();
    r.checksum = sum % 255;
    return r;
}

uint8_t header_byte(const raw_report& r, size_t at) {
    return static_cast<uint8_t>(r.header.at(at));
}

TEST(ReportSource, ReadsFieldsAndSections) {
    const report_source src = parse("# a comment\r\n"
                                    "a-1-4 =   1234 Elm Street  \r\n"
                                    "\n"
                                    "E-1-25 = \"  two spaces in front\"\n"
                                    "A-1-2 =\n"
                                    "[SECTION c-1-3]\n"
                                    "\n"
                                    "  Indented first line\n"
                                    "   and its continuation.\n"
                                    "\n"
                                    "\n"
                                    "Hard end\\\n"
                                    "Next = not a field\n"
                                    "# a comment, not text\n"
                                    "\n"
                                    "[SECTION 2]\n"
                                    "Caf\xC3\xA9 \xC2\xBD\n");
    ASSERT_EQ(3u, src.fields.size());
    EXPECT_EQ("A-1-4", src.fields[0].id);
    EXPECT_EQ("1234 Elm Street", src.fields[0].value);
    EXPECT_EQ(2, src.fields[0].line);
    EXPECT_EQ("  two spaces in front", src.fields[1].value);
    EXPECT_EQ("", src.fields[2].value);

    ASSERT_EQ(2u, src.sections.size());
    EXPECT_EQ("C-1-3", src.sections[0].name);
    EXPECT_EQ(6, src.sections[0].line);
    const std::vector<std::string> c13 = {"  Indented first line and its continuation.", "", "",
                                          "Hard end", "Next = not a field"};
    EXPECT_EQ(c13, src.sections[0].paragraphs);
    EXPECT_EQ(std::vector<std::string>{"Caf\x82 \xAB"}, src.sections[1].paragraphs); // CP437
}

TEST(ReportSource, FaultsNameTheirLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"Z-1-1 = x\n", "t.txt:1: unknown field Z-1-1"},
        {"# state\nA-1-6 = Ohio St\n", "t.txt:2: A-1-6 is 7 characters long; its width is 6"},
        {"A-1-6 = OH\nA-1-5 = Brookside\na-1-6 = IN\n",
         "t.txt:3: A-1-6 given twice (first on line 1)"},
        {"B-1-2 = twelve\n", "t.txt:1: B-1-2 takes a number, not \"twelve\""},
        {"E-1-21 = 5\n", "t.txt:1: E-1-21 is calculated by the program; leave it out"},
        {"B-2-5 = 10\nB-2-4 = 5\n",
         "t.txt:1: B-2-5 is computed from B-2-4 and the others; leave it out"},
        {"E-1-19 = 3\nE-1-18 = 6\n",
         "t.txt:1: E-1-19 is computed from E-1-18 and the others; leave it out"},
        {"C-1-1 = \xC3\xA9\n", "t.txt:1: C-1-1 takes one mark such as X"},
        {"A-1-1 = 12\xE2\x82\xAC\n", "t.txt:1: A-1-1: character U+20AC is not in code page 437"},
        {"just words\n", "t.txt:1: expected 'FIELD-ID = value' or '[SECTION name]'"},
        {"[SECTON 1]\n", "t.txt:1: expected '[SECTION name]'"},
        {"[SECTION Z-9-9]\n", "t.txt:1: unknown section Z-9-9 (the sections are 1, B-1-1"},
        {"[SECTION 1]\nx\n[SECTION 1]\n", "t.txt:3: section 1 given twice (first on line 1)"},
        {"[SECTION 2]\nok\nsee\there\n", "t.txt:3: control character U+0009 (use spaces)"},
    };
    for (const auto& c : cases) {
        report_source src;
        std::string error;
        EXPECT_FALSE(reportsrc::parse_report_source(c.text, "t.txt", src, error)) << c.text;
        EXPECT_EQ(0u, error.find(c.error)) << c.text << "\n  gave: " << error;
    }
}

TEST(ReportSource, NumbersAreFormattedAndTotalsComputed) {
    temp_folder t;
    reportsrc::tool_session session(t.path);

    reportsrc::apply_values(parse("A-1-1 = 12K\n"
                                  "B-1-2 = 1500\nB-2-4 = 3K\nC-2-7 = 12K\n"
                                  "E-1-8 = 100\nE-1-12 = 20.5\nE-1-18 = 10\nE-1-20 = 26\n"));
    EXPECT_EQ("12K", value("A-1-1")); // a TEXT field keeps what was written
    EXPECT_EQ("       1500", value("B-1-2"));
    EXPECT_EQ("         3K", value("B-2-4"));
    EXPECT_EQ("       4500", value("B-2-5")); // 1500 + 3000
    EXPECT_EQ("    120.50", value("E-1-17")); // 100 + 20.5
    EXPECT_EQ("     12.05", value("E-1-19")); // 10 % of 120.50
    EXPECT_EQ("    106.55", value("E-1-21")); // 120.50 + 12.05 - 26

    // Without any invoice figure nothing is computed: a new report's Amount Due stays.
    reportsrc::apply_values(parse("B-1-1 = Done.\n"));
    EXPECT_EQ("", value("B-2-5"));
    EXPECT_EQ("", value("E-1-17"));
    EXPECT_EQ("", value("E-1-19"));
    EXPECT_EQ("      0.00", value("E-1-21"));
}

TEST(ReportSource, ReportIsWrittenAsTheProgramsReadIt) {
    temp_folder t;
    const std::string a70(70, 'a'), x77(77, 'x'), x46(46, 'x');
    const report_source src = parse("A-1-2 = Caf\xC3\xA9\nA-1-4 = 1234 Elm Street\nE-1-8 = 100\n"
                                    "[SECTION B-1-3]\n" +
                                    a70 + " self-contained\nword\n\nEnd of it.\\\nNext.\n" +
                                    "[SECTION 1]\n" + x77 + x77 + x46 + "\n");
    std::string error;
    ASSERT_TRUE(reportsrc::write_report(src, "t.txt", "test.kvt", t.path, error)) << error;
    EXPECT_TRUE(fs::is_regular_file(t.path / "DATA" / "TEST.KVT"));
    EXPECT_TRUE(fs::is_regular_file(t.path / "ADD" / "TEST.KVA"));

    // The bytes: magic, version 5, the values in table order (A-1-2 is value 1, A-1-4 value
    // 3, E-1-8 value 41, the invoice total E-1-17 value 50, the tax E-1-19 value 52, the
    // amount due E-1-21 value 54), every other value empty.
    const raw_report raw = read_raw(t.path / "DATA" / "TEST.KVT");
    EXPECT_EQ(std::string("KVT:\0", 5), raw.header.substr(0, 5));
    EXPECT_EQ(5, header_byte(raw, 6));
    ASSERT_EQ(235u, raw.values.size());
    EXPECT_TRUE(raw.whole);
    std::vector<std::string> want(235);
    want[1] = "Caf\x82"; // code page 437
    want[3] = "1234 Elm Street";
    want[41] = want[50] = want[54] = "    100.00";
    want[52] = "      0.00";
    EXPECT_EQ(want, raw.values);
    // "Caf\x82" adds 3 + 1 + 6 - 6, "1234 Elm Street" 47, "    100.00" 7 three times,
    // "      0.00" 6; NULs and spaces nothing.
    EXPECT_EQ(78, raw.checksum);
    EXPECT_EQ(78, header_byte(raw, 127));

    reportsrc::tool_session session(t.path);
    ASSERT_EQ(0, read_report("C:\\DATA\\TEST.KVT"));
    EXPECT_EQ("1234 Elm Street", value("A-1-4"));
    EXPECT_EQ("    100.00", value("E-1-21"));

    // Wrapped at a space or after a hyphen, a word too long for a line cut at the width.
    ASSERT_TRUE(create_pool());
    load_addendum(addendum_of_other, -1, "C:\\ADD\\TEST.KVA");
    const lines b13 = {{a70 + " self-", 0},
                       {"contained word", end},
                       {"", end},
                       {"End of it.", end},
                       {"Next.", end}};
    EXPECT_EQ(b13, section_lines(find_section("B-1-3")));
    const lines s1 = {{x77, 0}, {x77, 0}, {x46, end}};
    EXPECT_EQ(s1, section_lines(find_section("1")));
    EXPECT_EQ((lines{{"", 0}}), section_lines(find_section("2")));

    // The DEFAULTS report keeps both files in DEFPATH; without text there is no addendum.
    ASSERT_TRUE(reportsrc::write_report(parse("D-1-4 = M. Holloway\n"), "t.txt", "DEFAULTS.KVT",
                                        t.path, error))
        << error;
    EXPECT_TRUE(fs::is_regular_file(t.path / "DEF" / "DEFAULTS.KVT"));
    EXPECT_FALSE(fs::exists(t.path / "DEF" / "DEFAULTS.KVA"));

    EXPECT_FALSE(reportsrc::write_report(src, "t.txt", "toolongname.kvt", t.path, error));
    EXPECT_NE(std::string::npos, error.find("not a DOS name")) << error;
}

// The demo's numbers as the data-entry program stores them, right-aligned in their width:
// the costs and their sum B-2-5, the fees and their total E-1-17, the tax E-1-19 at E-1-18
// percent of it, and the amount due E-1-21, total plus tax less the deposit E-1-20.
using field_values = std::vector<std::pair<const char*, const char*>>;
const field_values sample_numbers = {
    {"B-1-2", "       2850"}, {"B-1-4", "       1200"}, {"B-2-2", "       1650"},
    {"B-2-4", "        900"}, {"B-2-5", "       6600"}, {"C-2-7", "       4500"},
    {"E-1-8", "    125.00"},  {"E-1-10", "     35.00"}, {"E-1-12", "     21.00"},
    {"E-1-17", "    181.00"}, {"E-1-18", "6.5"},        {"E-1-19", "     11.77"},
    {"E-1-20", "     50.00"}, {"E-1-21", "    142.77"},
};
const field_values defaults_numbers = {
    {"E-1-8", "    125.00"},
    {"E-1-17", "    125.00"},
    {"E-1-19", "      0.00"},
    {"E-1-21", "    125.00"},
};

// The reports the build made from demo/data/, byte for byte: each text as its source line
// gives it, the numbers above, every other value empty, the checksum the format's; read
// back section for section (a section the sample does not hold comes from the DEFAULTS
// report); every page of the sample but the custom one holds something.
TEST(DemoReports, BuiltFilesHoldTheirSources) {
    const report_source defaults = parse_file(demo_data / "defaults.txt");
    const struct {
        const char* source;
        const char* report;
        const char* host;
        const char* addendum;
        const field_values& numbers;
        bool every_page;
    } demo[] = {
        {"defaults.txt", "C:\\DEF\\DEFAULTS.KVT", "DEF/DEFAULTS.KVT", "C:\\DEF\\DEFAULTS.KVA",
         defaults_numbers, false},
        {"sample.txt", "C:\\DATA\\SAMPLE.KVT", "DATA/SAMPLE.KVT", "C:\\ADD\\SAMPLE.KVA",
         sample_numbers, true},
    };
    for (const auto& d : demo) {
        SCOPED_TRACE(d.source);
        const report_source src = parse_file(demo_data / d.source);
        std::vector<std::string> expected(value_count);
        for (const auto& f : src.fields)
            expected[static_cast<size_t>(value_index(f.id.c_str()))] = f.value;
        for (const auto& [id, text] : d.numbers)
            expected[static_cast<size_t>(value_index(id))] = text;

        const raw_report raw = read_raw(built_demo / d.host);
        EXPECT_EQ(std::string("KVT:\0", 5), raw.header.substr(0, 5));
        EXPECT_EQ(5, header_byte(raw, 6));
        EXPECT_TRUE(raw.whole);
        EXPECT_EQ(expected, raw.values);
        EXPECT_EQ(raw.checksum, header_byte(raw, 127));

        reportsrc::tool_session session(built_demo);
        ASSERT_EQ(0, read_report(d.report));
        EXPECT_EQ(raw.checksum, report().checksum % 255);
        for (int s = 0; d.every_page && s < screen_count - 1; ++s) {
            bool filled = false;
            for (field_def* f = screen_table()[s].fields; f->ftype != ftype_end; ++f)
                filled = filled || (kind_of(*f) != CALC && f->value[0]);
            EXPECT_TRUE(filled) << "screen " << s << " is empty";
        }
        ASSERT_TRUE(create_pool());
        load_addendum(addendum_of_other, -1, d.addendum);
        for (int j = 0; j < section_count; ++j) {
            std::vector<std::string> want = source_paragraphs(src, j);
            if (want.empty()) want = source_paragraphs(defaults, j);
            EXPECT_EQ(want, pool_paragraphs(j)) << section_table[j].name;
        }
    }
}

TEST(DemoReports, DefaultsFillEverySectionAndTheSampleOverflowsOne) {
    const report_source defaults = parse_file(demo_data / "defaults.txt");
    for (int j = 0; j < section_count; ++j)
        EXPECT_FALSE(source_paragraphs(defaults, j).empty()) << section_table[j].name;

    reportsrc::tool_session session(built_demo);
    ASSERT_EQ(0, read_report("C:\\DATA\\SAMPLE.KVT"));
    EXPECT_EQ("See Attached Addendum.", value("C-1-3"));
    ASSERT_TRUE(create_pool());
    load_addendum(addendum_of_other, -1, "C:\\ADD\\SAMPLE.KVA");
    int chars = 0;
    for (const std::string& p : pool_paragraphs(find_section("C-1-3")))
        chars += static_cast<int>(p.size());
    EXPECT_GT(chars, find_field("C-1-3")->width); // more than the field could hold
}

} // namespace
