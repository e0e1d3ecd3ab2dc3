// The screens kvtpdf draws are the screens the data-entry program shows: the sample report
// browsed in KVT with PgDn, cell for cell (characters and attributes) against the pictures
// of draw_form_screens; and the custom page, drawn only when the setup defines it.
#include "pdf/form_screens.h"
#include "pdf/form_session.h"
#include "pdf_support.h"
#include "platform/cp437.h"

namespace {

using namespace pdftest;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}

std::string utf8_row(const pdf::screen_picture& p, int r) {
    std::string row;
    for (int c = 0; c < plat::screen_cols; ++c) {
        const plat::utf8_glyph& g = plat::cp437_utf8[p.cells[(r * 80 + c) * 2]];
        row.append(g.bytes, g.size);
    }
    return row;
}

std::string attr_row(const pdf::screen_picture& p, int r) {
    static const char hex[] = "0123456789ABCDEF";
    std::string row;
    for (int c = 0; c < plat::screen_cols; ++c) {
        const uint8_t a = p.cells[(r * 80 + c) * 2 + 1];
        row += hex[a >> 4];
        row += hex[a & 15];
    }
    return row;
}

TEST(FormScreens, TheSameAsTheDataEntryProgramShowsThem) {
    temp_folder t("kvt_screens");
    const fs::path demo = t.path / "demo";
    ASSERT_EQ(
        0, run(sh_quote(bin("qshel")) + " --demo " + sh_quote(demo.string()) + " >/dev/null 2>&1"));
    // KVT opens the sample at its main menu; A opens the subject page and PgDn browses the
    // next screens.
    const std::vector<std::string> browsed = {"B-1", "B-2", "C-1", "C-2", "D-1"};
    std::string script = "\"A\" ";
    for (const std::string& id : browsed) script += "PgDn @snap " + id + " ";
    write_file(t.path / "keys", script + "F3");
    run(sh_quote(bin("qshel")) + " --config " + sh_quote((demo / "qshel.cfg").string()) +
        " --keys " + sh_quote((t.path / "keys").string()) + " --snapshots " +
        sh_quote((t.path / "snaps").string()) +
        " 'C:\\KVT\\KVT.EXE SAMPLE.KVT' </dev/null >/dev/null 2>&1");

    pdf::form_session session;
    std::string error;
    ASSERT_TRUE(session.open((demo / "C" / "KVT" / "DATA" / "SAMPLE.KVT").string(),
                             (demo / "qshel.cfg").string(), error))
        << error;
    const auto screens = pdf::draw_form_screens();
    for (const std::string& id : browsed) {
        SCOPED_TRACE(id);
        const auto* p = &screens[0];
        for (const auto& s : screens)
            if (s.id == id) p = &s;
        ASSERT_EQ(id, p->id);
        const auto text = lines_of(read_file(t.path / "snaps" / (id + ".txt")));
        const auto attrs = lines_of(read_file(t.path / "snaps" / (id + ".attr")));
        ASSERT_EQ(25u, text.size());
        ASSERT_EQ(25u, attrs.size());
        // Row 0 shows the current field's id at its left and rows 23 and 24 the editor's
        // question and status: the editor's own, not the screen's.
        EXPECT_EQ(text[0].substr(20), utf8_row(*p, 0).substr(20));
        for (int r = 1; r < 23; ++r) {
            EXPECT_EQ(text[r], utf8_row(*p, r)) << "row " << r;
            EXPECT_EQ(attrs[r], attr_row(*p, r)) << "row " << r;
        }
    }
}

TEST(FormScreens, TheCustomPageWhenTheSetupDefinesIt) {
    temp_folder t("custom_page");
    const fs::path built = fs::path(KVT_BIN_DIR) / ".." / "demo";
    for (const char* sub : {"DATA", "ADD", "DEF"})
        fs::copy(built / sub, t.path / sub, fs::copy_options::recursive);
    const fs::path report = t.path / "DATA" / "SAMPLE.KVT";
    {
        pdf::form_session session;
        std::string error;
        ASSERT_TRUE(session.open(report.string(), "", error)) << error;
        const auto screens = pdf::draw_form_screens();
        EXPECT_EQ(11u, screens.size());
        EXPECT_EQ("G-3", screens.back().id);
    }
    // The definition file in the setup's folder (the data-entry program's current directory).
    write_file(t.path / "KVT.FRM", "\"Lot number\",12\n\"Zoning\",20\n");
    pdf::form_session session;
    std::string error;
    ASSERT_TRUE(session.open(report.string(), "", error)) << error;
    const auto screens = pdf::draw_form_screens();
    ASSERT_EQ(12u, screens.size());
    EXPECT_EQ("H-1", screens.back().id);
    std::string all;
    for (int r = 0; r < plat::screen_rows; ++r) all += utf8_row(screens.back(), r);
    EXPECT_NE(std::string::npos, all.find("Lot number"));
    EXPECT_NE(std::string::npos, all.find("Zoning"));
}

} // namespace
