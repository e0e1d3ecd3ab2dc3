// The fault switch through qshel (KVT_FAULT in the environment, handed to the programs): the
// callers of the report save that differ each ask when a call of the save fails (F2 in the
// editor, the automatic save, F3 of the exit warning, the end of the run with its backup),
// the print program warns when its data file cannot be written, and the end of the run
// killed at each write, sync, rename, link and delete of the data-entry program leaves the
// report, its backup and its addendum file each with their old or new bytes.
#include "e2e_support.h"

#include <cstdlib>
#include <set>

namespace {

using e2e::demo_setup;
namespace fs = std::filesystem;

// qshel's run with KVT_FAULT set for its programs.
int run_with_fault(const demo_setup& d, const std::string& fault, const std::string& script,
                   const std::string& command) {
    setenv("KVT_FAULT", fault.c_str(), 1);
    int rc = d.run_keys(script, command);
    unsetenv("KVT_FAULT");
    return rc;
}

std::string question_for(const std::string& file) {
    return "Error writing C:\\KVT\\" + file + ":  A=Abort/R=Retry";
}

TEST(Faults, EveryCallerOfTheSaveAsksWhenACallOfTheSaveFails) {
    struct row {
        const char* name;
        const char* config;
        const char* fault;
        const char* report; // SAMPLE.KVT, or a new SMITH.KVT
        const char* script; // snapshot "asked" at the question
        const char* asked;  // the file the question names
        bool saved;         // the report holds the change at the end
    } const rows[] = {
        {"F2 in the editor", "", "rename:1:EIO", "SAMPLE.KVT",
         "\"X\" F2 @snap asked \"r\" F1 Esc \"Y\" Esc", "DATA\\SAMPLE.KVT", true},
        // A new report: the automatic save comes with the second arrival on a screen.
        {"the automatic save", "autosave 1", "write:1+:ENOSPC", "SMITH.KVT",
         "\"X\" PgDn PgDn @snap asked \"r\" \"a\" F1 Esc \"Y\" Esc", "DATA\\SMITH.KVT", false},
        {"F3 of the exit warning", "", "fsync:1:EIO", "SAMPLE.KVT",
         "\"X\" Esc F3 @snap asked \"a\" Esc", "DATA\\SAMPLE.KVT", false},
        {"the end of the run with its backup", "backup on", "link:1:EIO", "SAMPLE.KVT",
         "\"X\" F1 F3 @snap asked \"r\" Esc", "DATA\\SAMPLE.KVK", true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        demo_setup demo("fault_caller");
        if (*r.config) demo.append_config(r.config);
        const bool create = std::string(r.report) == "SMITH.KVT";
        const fs::path report = demo.root / "C/KVT/DATA" / r.report;
        const std::string before = fs::exists(report) ? e2e::read_file(report) : "";
        ASSERT_EQ(0, run_with_fault(demo, r.fault, r.script,
                                    std::string("C:\\KVT\\KVT.EXE ") + r.report +
                                        (create ? " create" : "")))
            << demo.output();
        ASSERT_TRUE(demo.has_snapshot("asked"));
        EXPECT_NE(std::string::npos, demo.row("asked", 23).find(question_for(r.asked)))
            << demo.row("asked", 23);
        const std::string after = fs::exists(report) ? e2e::read_file(report) : "";
        EXPECT_EQ(r.saved, after != before);
        if (std::string(r.config) == "backup on") {
            EXPECT_EQ(before, e2e::read_file(demo.root / "C/KVT/DATA/SAMPLE.KVK"));
        }
        for (auto& e : fs::directory_iterator(demo.root / "C/KVT/DATA"))
            EXPECT_EQ(std::string::npos, e.path().filename().string().find('~'));
    }
}

TEST(Faults, ThePrintProgramWarnsWhenItsDataFileCannotBeWritten) {
    demo_setup demo("fault_print_data");
    ASSERT_EQ(0, run_with_fault(demo, "write:1:EIO", "@snap warned Enter",
                                "C:\\KVT\\PKVT.EXE SAMPLE.KVT"))
        << demo.output();
    ASSERT_TRUE(demo.has_snapshot("warned"));
    const std::string screen = demo.screen("warned");
    EXPECT_NE(std::string::npos, screen.find("write_print_data() cannot write")) << screen;
    EXPECT_FALSE(fs::exists(demo.root / "C/KVT/DATA/SAMPLE.KVS"));
    EXPECT_FALSE(fs::exists(demo.root / "C/KVT/DATA/SAMPLE.~VS"));
}

// The end of the run (with the backup option) killed at each call of the kinds that only the
// saves make: every file keeps its old bytes or has its new ones.
TEST(Faults, TheEndOfTheRunKilledAtEachCallOfTheSave) {
    demo_setup demo("fault_end_of_run");
    demo.append_config("backup on");
    const fs::path data = demo.root / "C/KVT/DATA", add = demo.root / "C/KVT/ADD";
    const std::string script = "\"X\" F1 A-a Enter \"more\" F3 Esc F3 Esc";
    const std::string command = "C:\\KVT\\KVT.EXE SAMPLE.KVT";
    struct file_state {
        fs::path path;
        std::string old_bytes, new_bytes;
    };
    std::vector<file_state> files = {
        {data / "SAMPLE.KVT", "", ""}, {data / "SAMPLE.KVK", "", ""}, {add / "SAMPLE.KVA", "", ""}};
    auto bytes = [](const fs::path& p) { return fs::exists(p) ? e2e::read_file(p) : ""; };
    for (auto& f : files) f.old_bytes = bytes(f.path);
    auto restore = [&] {
        for (const fs::path& dir : {data, add})
            for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        for (auto& f : files)
            if (!f.old_bytes.empty()) e2e::write_file(f.path, f.old_bytes);
    };
    ASSERT_EQ(0, demo.run_keys(script, command)) << demo.output();
    for (auto& f : files) f.new_bytes = bytes(f.path);
    ASSERT_NE(files[0].old_bytes, files[0].new_bytes);
    ASSERT_EQ(files[0].old_bytes, files[1].new_bytes) << "the backup is the old report";

    int points = 0;
    for (const char* op : {"write", "fsync", "rename", "link", "unlink"}) {
        for (int n = 1; n < 50; ++n) {
            std::string fault = std::string(op) + ":" + std::to_string(n) + ":crash";
            SCOPED_TRACE(fault);
            restore();
            int rc = run_with_fault(demo, fault, script, command);
            for (const auto& f : files) {
                std::string now = bytes(f.path);
                EXPECT_TRUE(now == f.old_bytes || now == f.new_bytes ||
                            (f.path.filename() == "SAMPLE.KVK" && now == files[0].old_bytes))
                    << f.path.filename() << ": " << now.size() << " bytes";
            }
            for (const fs::path& dir : {data, add})
                for (auto& e : fs::directory_iterator(dir)) {
                    std::string name = e.path().filename().string();
                    EXPECT_TRUE(name.rfind("SAMPLE.", 0) == 0) << name;
                }
            if (rc == 0) break; // the run ended as asked: no such call was left
            EXPECT_EQ(9, rc) << "qshel ends with the killed program's signal";
            ++points;
            if (::testing::Test::HasFailure()) return;
        }
    }
    std::printf("[crash loop] end of the run through qshel: %d crash points\n", points);
    EXPECT_GT(points, 6);
}

} // namespace
