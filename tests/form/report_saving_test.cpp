// The one save of a report and its addendum file: the error-writing question naming the file
// that cannot be written, R trying again, A giving up, the backup kept beside the report, a
// full disk given up with everything left as it was, and a save killed with a backup asked
// for leaving the report under its own name.
#include "form/addendum_file.h"
#include "form/line_pool.h"
#include "form/report_fixture.h"
#include "form/report_saving.h"
#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

namespace {

struct ReportSaving : report_tree {
    void SetUp() override {
        report_tree::SetUp();
        empty_all_values();
        ASSERT_TRUE(create_pool());
        int16_t n = alloc_line();
        std::strcpy(pool_line(n)->text, "addendum text");
        pool().head[0] = n;
    }
    void TearDown() override {
        release_pool();
        report_tree::TearDown();
    }
    std::vector<std::string> files(const char* rel) {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(root / rel))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string question(const char* path) {
        return std::string("    Error writing ") + path + ":  A=Abort/R=Retry \b";
    }
};

TEST_F(ReportSaving, BothFilesWrittenAskNothing) {
    set_value("A-1-1", "NEW");
    scripted_keys keys{};
    EXPECT_EQ(0, save_report_files());
    EXPECT_EQ(0, keys.reads);
    EXPECT_EQ(report_size(), get(report_host).size());
    EXPECT_TRUE(exists("c/ADD/R.KVA"));
}

TEST_F(ReportSaving, TheQuestionNamesTheFileThatCannotBeWritten) {
    struct failing_case {
        const char* name;
        location_id where;
        const char* path;
    } const cases[] = {
        {"report", DATPATH, "C:\\NOPE\\R.KVT"},
        {"addendum", ADDPATH, "C:\\NOPE\\R.KVA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set_location(DATPATH, "C:", "\\DATA\\");
        set_location(ADDPATH, "C:", "\\ADD\\");
        set_location(c.where, "C:", "\\NOPE\\");
        std::vector<std::string> asked;
        {
            scripted_keys keys{'r', 'A'};
            keys.before_read = [&] { asked.push_back(screen_text::row(23)); };
            EXPECT_EQ(1, save_report_files()) << "A gives up";
        }
        EXPECT_EQ((std::vector<std::string>{question(c.path), question(c.path)}), asked);
        EXPECT_EQ("", screen_text::row(23)) << "the question is blanked";
        if (c.where == DATPATH) {
            EXPECT_FALSE(exists("c/ADD/R.KVA")) << "nothing more written";
        }

        // R once the folder is there: the save goes through.
        std::filesystem::remove(root / "c/ADD/R.KVA");
        {
            scripted_keys keys{'R'};
            keys.before_read = [&] { folder("c/NOPE"); };
            EXPECT_EQ(0, save_report_files());
            EXPECT_EQ(1, keys.reads);
        }
        EXPECT_TRUE(exists(c.where == DATPATH ? "c/NOPE/R.KVT" : "c/NOPE/R.KVA"));
        EXPECT_TRUE(exists(c.where == DATPATH ? "c/ADD/R.KVA" : "c/DATA/R.KVT"));
        std::filesystem::remove_all(root / "c/NOPE");
    }
}

TEST_F(ReportSaving, TheOldReportBecomesTheBackup) {
    const std::string old = report_bytes(header_fields{}, {"OLD"}, 234);
    put(report_host, old);
    put("c/DATA/R.KVK", "an older backup");
    set_value("A-1-1", "NEW");
    ASSERT_EQ(0, save_report_files(true));
    EXPECT_EQ(old, get("c/DATA/R.KVK"));
    EXPECT_EQ(1, open_report(report_path.c_str()));
    EXPECT_EQ("NEW", value("A-1-1"));
    EXPECT_EQ((std::vector<std::string>{"R.KVK", "R.KVT"}), files("c/DATA"));

    // Without the option the backup is left alone.
    set_value("A-1-1", "NEWER");
    ASSERT_EQ(0, save_report_files(false));
    EXPECT_EQ(old, get("c/DATA/R.KVK"));
}

TEST_F(ReportSaving, ABackupThatCannotBeMadeIsAskedAboutAndTheReportStays) {
    const std::string old = report_bytes(header_fields{}, {"OLD"}, 234);
    put(report_host, old);
    folder("c/DATA/R.KVK"); // a folder where the backup should go
    set_value("A-1-1", "NEW");
    std::string asked;
    scripted_keys keys{'a'};
    keys.before_read = [&] { asked = screen_text::row(23); };
    EXPECT_EQ(1, save_report_files(true));
    EXPECT_EQ(question("C:\\DATA\\R.KVK"), asked);
    EXPECT_EQ(old, get(report_host));
    EXPECT_EQ((std::vector<std::string>{"R.KVK", "R.KVT"}), files("c/DATA"));
}

TEST_F(ReportSaving, DiskFullAndAbortLeaveTheReportAndItsBackupAsTheyWere) {
    const std::string old = report_bytes(header_fields{}, {"OLD"}, 234);
    put(report_host, old);
    put("c/DATA/R.KVK", "the backup");
    put("c/ADD/R.KVA", "the addendum");
    set_value("A-1-1", "NEW");
    report().free_space = [](char) -> int32_t { return 100; };
    scripted_keys keys{'A'};
    EXPECT_EQ(1, save_report_files(true));
    EXPECT_EQ(1, keys.reads);
    EXPECT_EQ(old, get(report_host));
    EXPECT_EQ("the backup", get("c/DATA/R.KVK"));
    EXPECT_EQ("the addendum", get("c/ADD/R.KVA"));
    EXPECT_EQ((std::vector<std::string>{"R.KVK", "R.KVT"}), files("c/DATA"));
}

struct ReportSavingDeath : report_death {
    void SetUp() override {
        report_death::SetUp();
        empty_all_values();
        ASSERT_TRUE(create_pool());
    }
    void TearDown() override {
        release_pool();
        report_death::TearDown();
    }
};

TEST_F(ReportSavingDeath, KilledWithABackupAskedForTheReportKeepsItsName) {
    const std::string old = report_bytes(header_fields{}, {"OLD"}, 234);
    put(report_host, old);
    set_value("A-1-1", "NEW");
    // The moment the new file is complete and the backup made, before it takes its place.
    report().before_replace = [](const char*) { kill(getpid(), SIGKILL); };
    EXPECT_EXIT(save_report_files(true), ::testing::KilledBySignal(SIGKILL), "");
    report().before_replace = nullptr;
    EXPECT_EQ(old, get(report_host));
    EXPECT_EQ(old, get("c/DATA/R.KVK"));
    EXPECT_TRUE(exists("c/DATA/R.~VT")) << "the new file, complete, not yet in place";

    // The next save puts the new report in place and removes what the killed one left.
    ASSERT_EQ(0, save_report_files(true));
    EXPECT_EQ(1, open_report(report_path.c_str()));
    EXPECT_EQ("NEW", value("A-1-1"));
    EXPECT_EQ(old, get("c/DATA/R.KVK"));
    EXPECT_FALSE(exists("c/DATA/R.~VT"));
}

} // namespace
