// Saving report files: the bytes of the layout with its checksum and header fields, the
// disk-full question, and saves that fail (refused, killed before the new file takes the old
// one's place, disk full in the middle) leaving the old file.
#include "form/form_hooks.h"
#include "form/report_fixture.h"
#include "platform/dos_files.h"
#include "platform/video.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace {

// The keys of these tests are slow_keys: a typed-ahead key would be emptied away by the
// disk-full question.
using screen_text::row;

struct ReportSave : report_tree {
    void SetUp() override {
        report_tree::SetUp();
        empty_all_values();
    }
    // Files in the host folder of C:\DATA\.
    std::vector<std::string> data_files() {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(root / "c/DATA"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static void position_c2_field3(report_position& p) { p = {'C', 1, 2}; }
    static void position_none(report_position& p) { p = {'A', 0, -1}; }
};

TEST_F(ReportSave, EmptyReportIs364BytesWithChecksumZero) {
    EXPECT_EQ(364u, report_size());
    ASSERT_EQ(0, save_report(report_path.c_str()));
    EXPECT_EQ(report_bytes(header_fields{}, {}, 235), get(report_host));
    EXPECT_EQ(" Saving...", row(24));
    EXPECT_EQ((std::vector<std::string>{"R.KVT"}), data_files()) << "no new file left behind";
}

TEST_F(ReportSave, ChecksumOfTheValueBytes) {
    struct case_row {
        const char* id;
        std::string text;
        uint8_t checksum;
    };
    const case_row rows[] = {
        {"A-1-1", "AB", 3},                       // 1 for A, 2 for B
        {"A-1-1", "\xE9", 249},                   // -23 adds -7
        {"A-1-6", "A\xE9", 250},                  // 1 - 7
        {"E-1-6", std::string(36, 'G') + "C", 0}, // 36 * 7 + 3 = 255, stored modulo 255
        {"E-1-6", std::string(37, 'G') + "C", 6}, // wraps at 256: 262 - 256
    };
    for (const case_row& r : rows) {
        empty_all_values();
        set_value(r.id, r.text);
        ASSERT_EQ(0, save_report(report_path.c_str())) << r.text;
        std::vector<std::string> values(static_cast<size_t>(value_index(r.id) + 1));
        values.back() = r.text;
        header_fields h;
        h.checksum = r.checksum;
        EXPECT_EQ(report_bytes(h, values, 235 - static_cast<int>(values.size())), get(report_host))
            << r.text;
        EXPECT_EQ(1, open_report(report_path.c_str())) << "reads back with a matching sum";
        EXPECT_EQ(r.text, value(r.id));
    }
}

TEST_F(ReportSave, HeaderCarriesDocumentsPositionPrintStateAndKeptFields) {
    header_fields read;
    read.kept_text = "KEEP ME";
    read.kept_word = 0xBEEF;
    read.print_state = "F~A1~stored";
    read.letter = 'B';
    put(report_host, report_bytes(read, {}, 235));
    ASSERT_EQ(1, open_report(report_path.c_str()));

    report().client_doc = 7;
    report().appr_doc = 300;
    form_hooks().editor_position = position_c2_field3;
    ASSERT_EQ(0, save_report(report_path.c_str()));
    header_fields h;
    h.client = 7;
    h.appr = 300;
    h.letter = 'C';
    h.screen = 1;
    h.field = 2;
    h.kept_text = "KEEP ME";
    h.kept_word = 0xBEEF; // the editor writes no print state
    EXPECT_EQ(report_bytes(h, {}, 235), get(report_host));

    ASSERT_EQ(1, open_report(report_path.c_str()));
    EXPECT_TRUE(report().saved_valid);
    EXPECT_EQ('C', report().saved.letter);
    EXPECT_EQ(1, report().saved.screen);
    EXPECT_EQ(2, report().saved.field);

    // The print program's stateline, and no current field.
    form_hooks().editor_position = position_none;
    std::strcpy(report().print_state, "F~C1~0101");
    ASSERT_EQ(0, save_report(report_path.c_str()));
    h.letter = 'A';
    h.screen = 0;
    h.field = 0xFF;
    h.print_state = "F~C1~0101";
    EXPECT_EQ(report_bytes(h, {}, 235), get(report_host));
    // A state of 75 characters does not fit its field: none is written.
    std::memset(report().print_state, 'x', sizeof report().print_state);
    ASSERT_EQ(0, save_report(report_path.c_str()));
    h.print_state = "";
    EXPECT_EQ(report_bytes(h, {}, 235), get(report_host));
}

TEST_F(ReportSave, DiskFullQuestion) {
    static int measures;
    static int32_t room_after; // free bytes from the second measurement on
    measures = 0;
    report().free_space = [](char letter) -> int32_t {
        EXPECT_EQ('C', letter);
        return ++measures == 1 ? 363 : room_after;
    };
    const std::string old = "the previous report";
    put(report_host, old);
    {
        // x is refused; A gives up: nothing written, and the answer is as after a save.
        slow_keys keys{'x', 'a'};
        keys.before_read = [] {
            EXPECT_EQ("Disk Full!: A=Abort/R=Retry", row(24));
            int row = -1, col = -1;
            plat::bios_get_cursor(row, col);
            EXPECT_EQ(24, row);
            EXPECT_EQ(27, col);
        };
        room_after = 363;
        EXPECT_EQ(0, save_report(report_path.c_str()));
        EXPECT_EQ(2, keys.reads);
        EXPECT_EQ(old, get(report_host));
        EXPECT_EQ("", row(24)) << "the question is blanked";
    }
    for (uint16_t retry : {uint16_t('R'), key_enter}) {
        // R or Enter measures again; now the 364 bytes fit.
        measures = 0;
        room_after = 364;
        slow_keys keys{retry};
        EXPECT_EQ(0, save_report(report_path.c_str()));
        EXPECT_EQ(2, measures);
        EXPECT_EQ(report_bytes(header_fields{}, {}, 235), get(report_host));
        put(report_host, old);
    }
    // Free space that cannot be told passes.
    report().free_space = [](char) -> int32_t { return -1; };
    EXPECT_EQ(0, save_report(report_path.c_str()));
    EXPECT_EQ(364u, get(report_host).size());
}

TEST_F(ReportSave, RefusedSaveLeavesTheOldFile) {
    const std::string old = report_bytes(header_fields{}, {"OLD"}, 234);
    put(report_host, old);
    set_value("A-1-1", "NEW");

    // The old file is read-only.
    ASSERT_EQ(0, plat::dos_set_attr(report_path.c_str(), plat::attr_read_only));
    EXPECT_EQ(1, save_report(report_path.c_str()));
    EXPECT_EQ(old, get(report_host));
    ASSERT_EQ(0, plat::dos_set_attr(report_path.c_str(), 0));

    // A value holding 0xFF, the reader's end mark.
    set_value("A-1-2", "\xFF");
    EXPECT_EQ(1, save_report(report_path.c_str()));
    EXPECT_EQ(old, get(report_host));
    EXPECT_EQ((std::vector<std::string>{"R.KVT"}), data_files());

    // No such folder.
    set_value("A-1-2", "");
    EXPECT_EQ(1, save_report("C:\\NOPE\\R.KVT"));
}

struct ReportSaveDeath : report_death {
    void SetUp() override {
        report_death::SetUp();
        empty_all_values();
    }
};

TEST_F(ReportSaveDeath, KilledBeforeTheNewFileTakesItsPlace) {
    const std::string old = report_bytes(header_fields{}, {"OLD"}, 234);
    put(report_host, old);
    set_value("A-1-1", "NEW");
    report().before_replace = [](const char*) { kill(getpid(), SIGKILL); };
    EXPECT_EXIT(save_report(report_path.c_str()), ::testing::KilledBySignal(SIGKILL), "");
    report().before_replace = nullptr;

    EXPECT_EQ(old, get(report_host));
    set_value("A-1-1", "");
    EXPECT_EQ(1, open_report(report_path.c_str()));
    EXPECT_EQ("OLD", value("A-1-1"));

    // The next save puts the new report in place.
    set_value("A-1-1", "NEW");
    ASSERT_EQ(0, save_report(report_path.c_str()));
    header_fields h;
    h.checksum = 'N' % 8 + 'E' % 8 + 'W' % 8;
    EXPECT_EQ(report_bytes(h, {"NEW"}, 234), get(report_host));
}

TEST_F(ReportSaveDeath, DiskFullInTheMiddleOfTheWrite) {
    const std::string old = report_bytes(header_fields{}, {"OLD"}, 234);
    put(report_host, old);
    for (int n = 2; n <= 17; ++n)
        set_value(("F-1-" + std::to_string(n)).c_str(), std::string(40, 'z'));
    ASSERT_GT(report_size(), 1000u);
    // The file system takes 700 bytes of the new file, then refuses more.
    auto full_disk_save = [&] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{700, 700};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::_Exit(save_report(report_path.c_str()) == 1 ? 40 : 41);
    };
    EXPECT_EXIT(full_disk_save(), ::testing::ExitedWithCode(40), "");
    EXPECT_EQ(old, get(report_host));
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(root / "c/DATA"))
        names.push_back(e.path().filename().string());
    EXPECT_EQ((std::vector<std::string>{"R.KVT"}), names) << "the partial file is removed";
}

} // namespace
