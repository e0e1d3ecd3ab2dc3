// The fault and crash loops over saving a report and its addendum file: every host call of
// the save fails in turn (once, and from then on) or kills the process, with and without the
// backup, with the addendum emptied, and in the save of a memory failure. After each run the
// report, its addendum file and its backup hold their old or their new bytes, nothing else
// stays in their folders, a save that answered success wrote the new files, and the user was
// asked whenever a file kept its old bytes.
#include "common/common_hooks.h"
#include "common/memory.h"
#include "form/addendum_file.h"
#include "form/line_pool.h"
#include "form/report_fixture.h"
#include "form/report_questions.h"
#include "form/report_saving.h"
#include "platform/dos_files.h"
#include "platform/fault_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

// A file's expected contents: what it held before the save, and what the save writes ("" for
// a file that is not there).
struct expected_file {
    std::string rel;
    std::string old_bytes;
    std::string new_bytes;
};

struct ReportFaults : report_tree {
    std::vector<expected_file> files;

    void SetUp() override {
        report_tree::SetUp();
        empty_all_values();
        ASSERT_TRUE(create_pool());
    }
    void TearDown() override {
        release_pool();
        report_tree::TearDown();
    }

    // Appends a line to the section's chain.
    void add_line(int section, const char* text) {
        int16_t n = alloc_line();
        std::strcpy(pool_line(n)->text, text);
        int16_t last = pool().head[section];
        if (last == no_line) {
            pool().head[section] = n;
            return;
        }
        while (pool_line(last)->next != no_line) last = pool_line(last)->next;
        pool_line(last)->next = n;
        pool_line(n)->prev = last;
    }
    std::string content(const std::string& rel) { return exists(rel) ? get(rel) : ""; }
    void put_or_remove(const std::string& rel, const std::string& bytes) {
        if (bytes.empty())
            fs::remove(root / rel);
        else
            put(rel, bytes);
    }
    std::set<std::string> names(const char* rel) {
        std::set<std::string> out;
        for (auto& e : fs::directory_iterator(root / rel)) out.insert(e.path().filename().string());
        return out;
    }
    void clear_folders() {
        for (const char* d : {"c/DATA", "c/ADD"})
            for (auto& e : fs::directory_iterator(root / d)) fs::remove_all(e.path());
    }

    // Records the old files, makes one save without faults to learn the new bytes, and puts
    // the old files back.
    void learn(std::vector<expected_file> f, bool backup) {
        files = std::move(f);
        clear_folders();
        for (auto& e : files) put_or_remove(e.rel, e.old_bytes);
        ASSERT_EQ(0, save_report_files(backup));
        for (auto& e : files) e.new_bytes = content(e.rel);
    }
    void prepare() {
        clear_folders();
        for (auto& e : files) put_or_remove(e.rel, e.old_bytes);
        reset_report_questions();
    }
    // The names of `dir` that the files have when they are `new_bytes` (or also `old_bytes`).
    std::set<std::string> file_names(const char* dir, bool also_old) {
        std::set<std::string> out;
        for (auto& e : files)
            if (e.rel.rfind(std::string(dir) + "/", 0) == 0 &&
                (!e.new_bytes.empty() || (also_old && !e.old_bytes.empty())))
                out.insert(e.rel.substr(std::strlen(dir) + 1));
        return out;
    }

    // The disk after a run: every file old or new; only the new files of a save that was
    // cut short beside them, which the next save removes; success only with the new files;
    // the user asked whenever a file kept its old bytes (or the program ended with a message).
    void check(const sweep::outcome& o, const std::string& point, bool backup,
               const std::function<bool(const expected_file&, const std::string&)>& also_allowed) {
        SCOPED_TRACE(point);
        bool all_new = true;
        for (auto& e : files) {
            std::string now = content(e.rel);
            bool ok =
                now == e.old_bytes || now == e.new_bytes || (also_allowed && also_allowed(e, now));
            EXPECT_TRUE(ok) << e.rel << " holds " << now.size() << " bytes, neither old ("
                            << e.old_bytes.size() << ") nor new (" << e.new_bytes.size() << ")";
            all_new = all_new && now == e.new_bytes;
        }
        EXPECT_TRUE(!o.completed || all_new) << "the save answered success";
        EXPECT_TRUE(o.killed || all_new || o.told) << "a file kept its old bytes unasked";
        bool leftover = false;
        for (const char* dir : {"c/DATA", "c/ADD"}) {
            std::set<std::string> allowed = file_names(dir, true);
            for (const auto& n : names(dir)) {
                if (allowed.count(n)) continue;
                bool temp = n.find('~') != std::string::npos;
                EXPECT_TRUE(temp) << dir << "/" << n << " left behind";
                leftover = true;
            }
        }
        if (leftover) {
            // The new file of an unfinished save: the next save removes it.
            ASSERT_EQ(0, save_report_files(backup));
            for (const char* dir : {"c/DATA", "c/ADD"})
                for (const auto& n : names(dir))
                    EXPECT_EQ(std::string::npos, n.find('~')) << n << " stays after the next save";
        }
    }

    sweep::operation save_operation(const char* name, bool backup) {
        sweep::operation op;
        op.name = name;
        op.prepare = [this] { prepare(); };
        op.run = [backup] {
            sweep::answer_keys keys({'R', 'A'});
            return sweep::result{save_report_files(backup) == 0, false};
        };
        op.told = [] { return report_questions().shown > 0; };
        op.check = [this, backup](const sweep::outcome& o, const std::string& point) {
            check(o, point, backup, nullptr);
        };
        return op;
    }

    std::string old_report() { return report_bytes(header_fields{}, {"OLD"}, 234); }
    // Values enough for the report to take several of the writer's buffers.
    static void fill_values(const char* tag) {
        for (int i = 0; i < value_count; ++i) {
            field_def* f = value_field(i);
            std::snprintf(f->value, static_cast<size_t>(f->width) + 1, "%s %d", tag, i);
        }
    }
};

TEST_F(ReportFaults, SavingTheReportAndItsAddendum) {
    fill_values("NEW");
    set_value("H-1-20", "LAST");
    add_line(0, "new addendum text");
    learn({{"c/DATA/R.KVT", old_report(), ""}, {"c/ADD/R.KVA", "old addendum", ""}}, false);
    ASSERT_NE(files[0].new_bytes, files[0].old_bytes);
    auto op = save_operation("report save", false);
    sweep::figures f = sweep::fault_loop(op);
    EXPECT_GT(f.points, 10);
    sweep::crash_loop(op);
}

TEST_F(ReportFaults, SavingWithTheBackup) {
    set_value("A-1-1", "NEW ORDER");
    add_line(5, "comment");
    learn({{"c/DATA/R.KVT", old_report(), ""},
           {"c/DATA/R.KVK", "an older backup", ""},
           {"c/ADD/R.KVA", "old addendum", ""}},
          true);
    ASSERT_EQ(old_report(), files[1].new_bytes) << "the backup is the old report";
    auto op = save_operation("report save with backup", true);
    // The backup may also be the old report while the report keeps its old bytes: the
    // backup was made and the new report did not take its place.
    auto backup_of_old = [this](const expected_file& e, const std::string& now) {
        return e.rel == "c/DATA/R.KVK" && now == files[0].old_bytes;
    };
    op.check = [this, backup_of_old](const sweep::outcome& o, const std::string& point) {
        check(o, point, true, backup_of_old);
    };
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

TEST_F(ReportFaults, SavingAnEmptiedAddendumRemovesItsFile) {
    set_value("A-1-1", "NEW ORDER");
    learn({{"c/DATA/R.KVT", old_report(), ""}, {"c/ADD/R.KVA", "old addendum", ""}}, false);
    ASSERT_EQ("", files[1].new_bytes);
    auto op = save_operation("report save, addendum emptied", false);
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

TEST_F(ReportFaults, SavingANewReport) {
    set_value("A-1-1", "FIRST");
    add_line(0, "first addendum");
    learn({{"c/DATA/R.KVT", "", ""}, {"c/ADD/R.KVA", "", ""}}, true);
    auto op = save_operation("report save, new report", true);
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

// A memory failure while editing: the report and the addendum are saved, asking while one
// cannot be written, and the program ends with code 8.
TEST_F(ReportFaults, TheSaveOfAMemoryFailure) {
    set_value("A-1-1", "UNSAVED WORK");
    add_line(2, "unsaved addendum");
    learn({{"c/DATA/R.KVT", old_report(), ""}, {"c/ADD/R.KVA", "old addendum", ""}}, false);
    auto op = save_operation("memory-failure save", false);
    op.may_exit = true;
    op.run = [] {
        sweep::answer_keys keys({'R', 'A'});
        // As the data-entry program wires it.
        common_hooks().memory_failure_save = [](memory_failure) { save_report_files(); };
        set_editing_flag(true);
        set_allocator_for_test([](size_t) -> void* { return nullptr; });
        allocate(64);
        return sweep::result{};
    };
    op.check = [this](const sweep::outcome& o, const std::string& point) {
        EXPECT_TRUE(o.killed || o.exit_code == exit_memory) << point << ": " << o.exit_code;
        check(o, point, false, nullptr);
    };
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

} // namespace
