// The data-entry program's run on a report through qshel: the report and its companions
// on disk, the backup, the locations chosen by the name, and the refusals.
#include "e2e_support.h"

#include <algorithm>

namespace {

using e2e::demo_setup;
namespace fs = std::filesystem;

// Opens the main menu and leaves with F3: the report is saved, the file selector follows
// and its Esc ends the session.
const char* const leave = "F1 F3 Esc";

fs::path data(const demo_setup& d, const char* name) {
    return d.root / "C/KVT/DATA" / name;
}

TEST(ReportRun, ANewReportIsSavedAndTheUserIsBackInTheFileSelector) {
    demo_setup demo("new_report");
    EXPECT_EQ(0, demo.run_keys("F1 F3 @snap selector Esc", "C:\\KVT\\KVT.EXE SMITH.KVT"));
    ASSERT_TRUE(fs::exists(data(demo, "SMITH.KVT")));
    std::string bytes = e2e::read_file(data(demo, "SMITH.KVT"));
    ASSERT_GE(bytes.size(), 364u); // header, end mark and 235 values
    EXPECT_EQ(0, bytes.compare(0, 5, std::string("KVT:\0", 5)));
    EXPECT_EQ('\x1A', bytes[128]);
    // 235 values, each ended by a NUL; the only filled ones are calculated zeros.
    EXPECT_EQ(235, std::count(bytes.begin() + 129, bytes.end(), '\0'));
    EXPECT_EQ(std::string::npos, bytes.find_first_not_of(std::string(" 0.\0", 4), 129));
    EXPECT_NE(std::string::npos, demo.screen("selector").find("SMITH"));
    EXPECT_FALSE(fs::exists(data(demo, "SMITH.KVK"))); // nothing to back up the first time
    // No addendum text: no addendum file.
    EXPECT_FALSE(fs::exists(demo.root / "C/KVT/ADD/SMITH.KVA"));
}

// N in the file selector with the name of a report that exists asks before opening it; N
// goes back to the name, Y (or Enter) opens that report as it is.
TEST(ReportRun, ANewReportWithTheNameOfAnExistingOneAsksFirst) {
    demo_setup demo("new_existing");
    const std::string sample = e2e::read_file(data(demo, "SAMPLE.KVT"));
    EXPECT_EQ(0, demo.run_keys(R"("n" "sample" Enter @snap asked "n" @snap back Esc Esc)"));
    EXPECT_EQ("  SAMPLE.KVT exists already. Open it <Y/N>? Y", demo.row("asked", 23));
    EXPECT_EQ("  New report name: SAMPLE.KVT", demo.row("back", 23));

    EXPECT_EQ(0, demo.run_keys(R"("n" "sample" Enter "y" @snap opened F3 Esc)"));
    EXPECT_EQ(std::string(31, ' ') + "REINSPECTION FORM", demo.row("opened", 0));
    const std::string saved = e2e::read_file(data(demo, "SAMPLE.KVT"));
    EXPECT_EQ(sample.substr(129), saved.substr(129)) << "the sample's values, not a new report";
}

TEST(ReportRun, TheSecondSaveKeepsTheFormerReportAsBackup) {
    demo_setup demo("backup");
    ASSERT_EQ(0, demo.run_keys(leave, "C:\\KVT\\KVT.EXE JONES.KVT"));
    std::string first = e2e::read_file(data(demo, "JONES.KVT"));
    ASSERT_EQ(0, demo.run_keys(leave, "C:\\KVT\\KVT.EXE JONES.KVT"));
    ASSERT_TRUE(fs::exists(data(demo, "JONES.KVK")));
    EXPECT_EQ(first, e2e::read_file(data(demo, "JONES.KVK")));

    demo_setup off("no_backup");
    off.append_config("backup off");
    ASSERT_EQ(0, off.run_keys(leave, "C:\\KVT\\KVT.EXE JONES.KVT"));
    ASSERT_EQ(0, off.run_keys(leave, "C:\\KVT\\KVT.EXE JONES.KVT"));
    EXPECT_FALSE(fs::exists(data(off, "JONES.KVK")));
}

TEST(ReportRun, TheDefaultsReportLivesInItsOwnLocationInAnyCase) {
    demo_setup demo("defaults");
    ASSERT_EQ(0, demo.run_keys(leave, "C:\\KVT\\KVT.EXE defaults.KVT"));
    EXPECT_TRUE(fs::exists(demo.root / "C/KVT/DEF/DEFAULTS.KVT"));
    EXPECT_FALSE(fs::exists(data(demo, "DEFAULTS.KVT")));
}

TEST(ReportRun, TheReviewFileIsDeletedAtTheEnd) {
    demo_setup demo("review");
    e2e::write_file(data(demo, "ROE.$R$"), "old analysis");
    ASSERT_EQ(0, demo.run_keys(leave, "C:\\KVT\\KVT.EXE ROE.KVT"));
    EXPECT_FALSE(fs::exists(data(demo, "ROE.$R$")));
}

struct refused_case {
    const char* name;
    std::string bytes;
    const char* message;
};

TEST(ReportRun, AFileThatGivesNoUsableReportIsRefusedAndLeftAlone) {
    std::string old_version = std::string("KVT:\0\0\3\0", 8) + std::string(120, '\0');
    const refused_case cases[] = {
        {"garbage", "this is not a report", "Cannot read report file C:\\KVT\\DATA\\BAD.KVT."},
        {"old_version", old_version, "First Run Maint to Convert Old KVT File."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        demo_setup demo(std::string("refused_") + c.name);
        e2e::write_file(data(demo, "BAD.KVT"), c.bytes);
        EXPECT_EQ(1, demo.run_keys("@snap refused Enter", "C:\\KVT\\KVT.EXE BAD.KVT"));
        EXPECT_EQ(c.message, demo.row("refused", 23));
        EXPECT_EQ(c.bytes, e2e::read_file(data(demo, "BAD.KVT")));
    }
}

} // namespace
