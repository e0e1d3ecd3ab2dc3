// The filled form as PDF: the demo's sample report gives a page per screen and then its
// addendum pages; each page holds the rows of its screen as drawn and the report's values;
// started inside a qshel session it finds the report by name and writes to a DOS path.
#include "form/form_tables.h"
#include "form/line_pool.h"
#include "pdf/form_screens.h"
#include "pdf/form_session.h"
#include "pdf_support.h"
#include "platform/cp437.h"

#include <algorithm>
#include <sstream>

namespace {

using namespace pdftest;

const fs::path sample = fs::path(KVT_BIN_DIR) / ".." / "demo" / "DATA" / "SAMPLE.KVT";
const fs::path demo_config = fs::path(KVT_SOURCE_DIR) / "demo" / "qshel.cfg";

// The screens the sample shows (the custom page has no definition file in the demo).
const std::vector<std::string> sample_screens = {"A-1", "B-1", "B-2", "C-1", "C-2", "D-1",
                                                 "E-1", "F-1", "G-1", "G-2", "G-3"};

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string squeeze(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    return trim(out);
}

std::string no_blanks(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

// A screen's rows as text: glyphs as UTF-8, the line characters (drawn as lines, not text)
// and invisible characters as blanks; trailing blanks and empty rows dropped.
std::vector<std::string> rows_of(const pdf::screen_picture& p) {
    std::vector<std::string> rows;
    for (int r = 0; r < plat::screen_rows; ++r) {
        std::string row;
        for (int c = 0; c < plat::screen_cols; ++c) {
            const uint8_t ch = p.cells[(r * 80 + c) * 2], attr = p.cells[(r * 80 + c) * 2 + 1];
            const bool shows = (attr & 15) != ((attr >> 4) & 7) && !(ch >= 0xB0 && ch <= 0xDF);
            const plat::utf8_glyph& g = plat::cp437_utf8[shows ? ch : ' '];
            row.append(g.bytes, g.size);
        }
        while (!row.empty() && row.back() == ' ') row.pop_back();
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

// Lines with as many leading blanks taken off as all of them have.
std::vector<std::string> dedent(std::vector<std::string> lines) {
    size_t common = std::string::npos;
    for (const auto& l : lines) common = std::min(common, l.find_first_not_of(' '));
    for (auto& l : lines) l = l.substr(std::min(common, l.size()));
    return lines;
}

struct SampleForm : ::testing::Test {
    static std::vector<std::vector<std::string>> pages;
    static void SetUpTestSuite() {
        temp_folder t("sample_form");
        const fs::path pdf = t.path / "sample.pdf";
        ASSERT_EQ(0, run(sh_quote(bin("kvtpdf")) + " --form --config " +
                         sh_quote(demo_config.string()) + " " + sh_quote(sample.string()) + " " +
                         sh_quote(pdf.string())));
        ASSERT_EQ(12, page_count(pdf));
        // Letter, half-inch margins: a screen is 540 points wide, 6.75 points a column.
        pages = pdf_pages(pdf, 6.75);
    }
};
std::vector<std::vector<std::string>> SampleForm::pages;

TEST_F(SampleForm, APagePerScreenThenTheAddendum) {
    ASSERT_EQ(12u, pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        ASSERT_FALSE(pages[i].empty());
        // The heading is in smaller print than the grid it is read on: compare it without
        // its blanks.
        const std::string heading = no_blanks(pages[i][0]);
        const std::string what =
            i < sample_screens.size() ? "screen" + sample_screens[i] : "addendumC-1-3:";
        EXPECT_EQ(0u, heading.find("SAMPLE.KVT" + what)) << heading;
        EXPECT_NE(std::string::npos, heading.find("page" + std::to_string(i + 1) + "of12"))
            << heading;
    }
}

TEST_F(SampleForm, ScreenPagesHoldTheRowsAsDrawnAndEveryValue) {
    pdf::form_session session;
    std::string error;
    ASSERT_TRUE(session.open(sample.string(), demo_config.string(), error)) << error;
    const auto screens = pdf::draw_form_screens();
    ASSERT_EQ(sample_screens.size(), screens.size());
    for (size_t i = 0; i < screens.size(); ++i) {
        SCOPED_TRACE(screens[i].id);
        ASSERT_EQ(sample_screens[i], screens[i].id);
        std::vector<std::string> shown(pages[i].begin() + 1, pages[i].end());
        EXPECT_EQ(dedent(rows_of(screens[i])), dedent(shown));
    }
    // Every value of the report is on its screen's page (a text flowing over several rows
    // by its first word).
    int checked = 0;
    for (int s = 0; s < screen_count; ++s) {
        const screen_def& def = screen_table()[s];
        const std::string id = std::string(1, def.letter) + "-" + std::to_string(screen_number(s));
        auto at = std::find(sample_screens.begin(), sample_screens.end(), id);
        for (field_def* f = def.fields; f->ftype != ftype_end; ++f) {
            std::string v = f->value ? trim(f->value) : "";
            if (v.size() < 2 || kind_of(*f) == HIDDEN) continue;
            if (text_like(kind_of(*f)) && f->link) v = v.substr(0, v.find(' '));
            ASSERT_NE(sample_screens.end(), at) << id;
            const auto& page = pages[at - sample_screens.begin()];
            bool found = std::any_of(page.begin(), page.end(), [&](const std::string& l) {
                return l.find(v) != std::string::npos;
            });
            EXPECT_TRUE(found) << id << ": " << v;
            ++checked;
        }
    }
    EXPECT_GT(checked, 80);
}

TEST_F(SampleForm, TheAddendumPageReadsBackWordForWord) {
    pdf::form_session session;
    std::string error;
    ASSERT_TRUE(session.open(sample.string(), demo_config.string(), error)) << error;
    const auto sections = pdf::addendum_sections();
    ASSERT_EQ(1u, sections.size()); // the other sections hold only the DEFAULTS text
    EXPECT_EQ("C-1-3", sections[0].name);
    std::string want, got;
    for (const auto& l : sections[0].lines) want += " " + l;
    for (size_t i = 1; i < pages.back().size(); ++i) got += " " + pages.back()[i];
    EXPECT_EQ(squeeze(want), squeeze(got));
    EXPECT_NE(std::string::npos, got.find("PLUMBING AND ELECTRICAL: At the time of inspection"));
}

TEST(FormPdf, InsideASessionTheReportIsFoundByName) {
    temp_folder t("session");
    const fs::path demo = t.path / "demo";
    ASSERT_EQ(
        0, run(sh_quote(bin("qshel")) + " --demo " + sh_quote(demo.string()) + " >/dev/null 2>&1"));
    write_file(t.path / "keys", "");
    // The print program would start it so (a W line); here qshel runs it directly.
    const int rc =
        run(sh_quote(bin("qshel")) + " --config " + sh_quote((demo / "qshel.cfg").string()) +
            " --keys " + sh_quote((t.path / "keys").string()) + " --snapshots " +
            sh_quote((t.path / "snaps").string()) +
            " 'C:\\KVT\\KVTPDF.EXE --form SAMPLE.KVT C:\\KVT\\SAMPLE.PDF' </dev/null "
            ">/dev/null 2>&1");
    EXPECT_EQ(0, rc);
    const fs::path pdf = demo / "C" / "KVT" / "SAMPLE.PDF";
    ASSERT_TRUE(fs::exists(pdf));
    // Eleven screens, the demo's custom page (its KVT.FRM defines fields) and the addendum.
    EXPECT_EQ(13, page_count(pdf));
    // The session's screen is left as it was: nothing was drawn on it.
    std::string final_screen = read_file(t.path / "snaps" / "final.txt");
    EXPECT_EQ(std::string::npos, final_screen.find("REINSPECTION"));
}

TEST(FormPdf, ReportsThatCannotBeReadFail) {
    temp_folder t("unreadable");
    write_file(t.path / "BAD.KVT", "not a report");
    write_file(t.path / "long name.kvt", read_file(sample));
    for (const char* name : {"NONE.KVT", "BAD.KVT", "long name.kvt"}) {
        std::string out =
            output_of(sh_quote(bin("kvtpdf")) + " --form " + sh_quote((t.path / name).string()) +
                      " " + sh_quote((t.path / "out.pdf").string()) + " 2>&1; echo $?");
        EXPECT_EQ("1\n", out.substr(out.size() - 2)) << name << ": " << out;
        EXPECT_EQ(0u, out.find("kvtpdf: ")) << out;
        EXPECT_FALSE(fs::exists(t.path / "out.pdf")) << name;
    }
}

} // namespace
